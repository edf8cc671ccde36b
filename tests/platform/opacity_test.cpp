// The opacity registry: values reach registered windows clamped, and nothing reaches a window
// once it has left, even from another thread.
#include "platform/opacity.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

namespace shudu {
namespace {

// A request outside 0 to 255 becomes 255 whichever side it misses, so -1 gives 255 and not the
// nearer end, 0.
TEST(OpacityTest, ClampsValuesOutsideTheRangeTo255) {
  struct Case {
    int requested, applied;
  };
  const Case cases[] = {{0, 0},     {1, 1},     {128, 128},  {255, 255},
                        {256, 255}, {-1, 255},  {INT_MIN, 255}, {INT_MAX, 255}};
  std::vector<int> applied;
  const WindowId id = RegisterOpacityTarget([&](int alpha) { applied.push_back(alpha); });
  for (const Case& c : cases) {
    // Emptied before each request, so the comparison with a one-element vector also proves that
    // the callback ran exactly once, and before SetWindowOpacity returned.
    applied.clear();
    SetWindowOpacity(id, c.requested);
    EXPECT_EQ(applied, std::vector<int>{c.applied}) << "requested " << c.requested;
  }
  UnregisterOpacityTarget(id);
}

TEST(OpacityTest, RequestsReachOnlyTheirRegisteredWindow) {
  std::vector<int> first, second;
  const WindowId a = RegisterOpacityTarget([&](int alpha) { first.push_back(alpha); });
  const WindowId b = RegisterOpacityTarget([&](int alpha) { second.push_back(alpha); });
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);

  SetWindowOpacity(a, 10);
  SetWindowOpacity(b, 20);
  UnregisterOpacityTarget(a);
  SetWindowOpacity(a, 30);
  // No window holds id 0, as the checks above require, so this request must reach neither vector.
  SetWindowOpacity(0, 40);
  UnregisterOpacityTarget(a);  // twice is harmless
  // A new window never takes the id of one that has gone.
  std::vector<int> third;
  const WindowId c = RegisterOpacityTarget([&](int alpha) { third.push_back(alpha); });
  EXPECT_NE(c, a);
  SetWindowOpacity(a, 50);

  // Only the 10 may be here: 30 came after a was unregistered, and 50 used its old id while c was
  // registered.
  EXPECT_EQ(first, std::vector<int>{10});
  EXPECT_EQ(second, std::vector<int>{20});
  EXPECT_TRUE(third.empty());
  UnregisterOpacityTarget(b);
  UnregisterOpacityTarget(c);
}

TEST(OpacityTest, NoRequestArrivesAfterUnregisterReturns) {
  std::atomic<bool> unregistered{false};
  std::atomic<int> calls{0};
  std::atomic<int> late_calls{0};
  const WindowId id = RegisterOpacityTarget([&](int) {
    if (unregistered.load()) ++late_calls;
    ++calls;
  });
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&] {
      // The four threads make 80000 requests in all, so many are still to come when the main
      // thread has seen 100 calls and unregisters.
      for (int step = 0; step < 20000; ++step) SetWindowOpacity(id, step % 256);
    });
  }
  while (calls.load() < 100) std::this_thread::yield();
  UnregisterOpacityTarget(id);
  // Set only after UnregisterOpacityTarget has returned, so a callback that reads true here ran
  // too late.
  unregistered = true;
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(late_calls.load(), 0);
}

}  // namespace
}  // namespace shudu
