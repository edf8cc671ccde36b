// What a step shown looks like on Qt: small digits at their places of a 3 x 3 layout, the
// frames of the proof and the change, and cell texts too wide for their cell.
#include <gtest/gtest.h>

#include <string>

#include <QImage>
#include <QTest>

#include "platform/qt/notice_label.h"
#include "platform/qt/qt_looks.h"
#include "platform/window_looks.h"
#include "tests/qt/shown_window.h"

namespace shudu {
namespace {

bool IsInk(const QColor& pixel) {
  return pixel.blue() >= 200 && pixel.red() <= 90 && pixel.green() <= 90;
}

// The smallest rectangle that holds every pixel of the text's blue in the area.
QRect InkBounds(const QImage& image, const QRect& area) {
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (IsInk(image.pixelColor(x, y))) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

TEST(StepPainting, SmallDigitsSitAtTheirPlacesOfAThreeByThreeLayout) {
  ShownWindow window;
  const int digits = 1 << 0 | 1 << 4 | 1 << 5 | 1 << 8;  // 1, 5, 6 and 9
  window.Grid().SetCellSmallDigits(2, 2, static_cast<std::uint16_t>(digits));
  window.Grid().SetCellSmallDigits(3, 3, 0x1FF);
  window.Grid().SetCellText(3, 3, "4");  // a cell with a text shows its text only
  QTest::qWait(10);
  const QImage image = window->grab().toImage();
  const int band = kMarkBand;
  const QRect inside = CellInWindow(2, 2).adjusted(band, band, -band, -band);
  const int third = inside.width() / 3;
  for (int d = 1; d <= 9; ++d) {
    const QRect place(inside.left() + (d - 1) % 3 * third, inside.top() + (d - 1) / 3 * third,
                      third, third);
    const QRect ink = InkBounds(image, place);
    const bool shown = digits & (1 << (d - 1));
    EXPECT_EQ(!ink.isEmpty(), shown) << "digit " << d;
    // Each digit stands in the middle of its place, clear of the others.
    if (shown) {
      EXPECT_LE(std::abs(ink.center().x() - place.center().x()), 2) << "digit " << d;
      EXPECT_LE(std::abs(ink.center().y() - place.center().y()), 3) << "digit " << d;
    }
  }
  // The text's digit, at the text's size: far taller than a third of the cell.
  EXPECT_GT(InkBounds(image, CellInWindow(3, 3)).height(), third);
}

TEST(StepPainting, StepFramesLieInTheBandAndKeepTheBoxColour) {
  ShownWindow window;
  window.Grid().SetCellMark(4, 4, CellMark::kProof);
  window.Grid().SetCellMark(6, 6, CellMark::kChange);
  QTest::qWait(10);
  const QImage image = window->grab().toImage();
  const struct {
    int row, column;
    QColor colour;
  } marked[] = {{4, 4, ToQColor(kProofColour)}, {6, 6, ToQColor(kChangeColour)}};
  for (const auto& m : marked) {
    const QRect cell = CellInWindow(m.row, m.column);
    const int width = kFocusFrameWidth;
    for (const QPoint& edge : {QPoint(cell.center().x(), cell.top()), QPoint(cell.left(), cell.center().y()),
                               QPoint(cell.center().x(), cell.bottom() - width + 1),
                               QPoint(cell.right(), cell.center().y())}) {
      EXPECT_EQ(image.pixelColor(edge), m.colour) << m.row << "," << m.column;
    }
    EXPECT_EQ(image.pixelColor(cell.center()), QColor(109, 188, 232)) << "the box colour stays";
    EXPECT_NE(image.pixelColor(cell.topLeft() + QPoint(width, width)), m.colour);
  }
}

// A text too wide for its 45-pixel font is drawn smaller, whole; one too wide even at 8 pixels
// is clipped at the cell's edges. Neither ends in "…".
TEST(StepPainting, ATooWideTextIsDrawnSmallerThenClippedNeverElided) {
  ShownWindow window;
  window.Grid().SetCellText(5, 5, "123456");
  window.Grid().SetCellText(7, 7, std::string(100000, '8'));
  QTest::qWait(10);
  const QImage image = window->grab().toImage();
  const QRect cell = CellInWindow(5, 5);
  const QRect ink = InkBounds(image, cell);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_LT(ink.height(), 16) << "drawn smaller than its 45 pixels: " << ink.height();
  EXPECT_GT(ink.width(), cell.width() * 2 / 3) << "all six digits, not 1…";
  EXPECT_GT(ink.left(), cell.left()) << "it fits";
  EXPECT_LT(ink.right(), cell.right());

  const QRect long_cell = CellInWindow(7, 7);
  const QRect long_ink = InkBounds(image, long_cell);
  EXPECT_LE(long_ink.height(), 10) << "at the smallest size";
  EXPECT_LE(long_ink.left() - long_cell.left(), 1) << "clipped at the left edge";
  EXPECT_LE(long_cell.right() - long_ink.right(), 1) << "clipped at the right edge";
}

// Ctrl+H and Ctrl+R are the window's own keys, wherever the focus is: they reach the rules,
// whose step then shows with its notice.
TEST(StepPainting, CtrlHShowsAStepAndCtrlRARating) {
  ShownWindow window;
  const std::string puzzle =
      ".2.6.3.8...8...4.....8....7.6...451..4....7.85.7..16..6........3..7........16..2.";
  for (int cell = 0; cell < 81; ++cell) {
    if (puzzle[cell] != '.') window.Grid().SetCellText(cell / 9 + 1, cell % 9 + 1, puzzle.substr(cell, 1));
  }
  QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.Rules().ShownStep().has_value(); }));
  EXPECT_TRUE(window->Notice().isVisible());
  EXPECT_NE(window.Grid().Look(1, 1).small_digits, 0);
  QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->Notice().text().startsWith(QStringLiteral("难度 ")); }));
  EXPECT_FALSE(window.Rules().ShownStep());
}

}  // namespace
}  // namespace shudu
