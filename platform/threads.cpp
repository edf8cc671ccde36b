// Detached worker threads and sleeping, on the standard library; the usable processors from
// the system's affinity calls.
#include "platform/threads.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

namespace shudu {

namespace {

std::atomic<int> g_starts_left{-1};  // negative: no limit

// Takes one start from the limit; false once it is used up.
bool StartAllowed() {
  int left = g_starts_left.load();
  while (left >= 0) {
    if (left == 0) return false;
    if (g_starts_left.compare_exchange_weak(left, left - 1)) return true;
  }
  return true;
}

}  // namespace

bool StartThread(void (*function)(void* context), void* context) {
  if (!StartAllowed()) return false;
  try {
    std::thread(function, context).detach();
    return true;
  } catch (const std::system_error&) {
    return false;  // no thread left in the system, or no memory for its stack
  }
}

void LimitThreadStarts(int count) { g_starts_left.store(count < 0 ? -1 : count); }

void SleepMilliseconds(int count) {
  std::this_thread::sleep_for(std::chrono::milliseconds(std::max(count, 0)));
}

int UsableProcessors() {
#if defined(_WIN32)
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return std::max(1, __builtin_popcountll(static_cast<unsigned long long>(process)));
  }
#elif defined(__linux__)
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) return std::max(1, CPU_COUNT(&cpus));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace shudu
