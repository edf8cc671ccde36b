/*
 * Sweeps all 81 cells with EliminateAt: Propagate repeats until a whole sweep changes nothing,
 * while IsPropagated tries a single sweep on a copy, so its argument stays unchanged.
 */
#include "tests/solver/boards.h"

void Propagate(SudokuSolver& solver) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int column = 1; column <= 9; ++column) {
      for (int row = 1; row <= 9; ++row) changed |= solver.EliminateAt(column, row);
    }
  }
}

bool IsPropagated(const SudokuSolver& solver) {
  SudokuSolver probe;
  probe.AssignCells(solver.cells);
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      if (probe.EliminateAt(column, row)) return false;
    }
  }
  return true;
}
