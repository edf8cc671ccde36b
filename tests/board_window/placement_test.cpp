// Where the window starts: centred across, a quarter of the free height above it, with the
// quotients truncated toward zero.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_window/main_window.h"
#include "tests/board_window/fake_window.h"

namespace {

TEST(PlaceWindow, CentresAcrossAndLeavesAQuarterOfTheFreeHeightAbove) {
  struct Case {
    int screen_width, screen_height;
    int left, top;
  };
  const std::vector<Case> cases = {
      {1920, 1080, 688, 134},
      {1366, 768, 411, 56},
      {1024, 768, 240, 56},
      {500, 1080, -22, 134},  // -22.5, not -23
      {1920, 540, 688, 0},    // -0.75, not -1
      {543, 100, 0, -110},    // -0.5 and -110.75
  };
  for (const Case& c : cases) {
    FakeWindow window(c.screen_width, c.screen_height);
    PlaceWindow(window);
    const std::vector<std::string> expected = {"left " + std::to_string(c.left),
                                               "top " + std::to_string(c.top)};
    EXPECT_EQ(window.moves, expected) << c.screen_width << " x " << c.screen_height;
  }
}

}  // namespace
