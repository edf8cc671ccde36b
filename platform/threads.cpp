// Detached worker threads and sleeping, on the standard library.
#include "platform/threads.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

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
