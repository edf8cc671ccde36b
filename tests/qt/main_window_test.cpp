// The main window on Qt: its frame, size and controls, what it shows once the board is set up,
// and the keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "platform/qt/qt_looks.h"
#include "platform/window_looks.h"
#include "tests/qt/shown_window.h"

namespace shudu {
namespace {

void PlaceAndSetUp(Window& window) {
  PlaceWindow(window);
  SetUpBoard(window.Grid());
}

int BluePixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.blue() >= 200 && pixel.red() <= 60 && pixel.green() <= 60) ++count;
    }
  }
  return count;
}

// The smallest rectangle that holds every blue pixel of the area.
QRect BlueBounds(const QImage& image, const QRect& area) {
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.blue() >= 200 && pixel.red() <= 60 && pixel.green() <= 60) {
        bounds |= QRect(x, y, 1, 1);
      }
    }
  }
  return bounds;
}

TEST(QtMainWindow, IsTheBorderlessBoardWithItsHiddenButtons) {
  ShownWindow window;
  ASSERT_TRUE(window.get());
  EXPECT_EQ(window->size(), QSize(544, 543));
  EXPECT_EQ(window->frameGeometry().size(), QSize(544, 543));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->windowTitle(), QString());
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::FramelessWindowHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  // A tool or dialog window would leave the taskbar.
  EXPECT_EQ(window->windowType(), Qt::Window);
  EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));

  const struct {
    const char* name;
    const char* kind;
    QRect geometry;
    const char* caption;
  } controls[] = {
      {"按钮2", "QPushButton", QRect(1016, 167, 64, 24), "读取"},
      {"按钮1", "QPushButton", QRect(1019, 119, 64, 24), "计算"},
      {"高级表格1", "shudu::QtGridView", QRect(-56, -58, 640, 648), nullptr},
  };
  // The controls in the order the window made them, which Tab follows.
  QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  children.removeIf([](QWidget* child) { return child->objectName().isEmpty(); });
  ASSERT_EQ(children.size(), 3);
  const QRect visible = window->rect();
  for (int i = 0; i < 3; ++i) {
    const auto& c = controls[i];
    QWidget* child = children[i];
    EXPECT_EQ(child->objectName(), QString::fromUtf8(c.name)) << c.name;
    EXPECT_TRUE(child->inherits(c.kind)) << c.name;
    EXPECT_EQ(child->geometry(), c.geometry) << c.name;
    EXPECT_EQ(child->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << c.name;
    if (c.caption) {
      EXPECT_EQ(static_cast<QPushButton*>(child)->text(), QString::fromUtf8(c.caption)) << c.name;
      EXPECT_FALSE(visible.intersects(child->geometry())) << c.name << " should lie outside";
    } else {
      EXPECT_TRUE(child->geometry().contains(visible)) << "the grid covers the window";
    }
  }
  // The board has the keyboard, not a button out of sight.
  EXPECT_EQ(window->focusWidget(), &window.View());
}

TEST(QtMainWindow, GridHasSixtyPixelCellsAndNoChrome) {
  ShownWindow window;
  QtGridView& view = window.View();
  EXPECT_FALSE(view.horizontalHeader()->isVisible());
  EXPECT_FALSE(view.verticalHeader()->isVisible());
  EXPECT_EQ(view.frameShape(), QFrame::NoFrame);
  EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_FALSE(view.tabKeyNavigation());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(view.rowHeight(i), 60) << "row " << i;
    EXPECT_EQ(view.columnWidth(i), 60) << "column " << i;
  }
  // The cells start at the grid's corner: nothing shifts them.
  EXPECT_EQ(view.visualRect(window.Index(1, 1)).topLeft(), QPoint(60, 60));
  EXPECT_EQ(view.viewport()->mapTo(window.get(), QPoint(0, 0)), QPoint(-56, -58));
}

TEST(QtMainWindow, ReportsScreenAndMovesOneEdgeAtATime) {
  ShownWindow window;
  EXPECT_EQ(window->ScreenWidth(), 1920);
  EXPECT_EQ(window->ScreenHeight(), 1080);
  EXPECT_EQ(window->WindowWidth(), 544);
  EXPECT_EQ(window->WindowHeight(), 543);
  window->SetWindowLeft(100);
  window->SetWindowTop(200);
  window->SetWindowLeft(-22);
  EXPECT_EQ(window->frameGeometry(), QRect(-22, 200, 544, 543));
}

TEST(QtMainWindow, IsPlacedBeforeItIsShown) {
  ShownWindow window(PlaceAndSetUp);
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(688, 134));
}

