// step_bench: how long a user waits, in the real Qt window, from Ctrl+H to the next step drawn
// on the board. Each puzzle is pasted into the window (Ctrl+V) and walked to its solution,
// Ctrl+H showing a step and Ctrl+H again applying it, the keys sent as key clicks. A showing's
// clock stops when the step's marks are in the grid model and the board's viewport has been
// painted since: the paint event that draws them has returned. Mean and worst over the first
// steps and over every step, with the puzzle and step of the worst. With --first only the
// first step of each puzzle is shown. Runs headless (offscreen) unless the environment names
// a platform.
//   build/bench/step_bench [--first] [--all] [SET...]
//   (sets: se_rated.txt by default; --all: se_rated.txt top95.txt hardest.txt 17clue.txt)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTest>

#include "bench/puzzle_lines.h"
#include "board_window/board_rules.h"
#include "board_window/board_view.h"
#include "platform/grid_model.h"
#include "platform/qt/qt_grid_view.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_platform.h"
#include "platform/window.h"
#include "solver/sudoku_solver.h"

namespace shudu {
namespace {

using Clock = std::chrono::steady_clock;

// The board alone: the placement and the fade-in have no part in the step's time.
void SetUpBoardOnly(Window& window) { SetUpBoard(window.Grid()); }

bool HasMarks(const GridModel& grid) {
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      if (grid.Look(row, column).mark != CellMark::kNone) return true;
    }
  }
  return false;
}

// The 81 texts are the line's givens, empty where it has none.
bool HoldsPuzzle(const GridModel& grid, const std::string& line) {
  for (int cell = 0; cell < 81; ++cell) {
    const char c = line[cell];
    const std::string given = c >= '1' && c <= '9' ? std::string(1, c) : std::string();
    if (grid.GetCellText(cell / 9 + 1, cell % 9 + 1) != given) return false;
  }
  return true;
}

// Notes a paint of the board's viewport that finds the step's marks in the model. The paint
// is dispatched inside processEvents, so once that returns the marks have been drawn.
class PaintWatch final : public QObject {
 public:
  explicit PaintWatch(const GridModel& grid) : grid_(grid) {}
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && HasMarks(grid_)) painted = true;
    return QObject::eventFilter(watched, event);
  }

 private:
  const GridModel& grid_;
};

QtMainWindow* LoadWindow(BoardRules& rules) {
  const QWidgetList before = QApplication::topLevelWidgets();
  LoadMainWindow(rules);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* main = qobject_cast<QtMainWindow*>(widget);
    if (main && !before.contains(widget)) return main;
  }
  return nullptr;
}

void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

bool IsSolved(const GridModel& grid) {
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      if (grid.GetCellText(row, column).empty()) return false;
    }
  }
  return true;
}

// One Ctrl+H that shows a step: seconds from the key to the paint, or a negative value when
// no step came.
double TimeShownStep(QtMainWindow& window, const BoardRules& rules, PaintWatch& watch) {
  watch.painted = false;
  const auto start = Clock::now();
  QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);
  // The search may end inside the key's handler or on a later tick of the window's timer;
  // the loop sleeps until the next event either way.
  while (!watch.painted && (rules.Searching() || rules.ShownStep())) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return watch.painted ? seconds : -1;
}

struct Times {
  double total = 0, worst = 0;
  long count = 0;
  size_t worst_line = 0;
  int worst_step = 0;

  void Add(double seconds, size_t line, int step) {
    total += seconds;
    ++count;
    if (seconds > worst) {
      worst = seconds;
      worst_line = line;
      worst_step = step;
    }
  }
};

void Print(const char* what, const Times& t, const std::vector<std::string>& lines) {
  std::printf("  %s: %ld, mean %.2f ms, worst %.1f ms (line %zu, step %d)\n", what, t.count,
              1000 * t.total / std::max(t.count, 1L), 1000 * t.worst, t.worst_line, t.worst_step);
  if (t.worst_line) std::printf("    %s\n", lines[t.worst_line - 1].c_str());
}

// Each puzzle is walked to its solution, Ctrl+H showing a step and Ctrl+H again applying it;
// every showing is timed. With first_only only the first step of each puzzle is.
void RunSet(const std::string& name, QtMainWindow& window, const BoardRules& rules,
            PaintWatch& watch, bool first_only) {
  const std::optional<std::vector<std::string>> read = PuzzleLinesOf(SetPath(name));
  if (!read) {
    std::printf("%s: cannot be read\n", name.c_str());
    return;
  }
  const std::vector<std::string>& lines = *read;
  // The first Ctrl+H of the process also lays out the small digits' font for the first time,
  // so the first steps are told apart from the rest and from that one press.
  Times first, later;
  double very_first = -1;
  int missed = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Esc takes the last step away (with nothing shown it would close the window); the paste
    // puts the puzzle in, as one undo step that also drops the candidates kept for the last
    // puzzle.
    if (rules.ShownStep()) QTest::keyClick(&window, Qt::Key_Escape);
    QApplication::clipboard()->setText(QString::fromStdString(lines[i].substr(0, 81)));
    QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
    Settle();
    if (!HoldsPuzzle(window.Grid(), lines[i])) {
      std::printf("  line %zu: the paste did not put the puzzle in\n", i + 1);
      ++missed;
      continue;
    }
    for (int step = 1;; ++step) {
      const double seconds = TimeShownStep(window, rules, watch);
      if (seconds < 0) {
        ++missed;
        std::printf("  line %zu: no step shown at step %d\n", i + 1, step);
        break;
      }
      if (very_first < 0) very_first = seconds;
      else (step == 1 ? first : later).Add(seconds, i + 1, step);
      if (first_only) break;
      QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);  // applies it
      Settle();
      if (IsSolved(window.Grid())) break;
    }
  }
  std::printf("%s: %zu puzzles, Ctrl+H to the painted step; the very first press %.1f ms\n",
              name.c_str(), lines.size(), 1000 * very_first);
  Print("first steps", first, lines);
  if (!first_only) {
    Times all = first;
    all.total += later.total;
    all.count += later.count;
    if (later.worst > all.worst) {
      all.worst = later.worst;
      all.worst_line = later.worst_line;
      all.worst_step = later.worst_step;
    }
    Print("every step", all, lines);
  }
  if (missed) std::printf("  %d puzzles not walked to the end\n", missed);
}

}  // namespace
}  // namespace shudu

int main(int argc, char** argv) {
  using namespace shudu;
  std::vector<std::string> sets;
  bool first_only = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--first") == 0) {
      first_only = true;
    } else if (std::strcmp(argv[i], "--all") == 0) {
      for (const char* set : {"se_rated.txt", "top95.txt", "hardest.txt", "17clue.txt"}) sets.push_back(set);
    } else if (argv[i][0] == '-') {
      std::fprintf(stderr, "usage: step_bench [--first] [--all] [SET...]\n");
      return 2;
    } else {
      sets.push_back(argv[i]);
    }
  }
  if (sets.empty()) sets = {"se_rated.txt"};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  int qt_argc = 1;
  QtPlatform platform(qt_argc, argv);

  SudokuSolver solver;
  BoardRules rules(solver, std::string(), SetUpBoardOnly);
  QPointer<QtMainWindow> window = LoadWindow(rules);
  if (!window || !QTest::qWaitForWindowExposed(window)) {
    std::fprintf(stderr, "step_bench: the window did not show\n");
    return 1;
  }
  PaintWatch watch(window->Grid());
  window->GridView().viewport()->installEventFilter(&watch);
  for (const std::string& set : sets) RunSet(set, *window, rules, watch, first_only);
  delete window;
  return 0;
}
