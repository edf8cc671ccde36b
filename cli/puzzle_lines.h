// One line of a puzzle list read into a puzzle: 81 characters in row order, '1'-'9' a given,
// '0' or '.' an empty cell. A pure function of the line, so a fuzzer can call it directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "solver/sudoku_solver.h"

// The cells of a puzzle in row order (row 1 columns 1-9, then row 2, ...): the given 1..9, or
// 0 for an empty cell.
using PuzzleCells = std::array<std::uint8_t, 81>;

struct PuzzleLine {
  enum class Kind {
    kSkipped,  // an empty line or a '#' comment
    kPuzzle,   // cells holds the puzzle
    kError,    // error says what is wrong, without file or line
  };
  Kind kind = Kind::kSkipped;
  PuzzleCells cells{};
  std::string error;
};

// Reads one line given without its LF; a CR at its end is dropped first.
PuzzleLine ReadPuzzleLine(std::string_view line);

// The puzzle's givens as ReadFromGrid reads them: cell (column c, row r) is the puzzle's
// character at row r, column c.
Givens PuzzleGivens(const PuzzleCells& cells);
