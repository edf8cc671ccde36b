// The program's entry and the release of its solver, as the platform's main calls them.
#pragma once

#include <string>

#include "solver/sudoku_solver.h"

namespace shudu {

// The program-wide solver, created at start-up before the window exists, released at exit;
// the calculate commands work on it.
extern SudokuSolver* g_solver;

// Creates g_solver, registers its release, loads the main window (opening puzzle_file, unless
// empty, once the board is set up) and runs the event loop until the window is closed. Returns
// the exit status, 0.
int ProgramEntry(const std::string& puzzle_file = {});

// The exit action: destroys g_solver and forgets it.
void ReleaseSolver();

}  // namespace shudu
