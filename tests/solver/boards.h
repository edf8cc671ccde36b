// Helpers of the solver's tests alone: passes of the elimination rule made by hand.
#pragma once

#include "solver/cell.h"
#include "solver/sudoku_solver.h"
#include "tests/support/puzzle_sets.h"  // readable boards in failure messages
#include "tests/support/shared_boards.h"

// Passes of the elimination rule over all cells until one changes nothing, as the search's
// first step makes them; and the test that a board is already in that state.
void Propagate(SudokuSolver& solver);
bool IsPropagated(const SudokuSolver& solver);
