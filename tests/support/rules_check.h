// The rules of a solution, checked without the solver's code, so that a test never trusts what
// it tests.
#pragma once

#include <array>
#include <cstdint>

#include "solver/cell.h"

namespace shudu {

// Which digits each row, column and box already holds, bit v for the digit v (1..9).
struct UnitDigits {
  std::array<int, 9> rows{}, columns{}, boxes{};

  bool Allows(int column, int row, std::int32_t v) const;
  // Places v at the cell, or takes it away again.
  void Toggle(int column, int row, std::int32_t v);
};

// True when every cell of solution holds one value 1..9, every row, column and box holds each
// of 1..9 once, and every value comes from the list of the same cell of board; so a solution
// of a board from a puzzle line keeps its givens.
bool IsValidSolutionOf(const CellGrid& solution, const CellGrid& board);

}  // namespace shudu
