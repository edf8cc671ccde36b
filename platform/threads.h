// Threads and time, as the fade-in and the command-line solver's workers use them.
#pragma once

namespace shudu {

// Starts a detached thread that runs function(context) and returns at once. A thread that cannot
// be started is not reported. The context must outlive the thread.
void StartThread(void (*function)(void* context), void* context);

// Suspends the calling thread; a negative count counts as 0.
void SleepMilliseconds(int count);

// The processors this process may run on (its affinity where the system tells it), at least 1.
int UsableProcessors();

}  // namespace shudu
