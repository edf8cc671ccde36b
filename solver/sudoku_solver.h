// The one solver class: a candidate board and every operation on it, from reading the board to
// the elimination rule and the search. Plain C++; nothing here knows about a window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "solver/cell.h"
#include "solver/search_paths.h"

namespace shudu {

// The 81 givens that ReadFromGrid reads, a plain value: per cell (column, row), both 1..9,
// nothing for an empty cell, otherwise the number the cell's text stands for. Fresh: all empty.
// An index outside 1..9 is a fatal error.
class Givens {
 public:
  std::optional<std::int32_t>& operator()(int column, int row) {
    return values_[Index(column, row)];
  }
  const std::optional<std::int32_t>& operator()(int column, int row) const {
    return values_[Index(column, row)];
  }
  bool operator==(const Givens&) const = default;

 private:
  static int Index(int column, int row);
  std::array<std::optional<std::int32_t>, 81> values_{};
};

// The virtual operations keep one fixed order, that of the class's table of virtual operations.
// The class is final, so the rule's many calls to RemoveCandidate and HasCandidate bind
// statically and stay cheap.
class SudokuSolver final {
 public:
  SudokuSolver() = default;  // a fresh board: [0] in every cell

  virtual ~SudokuSolver() = default;
  // A new solver whose board is a deep copy of this one's.
  virtual std::unique_ptr<SudokuSolver> Copy() const;
  // The board becomes a copy of source; later changes on either side never reach the other.
  virtual void AssignCells(const CellGrid& source);
  // Every cell's list is made anew from the grid: an empty cell gives 1..9, any other the one
  // value its text stands for.
  virtual void ReadFromGrid(const Givens& givens);
  // Narrows the list of cell (column, row) by its row, column and box; true when it changed.
  virtual bool EliminateAt(int column, int row);
  virtual bool RemoveCandidate(CandidateList& list, std::int32_t value);
  virtual bool HasCandidate(const CandidateList& list, std::int32_t value) const;
  // Completes the board into result. The one truth value of the solver that means failure:
  // Solve returns false on success (result holds the solved board) and true when the board has
  // no solution, and so do the other searches below. The solver's own board is left
  // propagated. On the search path in use (solver/search_paths.h).
  virtual bool Solve(CellGrid& result);
  virtual bool IsSolved() const;
  virtual bool HasEmptyCell() const;
  // True when a solved cell holds a value outside 1..9, or two solved cells of one row,
  // column or box hold the same value: such a board is never a solution.
  virtual bool HasConflict() const;

  // Solve on the given search path.
  bool SolveOnPath(const SearchPath& path, CellGrid& result);
  // The step-by-step search alone, with the same outcome as Solve: the reference that the
  // fast path is checked against.
  bool SolveStepByStep(CellGrid& result);
  // The step-by-step search that gives up once it has set up max_trials trials: nothing then,
  // with the boards as far as the search got. For checks that must bound their work.
  std::optional<bool> SolveStepByStepWithin(CellGrid& result, std::uint64_t max_trials);

  CellGrid cells;
};

}  // namespace shudu
