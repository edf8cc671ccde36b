// Where the window starts: centred across, a quarter of the free height above it, with the
// quotients truncated toward zero; then kept inside the screen's available area, across and
// down each on its own.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_window/main_window.h"
#include "tests/board_window/fake_window.h"

namespace shudu {
namespace {

TEST(PlaceWindow, CentresAcrossAndLeavesAQuarterOfTheFreeHeightAbove) {
  struct Case {
    int screen_width, screen_height;
    ScreenArea available;  // empty: the whole screen
    int left, top;
  };
  const std::vector<Case> cases = {
      {1920, 1080, {}, 688, 134},
      {1366, 768, {}, 411, 56},
      {1024, 768, {}, 240, 56},
      {1920, 1080, {0, 0, 1920, 1040}, 688, 134},  // a task bar below changes nothing here
      {1366, 768, {0, 27, 1366, 741}, 411, 56},     // nor a panel above
      {1920, 540, {}, 688, 0},                      // -0.75, not -1
      // Larger than the area: the edge on the area's edge, no more -22 (-22.5 truncated).
      {500, 1080, {}, 0, 134},
      {543, 100, {}, 0, 0},
      // 1024 x 768 at scale 1.5 and 1920 x 1080 at scale 2, with a panel of 27 above.
      {683, 512, {0, 27, 683, 485}, 69, 27},
      {960, 540, {0, 27, 960, 513}, 208, 27},
      // Partly outside: the least move that brings it in.
      {1024, 600, {0, 24, 1024, 576}, 240, 24},
      {1024, 768, {0, 0, 1024, 600}, 240, 56},
      {1024, 600, {0, 0, 1024, 560}, 240, 14},
      {800, 600, {300, 0, 500, 600}, 300, 14},
      {800, 600, {0, 0, 600, 600}, 56, 14},
  };
  for (const Case& c : cases) {
    FakeWindow window(c.screen_width, c.screen_height);
    if (c.available.width > 0) window.available = c.available;
    PlaceWindow(window);
    const std::vector<std::string> expected = {"left " + std::to_string(c.left),
                                               "top " + std::to_string(c.top)};
    EXPECT_EQ(window.moves, expected) << c.screen_width << " x " << c.screen_height;
  }
}

}  // namespace
}  // namespace shudu
