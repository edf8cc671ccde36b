// The fade-in chain: which opacities it asks for, in which order, and that it stops by itself.
// StartFadeIn runs once per program: the chain's last worker reads g_fade_alpha after its
// final hand-over, so a second StartFadeIn in the same process races with it. CTest runs
// every case in a process of its own; run the binary whole only without ThreadSanitizer.
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_window/main_window.h"
#include "platform/threads.h"
#include "tests/board_window/opacity_recorder.h"

namespace shudu {
namespace {

struct FadeCase {
  std::int32_t step;
  std::int32_t step_used;
  std::vector<int> opacities;  // every value the window is given, in order
};

void PrintTo(const FadeCase& c, std::ostream* out) { *out << "step " << c.step; }

// As the window starts it: from 2 by fives to 252, then 257, shown as 255.
const std::vector<int> kByFives = {2,   7,   12,  17,  22,  27,  32,  37,  42,  47,  52,
                                   57,  62,  67,  72,  77,  82,  87,  92,  97,  102, 107,
                                   112, 117, 122, 127, 132, 137, 142, 147, 152, 157, 162,
                                   167, 172, 177, 182, 187, 192, 197, 202, 207, 212, 217,
                                   222, 227, 232, 237, 242, 247, 252, 255};

std::vector<int> EveryValueFrom2To255() {
  std::vector<int> values;
  for (int alpha = 2; alpha <= 255; ++alpha) values.push_back(alpha);
  return values;
}

class FadeIn : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeIn, RaisesTheOpacityStepByStepToOpaqueThenStops) {
  const FadeCase c = GetParam();
  OpacityRecorder window;

  StartFadeIn(window.Id(), c.step);
  EXPECT_EQ(TheFadeIn().g_fade_step, c.step_used);
  EXPECT_EQ(TheFadeIn().g_fade_window, window.Id());
  ASSERT_TRUE(window.WaitUntilOpaque());

  EXPECT_EQ(window.Values(), c.opacities);
  EXPECT_GE(TheFadeIn().g_fade_alpha, 255);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FadeIn,
    ::testing::Values(FadeCase{0, 5, kByFives}, FadeCase{-1, 5, kByFives},
                      FadeCase{std::numeric_limits<std::int32_t>::min(), 5, kByFives},
                      FadeCase{1, 1, EveryValueFrom2To255()}, FadeCase{300, 300, {2, 255}},
                      FadeCase{std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::max(), {2, 255}}),
    [](const ::testing::TestParamInfo<FadeCase>& case_info) {
      const std::int64_t step = case_info.param.step;
      return (step < 0 ? "minus_" + std::to_string(-step) : std::to_string(step)) + "_uses_" +
             std::to_string(case_info.param.step_used);
    });

// When the next step's worker cannot start, the fade-in ends there with the window opaque,
// neither invisible nor half faded: at the first worker, and in the middle of the chain.
struct StartsCase {
  int starts;                  // the threads that may start
  std::vector<int> opacities;  // every value the window is given, in order
};

void PrintTo(const StartsCase& c, std::ostream* out) { *out << c.starts << " starts"; }

class FadeInWithoutThreads : public ::testing::TestWithParam<StartsCase> {};

TEST_P(FadeInWithoutThreads, ShowsTheWindowOpaqueAtOnce) {
  const StartsCase c = GetParam();
  OpacityRecorder window;
  LimitThreadStarts(c.starts);
  StartFadeIn(window.Id(), 0);
  ASSERT_TRUE(window.WaitUntilOpaque());
  LimitThreadStarts(-1);
  EXPECT_EQ(window.Values(), c.opacities);
  EXPECT_EQ(TheFadeIn().g_fade_alpha, 255);
}

INSTANTIATE_TEST_SUITE_P(Starts, FadeInWithoutThreads,
                         ::testing::Values(StartsCase{0, {2, 255}},
                                           StartsCase{3, {2, 7, 12, 17, 255}}),
                         [](const ::testing::TestParamInfo<StartsCase>& case_info) {
                           return std::to_string(case_info.param.starts) + "_starts";
                         });

}  // namespace
}  // namespace shudu
