// Detached worker threads and sleeping, on the standard library; the usable processors from
// the system's affinity calls.
#include "platform/threads.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace shudu {

void StartThread(void (*function)(void* context), void* context) {
  try {
    std::thread(function, context).detach();
  } catch (const std::system_error&) {
    // A worker that does not start is left out silently; the caller goes on without it.
  }
}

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
