// Threads and time, as the fade-in uses them.
#pragma once

// Starts a detached thread that runs function(context) and returns at once. A thread that cannot
// be started is not reported. The context must outlive the thread.
void StartThread(void (*function)(void* context), void* context);

// Suspends the calling thread; a negative count counts as 0.
void SleepMilliseconds(int count);
