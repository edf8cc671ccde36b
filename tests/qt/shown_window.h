// A main window loaded as the program loads it, for one test, and where its board cells lie.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTest>
#include <memory>

#include "board_window/board_rules.h"
#include "board_window/board_view.h"
#include "platform/qt/grid_table_model.h"
#include "platform/qt/qt_grid_view.h"
#include "platform/qt/qt_main_window.h"
#include "platform/window.h"
#include "solver/sudoku_solver.h"

namespace shudu {

// The created handler without the placement and the fade-in, which runs once per process.
inline void SetUpBoardOnly(Window& window) { SetUpBoard(window.Grid()); }

// The window that LoadMainWindow made, shown and exposed; deleted at the end of the test.
class ShownWindow {
 public:
  // With the program's rules, over a solver of the window's own.
  explicit ShownWindow(void (*created)(Window& window) = SetUpBoardOnly)
      : solver_(std::make_unique<SudokuSolver>()),
        rules_(std::make_unique<BoardRules>(*solver_, std::string(), created)) {
    Load(*rules_);
  }
  // With events of the test's own, which must outlive the window.
  explicit ShownWindow(WindowEvents& events) { Load(events); }
  ~ShownWindow() { delete window_; }

  ShownWindow(const ShownWindow&) = delete;
  ShownWindow& operator=(const ShownWindow&) = delete;

  // Null once the window has deleted itself.
  QtMainWindow* get() const { return window_; }
  QtMainWindow* operator->() const { return window_; }
  QtGridView& View() const { return window_->GridView(); }
  GridModel& Grid() const { return window_->Grid(); }
  const BoardRules& Rules() const { return *rules_; }
  QModelIndex Index(int row, int column) const {
    return window_->GridView().TableModel().index(row, column);
  }
  // The centre of a cell in the grid's viewport, where the mouse goes.
  QPoint CellCentre(int row, int column) const {
    return window_->GridView().visualRect(Index(row, column)).center();
  }

 private:
  void Load(WindowEvents& events) {
    const QWidgetList before = QApplication::topLevelWidgets();
    LoadMainWindow(events);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* main = qobject_cast<QtMainWindow*>(widget);
      if (main && !before.contains(widget)) window_ = main;
    }
    EXPECT_TRUE(window_ && QTest::qWaitForWindowExposed(window_));
  }

  std::unique_ptr<SudokuSolver> solver_;
  std::unique_ptr<BoardRules> rules_;
  QPointer<QtMainWindow> window_;
};

// Where grid cell (row, column) lies in the window: the grid starts 56 pixels left
// of the window and 58 above it, every cell 60 pixels, the last of which is the grid line.
inline QRect CellInWindow(int row, int column) {
  return QRect(-56 + 60 * column, -58 + 60 * row, 59, 59);
}

}  // namespace shudu
