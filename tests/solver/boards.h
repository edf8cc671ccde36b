// Helpers of the solver's tests alone: readable boards in failure messages, the board the
// search makes of an empty grid, and passes of the elimination rule made by hand.
#pragma once

#include <ostream>
#include <string_view>

#include "solver/cell.h"
#include "solver/sudoku_solver.h"

// What the search makes of a board whose cells all hold 1..9, in row order.
inline constexpr std::string_view kEmptyBoardSolution =
    "147238569258169347369457128471382695582691473693574281714823956825916734936745812";

// Readable failure messages: a list as [1, 4, 6], a board as nine rows of lists.
void PrintTo(const CandidateList& list, std::ostream* out);
void PrintTo(const CellGrid& board, std::ostream* out);

// Passes of the elimination rule over all cells until one changes nothing, as the search's
// first step makes them; and the test that a board is already in that state.
void Propagate(SudokuSolver& solver);
bool IsPropagated(const SudokuSolver& solver);
