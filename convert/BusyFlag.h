#pragma once
// The hand-over between the conversion worker and its jobs through g_bBusy:
// the worker claims the flag for a file, the file's last tool run clears it.
// The worker sleeps on a condition variable that a clear wakes at once; it
// also looks on its own every 500 ms, so a clear that nobody announced (the
// tool runner's own) is still seen in time.
#include <chrono>

inline constexpr std::chrono::milliseconds kBusyLookInterval{500};

// Waits until g_bBusy is clear, then sets it. Called from the worker thread.
void ClaimBusyFlag();

// Wakes a worker that waits in ClaimBusyFlag. Called after g_bBusy has been
// cleared (RunCodec clears it at the end of a file's last run).
void NotifyBusyCleared();

// Clears g_bBusy and wakes the worker: for jobs that finished their last run
// with RunCodecKeepBusy, and for Start.
void ClearBusyFlag();