TEST(QtMainWindow, ShowsTheBoardInItsColours) {
  ShownWindow window;
  window.Grid().SetCellText(5, 5, "8");
  window.Grid().SetCellText(1, 9, "3");
  const QImage image = window->grab().toImage();
  const QColor dark(109, 188, 232);
  const QColor light(174, 218, 242);
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const QRect cell = CellInWindow(row, column).intersected(image.rect());
      const bool dark_box = ((row - 1) / 3 + (column - 1) / 3) % 2 == 0;
      // Corners of the cell, away from any text and inside the band of the cursor's marks.
      const QPoint inside(kMarkBand, kMarkBand);
      EXPECT_EQ(image.pixelColor(cell.topLeft() + inside), dark_box ? dark : light)
          << "cell " << row << "," << column;
      EXPECT_EQ(image.pixelColor(cell.bottomRight() - inside), dark_box ? dark : light)
          << "cell " << row << "," << column;
      const bool holds_digit = (row == 5 && column == 5) || (row == 1 && column == 9);
      const int blue = BluePixels(image, cell);
      if (holds_digit) {
        EXPECT_GT(blue, 30) << "cell " << row << "," << column;
      } else {
        EXPECT_EQ(blue, 0) << "cell " << row << "," << column;
      }
    }
  }
  // The digit sits in the middle of its cell, both ways.
  const QRect cell = CellInWindow(5, 5);
  const QRect ink = BlueBounds(image, cell);
  const std::string where = "ink " + std::to_string(ink.left()) + "," +
                            std::to_string(ink.top()) + " to " + std::to_string(ink.right()) +
                            "," + std::to_string(ink.bottom());
  EXPECT_LE(std::abs((ink.left() - cell.left()) - (cell.right() - ink.right())), 2) << where;
  EXPECT_LE(std::abs((ink.top() - cell.top()) - (cell.bottom() - ink.bottom())), 6) << where;
  // The grid line between two cells.
  EXPECT_EQ(image.pixelColor(CellInWindow(5, 5).right() + 1, CellInWindow(5, 5).center().y()),
            QColor(192, 192, 192));
}

// How many pixels deep the mark colour runs into the cell from the middle of each edge; -1
// when the four edges differ.
int MarkDepth(const QImage& image, const QRect& cell) {
  const QColor mark = ToQColor(kMarkColour);
  int depths[4] = {0, 0, 0, 0};
  const QPoint centre = cell.center();
  for (int d = 0; d < cell.width() / 2; ++d) {
    const QPoint at[4] = {{centre.x(), cell.top() + d}, {centre.x(), cell.bottom() - d},
                          {cell.left() + d, centre.y()}, {cell.right() - d, centre.y()}};
    for (int side = 0; side < 4; ++side) {
      if (depths[side] == d && image.pixelColor(at[side]) == mark) ++depths[side];
    }
  }
  for (int side = 1; side < 4; ++side) {
    if (depths[side] != depths[0]) return -1;
  }
  return depths[0];
}

// The current cell has a frame while the grid has the focus, the other selected cells a thin
// one; everything further than the mark band from the edge keeps the box colour.
TEST(QtMainWindow, MarksTheCurrentAndTheSelectedCellsAlongTheirEdgesOnly) {
  ShownWindow window;
  QtGridView& view = window.View();
  view.setFocus();
  window->ShowCursor({2, 2}, {2, 2, 3, 4});
  for (const bool focused : {true, false}) {
    if (!focused) window->findChild<QPushButton*>(QStringLiteral("按钮1"))->setFocus();
    const QImage image = window->grab().toImage();
    for (int row = 1; row <= 9; ++row) {
      for (int column = 1; column <= 9; ++column) {
        const QRect cell = CellInWindow(row, column).intersected(image.rect());
        const bool selected = row >= 2 && row <= 3 && column >= 2 && column <= 4;
        int expected = selected ? kSelectionFrameWidth : 0;
        if (focused && row == 2 && column == 2) expected = kFocusFrameWidth;
        const std::string where = "cell " + std::to_string(row) + "," + std::to_string(column) +
                                  (focused ? " focused" : " not focused");
        if (cell.width() == 59 && cell.height() == 59) {
          EXPECT_EQ(MarkDepth(image, cell), expected) << where;
        }
        const QColor box = ((row - 1) / 3 + (column - 1) / 3) % 2 == 0 ? QColor(109, 188, 232)
                                                                       : QColor(174, 218, 242);
        const int band = kMarkBand;
        const QRect inner = cell.adjusted(band, band, -band, -band);
        for (const QPoint& at : {inner.topLeft(), inner.topRight(), inner.bottomLeft(),
                                 inner.bottomRight(), inner.center()}) {
          EXPECT_EQ(image.pixelColor(at), box) << where;
        }
      }
    }
  }
}

