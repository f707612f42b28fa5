#include "convert/BusyFlag.h"

#include <condition_variable>
#include <mutex>

#include "convert/ToolRunner.h"

namespace {
std::mutex g_busyMutex;
std::condition_variable g_busyCleared;
}  // namespace

void ClaimBusyFlag() {
  std::unique_lock<std::mutex> lock(g_busyMutex);
  for (;;) {
    bool expected = false;
    if (g_bBusy.compare_exchange_strong(expected, true)) return;
    // A notify takes the mutex, so it cannot fall between this look and the
    // wait; the time-out covers clears that were never announced.
    g_busyCleared.wait_for(lock, kBusyLookInterval);
  }
}

void NotifyBusyCleared() {
  std::lock_guard<std::mutex> lock(g_busyMutex);
  g_busyCleared.notify_all();
}

void ClearBusyFlag() {
  g_bBusy = false;
  NotifyBusyCleared();
}
