// The window's created handler: placed, fading in from opacity 2, and the board set up.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_window/main_window.h"
#include "tests/board_window/board_looks.h"
#include "tests/board_window/fake_window.h"
#include "tests/board_window/opacity_recorder.h"

namespace shudu {
namespace {

TEST(OnWindowCreated, PlacesTheWindowStartsTheFadeInAndSetsUpTheBoard) {
  OpacityRecorder opacity;
  FakeWindow window(1920, 1080, opacity.Id());

  OnWindowCreated(window);

  EXPECT_EQ(window.moves, (std::vector<std::string>{"left 688", "top 134"}));
  EXPECT_EQ(TheFadeIn().g_fade_window, opacity.Id());
  EXPECT_EQ(TheFadeIn().g_fade_step, 5);
  ExpectStartUpBoard(window.grid);
  ASSERT_TRUE(opacity.WaitUntilOpaque());
  const std::vector<int> values = opacity.Values();
  EXPECT_EQ(values.front(), 2);
  EXPECT_EQ(values.size(), 52u);
}

}  // namespace
}  // namespace shudu
