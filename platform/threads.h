// Threads and time, as the fade-in uses them.
#pragma once

// Starts a detached thread that runs the routine and returns at once. A thread that cannot be
// started is not reported.
void StartThread(void (*routine)());

// Suspends the calling thread; a negative count counts as 0.
void SleepMilliseconds(int count);
