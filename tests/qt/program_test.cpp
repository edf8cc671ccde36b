// The program's entry inside this process: g_solver before the first command, the real
// created handler with its fade-in, the loop ended by Esc, and the solver released after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "app/program.h"
#include "board_window/main_window.h"
#include "platform/fatal.h"
#include "platform/qt/qt_grid_view.h"
#include "platform/qt/qt_main_window.h"

namespace shudu {
namespace {

QtMainWindow* TheMainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<QtMainWindow*>(widget)) return window;
  }
  return nullptr;
}

TEST(ProgramEntry, RunsTheWindowUntilEscAndLeavesTheSolverToItsExitAction) {
  ASSERT_EQ(g_solver, nullptr);
  bool fresh_solver = false;
  QPoint placed;
  std::vector<std::string> labels;
  std::vector<double> opacities;
  bool stuck = false;

  // A timer, not a posted call: its ticks come from the event loop itself, after the events
  // posted so far, among them the fade-in's requests from its worker threads.
  QTimer look;
  bool first_look = true;
  QObject::connect(&look, &QTimer::timeout, [&] {
    QtMainWindow* window = TheMainWindow();
    if (!window) return;
    if (first_look) {
      first_look = false;
      fresh_solver = g_solver && g_solver->cells == CellGrid();
      placed = window->frameGeometry().topLeft();
      for (int row = 0; row <= 9; ++row) labels.push_back(window->Grid().GetCellText(row, 0));
    }
    opacities.push_back(window->windowOpacity());
    if (opacities.back() == 1.0) {
      look.stop();
      QTest::keyClick(&window->GridView(), Qt::Key_Escape);
    }
  });
  look.start(5);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    stuck = true;
    QCoreApplication::quit();
  });
  guard.start(20000);

  EXPECT_EQ(ProgramEntry(), 0);
  EXPECT_FALSE(stuck);
  EXPECT_TRUE(fresh_solver);
  EXPECT_EQ(placed, QPoint(688, 134));
  EXPECT_EQ(labels, (std::vector<std::string>{"", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  ASSERT_FALSE(opacities.empty());
  EXPECT_LT(opacities.front(), 0.5) << "shown almost transparent";
  EXPECT_EQ(opacities.back(), 1.0);
  EXPECT_TRUE(std::is_sorted(opacities.begin(), opacities.end()));

  EXPECT_NE(g_solver, nullptr) << "released only by the exit action";
  RunExitActions();
  EXPECT_EQ(g_solver, nullptr);
}

}  // namespace
}  // namespace shudu
