// The main window's handlers: placing it, fading it in, and the calculate command.
#pragma once

#include <cstdint>
#include <string>

#include "platform/opacity.h"
#include "platform/window.h"
#include "solver/sudoku_solver.h"

namespace shudu {

// The fade-in's state: written by StartFadeIn, then only by the one worker that runs. Its
// storage is static and never freed, and no window owns it: detached workers may still read it
// and request opacities after the window is gone.
struct FadeInState {
  std::int32_t g_fade_alpha = 0;  // the opacity last requested
  std::int32_t g_fade_step = 0;   // the increase per step
  WindowId g_fade_window = 0;     // the window being faded
};
FadeInState& TheFadeIn();

// The notice shown when a calculation finds no solution.
inline constexpr const char* kNoSolutionNotice = "无解";
// The notice shown beside a solution when the puzzle has another one.
inline constexpr const char* kSeveralSolutionsNotice = "多解";

// Runs once, before the window is first shown: place, start the fade-in, set up the board.
void OnWindowCreated(Window& window);

// Centred horizontally, a quarter of the free height from the top (quotients truncated). Then,
// across and down each on its own, a window that lies partly outside the screen's available
// area moves the least distance that brings it inside, and one larger than the area puts its
// left or top edge on the area's: a borderless window cannot be dragged back by the user.
void PlaceWindow(Window& window);

// Opacity 2, then a chain of worker threads that raise it by step (5 when below 1) every 10 ms.
// When a worker of the chain cannot start, the window becomes opaque at once.
void StartFadeIn(WindowId handle, std::int32_t step);
// One step; state is the FadeInState, as StartThread hands it over.
void FadeStep(void* state);

// Reads the grid into the solver, solves, and shows the solution, with the notice "多解" when the
// puzzle has a second one. When there is none, every text stays as it was and the notice
// "无解" is shown, with the first reason the texts show ("无解：第1行有两个5") and its cells
// framed in red.
void OnCalculate(Window& window, SudokuSolver& solver);

void OnGridRightButtonUp(Window& window, SudokuSolver& solver, int button, int x, int y);
void OnReadClicked(Window& window);

}  // namespace shudu
