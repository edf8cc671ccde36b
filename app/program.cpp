// Start-up and shutdown of the program: g_solver lives from before the window exists until
// after it is gone, so no handler ever finds it missing.
#include "app/program.h"

#include "board_window/board_rules.h"
#include "platform/fatal.h"
#include "platform/window.h"
#include "solver/sudoku_solver.h"

namespace shudu {

SudokuSolver* g_solver = nullptr;

int ProgramEntry(const std::string& puzzle_file) {
  g_solver = new SudokuSolver;  // a fresh board: [0] in every cell
  RegisterExitAction(ReleaseSolver);
  // The window's rules, with the file named at start; they outlive the window.
  BoardRules rules(*g_solver, puzzle_file);
  LoadMainWindow(rules);
  RunEventLoop();
  return 0;
}

void ReleaseSolver() {
  delete g_solver;
  g_solver = nullptr;
}

}  // namespace shudu
