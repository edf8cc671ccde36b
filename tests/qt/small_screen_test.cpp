// A 1024 x 768 screen at scale 1.5 offers 683 x 512 pixels to windows, less than the window's
// 543 in height: the borderless window, which the user cannot drag, is kept on the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "tests/qt/shown_window.h"

namespace shudu {
namespace {

void PlaceAndSetUp(Window& window) {
  PlaceWindow(window);
  SetUpBoard(window.Grid());
}

TEST(SmallScreen, TheWindowIsKeptOnTheScreenAndKeepsItsSize) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(available.size(), QSize(683, 512));
  ShownWindow window(PlaceAndSetUp);
  EXPECT_EQ(window->frameGeometry(), QRect(69, 0, 544, 543));
  EXPECT_EQ(window->frameGeometry().top(), available.top());
  EXPECT_TRUE(available.contains(QRect(window->frameGeometry().topLeft(), QSize(544, 512))));
}

}  // namespace
}  // namespace shudu
