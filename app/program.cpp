// Start-up and shutdown of the program: g_solver lives from before the window exists until
// after it is gone, so no handler ever finds it missing.
#include "app/program.h"

#include "board_window/main_window.h"
#include "board_window/puzzle_input.h"
#include "platform/fatal.h"
#include "platform/window.h"
#include "solver/sudoku_solver.h"

SudokuSolver* g_solver = nullptr;

namespace {

// The puzzle file named on the command line, opened once the board is set up.
std::string g_start_file;

void CalculateOnProgramSolver(Window& window) { OnCalculate(window, *g_solver); }
void RightButtonUpOnProgramSolver(Window& window, int button, int x, int y) {
  OnGridRightButtonUp(window, *g_solver, button, x, y);
}

void OnCreatedWithStartFile(Window& window) {
  OnWindowCreated(window);
  if (!g_start_file.empty()) OpenPuzzleFile(window, g_start_file);
}

}  // namespace

int ProgramEntry(const std::string& puzzle_file) {
  g_solver = new SudokuSolver;  // a fresh board: [0] in every cell
  RegisterExitAction(ReleaseSolver);
  g_start_file = puzzle_file;
  WindowEvents events;
  events.created = OnCreatedWithStartFile;
  events.button1_clicked = CalculateOnProgramSolver;
  events.button2_clicked = OnReadClicked;
  events.grid_right_button_up = RightButtonUpOnProgramSolver;
  events.text_pasted = PasteText;
  events.file_dropped = OpenPuzzleFile;
  events.copied_text = OnCopy;
  LoadMainWindow(events);
  RunEventLoop();
  return 0;
}

void ReleaseSolver() {
  delete g_solver;
  g_solver = nullptr;
}
