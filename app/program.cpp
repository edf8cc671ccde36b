// Start-up and shutdown of the program: g_solver lives from before the window exists until
// after it is gone, so no handler ever finds it missing.
#include "app/program.h"

#include "board_window/main_window.h"
#include "platform/fatal.h"
#include "platform/window.h"
#include "solver/sudoku_solver.h"

int ProgramEntry() {
  g_solver = new SudokuSolver;  // a fresh board: [0] in every cell
  RegisterExitAction(ReleaseSolver);
  WindowEvents events;
  events.created = OnWindowCreated;
  events.button1_clicked = OnCalculate;
  events.button2_clicked = OnReadClicked;
  events.grid_right_button_up = OnGridRightButtonUp;
  LoadMainWindow(events);
  RunEventLoop();
  return 0;
}

void ReleaseSolver() {
  delete g_solver;
  g_solver = nullptr;
}
