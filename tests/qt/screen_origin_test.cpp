// A desktop whose primary screen does not start at (0, 0): the window is placed on that
// screen by the same formula, counted from its corner.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "tests/qt/shown_window.h"

namespace shudu {
namespace {

void PlaceAndSetUp(Window& window) {
  PlaceWindow(window);
  SetUpBoard(window.Grid());
}

TEST(ScreenOrigin, TheWindowLandsOnThePrimaryScreen) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(1280, 200, 1920, 1080));
  ShownWindow window(PlaceAndSetUp);
  EXPECT_EQ(window->ScreenWidth(), 1920);
  EXPECT_EQ(window->ScreenHeight(), 1080);
  EXPECT_EQ(window->frameGeometry(), QRect(1280 + 688, 200 + 134, 544, 543));
  // One edge at a time, still from the primary screen's corner.
  window->SetWindowLeft(-22);
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(1280 - 22, 200 + 134));
  window->SetWindowTop(0);
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(1280 - 22, 200));
}

}  // namespace
}  // namespace shudu
