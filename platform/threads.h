// Threads and time, as the fade-in and the command-line solver's workers use them.
#pragma once

namespace shudu {

// Starts a detached thread that runs function(context) and returns at once: true when the
// thread started, false when the system had none to give (function then never runs, and the
// context is still the caller's). The context must outlive the thread.
[[nodiscard]] bool StartThread(void (*function)(void* context), void* context);

// For tests of what a caller does when its worker cannot start: from now on only the next
// count calls of StartThread start a thread, and every later one fails. A negative count
// lifts the limit.
void LimitThreadStarts(int count);

// Suspends the calling thread; a negative count counts as 0.
void SleepMilliseconds(int count);

// The processors this process may run on (its affinity where the system tells it), at least 1.
int UsableProcessors();

}  // namespace shudu
