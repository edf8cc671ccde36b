// The main window's handlers: its start position, the fade-in chain and the two commands.
#include "board_window/main_window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "board_window/board_steps.h"
#include "board_window/board_view.h"
#include "board_window/puzzle_file.h"
#include "board_window/notice.h"
#include "platform/threads.h"
#include "solver/cell.h"
#include "solver/fast_search.h"

namespace shudu {
namespace {

FadeInState g_fade_in;

constexpr std::int32_t kFirstAlpha = 2;
constexpr std::int32_t kDefaultStep = 5;
constexpr std::int32_t kOpaque = 255;
constexpr int kStepPauseMilliseconds = 10;

// Truncated toward zero, not floored: a window wider than the screen sits at -22, not -23.
int TruncatedQuotient(int total, int part, int divisor) {
  return static_cast<int>(std::trunc((static_cast<double>(total) - part) / divisor));
}

// The edge that keeps a window of this size inside [area_start, area_start + area_size): the
// least move, or the area's start when the window does not fit.
int KeptInside(int edge, int size, int area_start, int area_size) {
  if (size >= area_size) return area_start;
  if (edge < area_start) return area_start;
  if (edge + size > area_start + area_size) return area_start + area_size - size;
  return edge;
}

// Without a worker for the next step the fade-in cannot go on: the window is shown whole at
// once rather than left invisible or half faded.
void ShowOpaque(FadeInState& fade) {
  fade.g_fade_alpha = kOpaque;
  SetWindowOpacity(fade.g_fade_window, kOpaque);
}

}  // namespace

FadeInState& TheFadeIn() { return g_fade_in; }

void OnWindowCreated(Window& window) {
  PlaceWindow(window);
  const WindowId handle = window.WindowHandle();
  StartFadeIn(handle, 0);
  SetUpBoard(window.Grid());
}

void PlaceWindow(Window& window) {
  const ScreenArea area = window.AvailableArea();
  const int screen_width = window.ScreenWidth();
  const int width = window.WindowWidth();
  const int left = TruncatedQuotient(screen_width, width, 2);
  window.SetWindowLeft(KeptInside(left, width, area.left, area.width));
  const int screen_height = window.ScreenHeight();
  const int height = window.WindowHeight();
  const int top = TruncatedQuotient(screen_height, height, 4);
  window.SetWindowTop(KeptInside(top, height, area.top, area.height));
}

void StartFadeIn(WindowId handle, std::int32_t step) {
  FadeInState& fade = TheFadeIn();
  fade.g_fade_alpha = kFirstAlpha;
  fade.g_fade_step = step < 1 ? kDefaultStep : step;
  fade.g_fade_window = handle;
  SetWindowOpacity(handle, kFirstAlpha);
  if (!StartThread(FadeStep, &fade)) ShowOpaque(fade);
}

// Each step runs on a thread of its own and starts the next one as its last act, so the three
// values are only ever used by one thread at a time and need no lock.
void FadeStep(void* state) {
  FadeInState& fade = *static_cast<FadeInState*>(state);
  if (fade.g_fade_alpha >= kOpaque) return;
  // A huge step saturates rather than wrapping round to a small opacity.
  const double sum = static_cast<double>(fade.g_fade_alpha) + fade.g_fade_step;
  fade.g_fade_alpha = static_cast<std::int32_t>(
      std::trunc(std::min(sum, static_cast<double>(std::numeric_limits<std::int32_t>::max()))));
  SetWindowOpacity(fade.g_fade_window, fade.g_fade_alpha);
  SleepMilliseconds(kStepPauseMilliseconds);
  if (!StartThread(FadeStep, &fade)) ShowOpaque(fade);
}

void OnCalculate(Window& window, SudokuSolver& solver) {
  CellGrid result;
  const Givens givens = BoardFromGrid(window.Grid());
  solver.ReadFromGrid(givens);
  const bool failed = solver.Solve(result);
  // A failed search leaves zeros or a half-made trial in the result board: showing it would
  // wipe out the puzzle the user typed, so the texts stay and a notice says why, naming the
  // cells when the texts alone show it.
  if (failed) {
    const std::optional<BoardFault> fault = FirstFault(givens);
    ShowNotice(window, fault ? fault->text : kNoSolutionNotice);
    if (fault) MarkFault(window.Grid(), *fault);
    return;
  }
  ShowCandidates(window.Grid(), result);
  // The solution shown is the one the search defines; a second one means the puzzle was not
  // unique, which the user should know. Solve left the solver's board propagated, and
  // propagation keeps every valid solution, so counting there counts the puzzle's.
  if (CountSolutions(solver.cells, 2) >= 2) ShowNotice(window, kSeveralSolutionsNotice);
}

void OnGridRightButtonUp(Window& window, SudokuSolver& solver, int /*button*/, int /*x*/,
                         int /*y*/) {
  OnCalculate(window, solver);
}

void OnReadClicked(Window& window) { LoadPuzzleFile(window.Grid()); }

}  // namespace shudu
