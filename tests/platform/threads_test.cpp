// A started thread runs its routine on its own, without the starter waiting for it.
#include "platform/threads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace shudu {
namespace {

std::mutex g_mutex;
std::condition_variable g_ran_signal;
bool g_ran = false;
std::thread::id g_runner;
int g_context = 0;
void* g_context_seen = nullptr;

void Routine(void* context) {
  SleepMilliseconds(-5);  // counts as 0: must not hang or throw
  std::lock_guard lock(g_mutex);
  g_ran = true;
  g_context_seen = context;
  g_runner = std::this_thread::get_id();
  g_ran_signal.notify_all();
}

TEST(StartThreadTest, RunsTheRoutineOnAnotherThreadWithItsContext) {
  ASSERT_TRUE(StartThread(Routine, &g_context));
  std::unique_lock lock(g_mutex);
  // The bound only keeps a broken build from hanging; it measures nothing.
  ASSERT_TRUE(g_ran_signal.wait_for(lock, std::chrono::seconds(30), [] { return g_ran; }));
  EXPECT_NE(g_runner, std::this_thread::get_id());
  EXPECT_EQ(g_context_seen, &g_context);
}

}  // namespace
}  // namespace shudu