QLineEdit* OpenEditor(QtGridView& view) { return view.viewport()->findChild<QLineEdit*>(); }

TEST(QtMainWindow, TypingIntoACellAndEnterWritesTheGrid) {
  ShownWindow window;
  QtGridView& view = window.View();
  window->ShowCursor({2, 3}, {2, 3, 2, 3});
  QTest::keyClick(&view, Qt::Key_F2);
  QLineEdit* editor = OpenEditor(view);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "5");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("5"));
  // While the editor is open, Backspace is the editor's, not "empty the cell".
  QTest::keyClicks(editor, "6");
  QTest::keyClick(editor, Qt::Key_Backspace);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(window.Grid().GetCellText(2, 3), "5");
  EXPECT_EQ(view.currentIndex(), window.Index(2, 3));
  EXPECT_TRUE(window->isVisible());
}

TEST(QtMainWindow, MovingAwayCommitsAndEscCancelsAnEdit) {
  ShownWindow window;
  QtGridView& view = window.View();
  window->ShowCursor({4, 4}, {4, 4, 4, 4});
  QTest::keyClick(&view, Qt::Key_F2);
  ASSERT_NE(OpenEditor(view), nullptr);
  QTest::keyClicks(OpenEditor(view), "8");
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, window.CellCentre(6, 6));
  QApplication::processEvents();
  EXPECT_EQ(window.Grid().GetCellText(4, 4), "8");

  window->ShowCursor({7, 7}, {7, 7, 7, 7});
  QTest::keyClick(&view, Qt::Key_F2);
  QLineEdit* editor = OpenEditor(view);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "9");
  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(window.Grid().GetCellText(7, 7), "");
  EXPECT_TRUE(window.get() && window->isVisible()) << "Esc in an editor must not close";
}

TEST(QtMainWindow, DeleteAndBackspaceEmptyTheSelectedBoardCells) {
  for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
    ShownWindow window;
    QtGridView& view = window.View();
    GridModel& grid = window.Grid();
    grid.SetCellText(1, 1, "5");
    grid.SetCellText(2, 1, "6");
    grid.SetCellText(3, 3, "7");
    window->ShowCursor({1, 1}, {1, 1, 2, 1});
    QTest::keyClick(&view, key);
    EXPECT_EQ(grid.GetCellText(1, 1), "") << key;
    EXPECT_EQ(grid.GetCellText(2, 1), "") << key;
    EXPECT_EQ(grid.GetCellText(3, 3), "7") << key;
    EXPECT_EQ(grid.GetCellText(1, 0), "1") << key;
    EXPECT_EQ(grid.GetCellText(2, 0), "2") << key;
    EXPECT_EQ(OpenEditor(view), nullptr) << key;
  }
}

// The few pixels of header cells inside the window take no click and open no editor.
TEST(QtMainWindow, HeaderCellsNeverChange) {
  ShownWindow window;
  QtGridView& view = window.View();
  window->ShowCursor({2, 2}, {2, 2, 2, 2});
  for (const QModelIndex& header : {window.Index(3, 0), window.Index(0, 4), window.Index(0, 0)}) {
    const QPoint at = view.visualRect(header).bottomRight() - QPoint(2, 2);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(OpenEditor(view), nullptr);
    EXPECT_EQ(view.currentIndex(), window.Index(2, 2));
  }
  QTest::keyClicks(&view, "4");
  EXPECT_EQ(window.Grid().GetCellText(3, 0), "3");
  EXPECT_EQ(window.Grid().GetCellText(0, 4), "");
  EXPECT_EQ(window.Grid().GetCellText(0, 0), "");
  EXPECT_EQ(window.Grid().GetCellText(2, 2), "4");
}

TEST(QtMainWindow, ArrowsMoveAndEnterKeepsTheFocus) {
  ShownWindow window;
  QtGridView& view = window.View();
  view.setFocus();
  window->ShowCursor({5, 5}, {5, 5, 5, 5});
  QTest::keyClick(&view, Qt::Key_Right);
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(view.currentIndex(), window.Index(6, 6));
  // Enter opens the cell's editor, and Enter in the editor brings the keys back to the grid.
  QTest::keyClick(&view, Qt::Key_Return);
  QLineEdit* editor = OpenEditor(view);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(view.currentIndex(), window.Index(6, 6));
  EXPECT_EQ(window->focusWidget(), &view);
}

TEST(QtMainWindow, EscClosesAndDeletesTheWindow) {
  ShownWindow window;
  QTest::keyClick(&window.View(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.get(), nullptr);
}

}  // namespace
}  // namespace shudu
