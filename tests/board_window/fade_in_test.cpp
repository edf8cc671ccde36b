// The fade-in chain: which opacities it asks for, in which order, and that it stops by itself.
// StartFadeIn runs once per program: the chain's last worker reads g_fade_alpha after its
// final hand-over, so a second StartFadeIn in the same process races with it. CTest runs
// every case in a process of its own; run the binary whole only without ThreadSanitizer.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_window/main_window.h"
#include "tests/board_window/opacity_recorder.h"

namespace {

struct FadeCase {
  std::int32_t step;
  std::int32_t step_used;
};

void PrintTo(const FadeCase& c, std::ostream* out) { *out << "step " << c.step; }

// 2, then 2 + step, 2 + 2 step, ... as requested; the last one, at or beyond 255, is shown as
// 255.
std::vector<int> ExpectedOpacities(std::int32_t step) {
  std::vector<int> opacities = {2};
  for (std::int64_t alpha = 2; alpha < 255;) {
    alpha += step;
    opacities.push_back(static_cast<int>(std::min<std::int64_t>(alpha, 255)));
  }
  return opacities;
}

class FadeIn : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeIn, RaisesTheOpacityStepByStepToOpaqueThenStops) {
  const FadeCase c = GetParam();
  OpacityRecorder window;

  StartFadeIn(window.Id(), c.step);
  EXPECT_EQ(g_fade_step, c.step_used);
  EXPECT_EQ(g_fade_window, window.Id());
  ASSERT_TRUE(window.WaitUntilOpaque());

  EXPECT_EQ(window.Values(), ExpectedOpacities(c.step_used));
  EXPECT_GE(g_fade_alpha, 255);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FadeIn,
    ::testing::Values(FadeCase{0, 5},    // as the window starts it: 2, 7, ..., 252, 255
                      FadeCase{-1, 5}, FadeCase{std::numeric_limits<std::int32_t>::min(), 5},
                      FadeCase{1, 1}, FadeCase{300, 300},
                      FadeCase{std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::max()}),
    [](const ::testing::TestParamInfo<FadeCase>& info) {
      const std::int64_t step = info.param.step;
      return (step < 0 ? "minus_" + std::to_string(-step) : std::to_string(step)) + "_uses_" +
             std::to_string(info.param.step_used);
    });

TEST(FadeInOpacities, TheWindowStartsAtTwoAndEndsAt257ShownAs255) {
  const std::vector<int> opacities = ExpectedOpacities(5);
  ASSERT_EQ(opacities.size(), 52u);
  EXPECT_EQ(opacities[1], 7);
  EXPECT_EQ(opacities[50], 252);
  EXPECT_EQ(opacities[51], 255);
}

}  // namespace
