// A main window loaded as the program loads it, for one test, and where its board cells lie.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTest>

#include "platform/qt/grid_table_model.h"
#include "platform/qt/qt_grid_view.h"
#include "platform/qt/qt_main_window.h"
#include "platform/window.h"

// The window that LoadMainWindow made, shown and exposed; deleted at the end of the test.
class ShownWindow {
 public:
  explicit ShownWindow(const WindowEvents& events) {
    const QWidgetList before = QApplication::topLevelWidgets();
    LoadMainWindow(events);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* main = qobject_cast<QtMainWindow*>(widget);
      if (main && !before.contains(widget)) window_ = main;
    }
    EXPECT_TRUE(window_ && QTest::qWaitForWindowExposed(window_));
  }
  ~ShownWindow() { delete window_; }

  ShownWindow(const ShownWindow&) = delete;
  ShownWindow& operator=(const ShownWindow&) = delete;

  // Null once the window has deleted itself.
  QtMainWindow* get() const { return window_; }
  QtMainWindow* operator->() const { return window_; }
  QtGridView& View() const { return window_->GridView(); }
  GridModel& Grid() const { return window_->Grid(); }
  QModelIndex Index(int row, int column) const {
    return window_->GridView().TableModel().index(row, column);
  }
  // The centre of a cell in the grid's viewport, where the mouse goes.
  QPoint CellCentre(int row, int column) const {
    return window_->GridView().visualRect(Index(row, column)).center();
  }

 private:
  QPointer<QtMainWindow> window_;
};

// Where the design puts grid cell (row, column) in the window: the grid starts 56 pixels left
// of the window and 58 above it, every cell 60 pixels, the last of which is the grid line.
inline QRect CellInWindow(int row, int column) {
  return QRect(-56 + 60 * column, -58 + 60 * row, 59, 59);
}
