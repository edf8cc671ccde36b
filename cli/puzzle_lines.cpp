/*
 * Turns 81 cells in row order into the solver's givens: index 22 is row 3, column 5.
 */
#include "cli/puzzle_lines.h"

Givens PuzzleGivens(const PuzzleCells& cells) {
  Givens givens;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const std::uint8_t value = cells[(row - 1) * 9 + (column - 1)];
      if (value != 0) givens(column, row) = value;
    }
  }
  return givens;
}
