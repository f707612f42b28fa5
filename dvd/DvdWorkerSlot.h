#pragma once
// Room for one worker thread at a time: a start while one runs is refused.
// The thread is detached (a tool still running at program end is left to
// itself); Wait() lets the command-line front end and tests join it.
#include <atomic>
#include <functional>

class CDvdWorkerSlot {
 public:
  // Runs work on a new thread unless one runs; returns whether it started.
  // Called from the thread that owns the dialog.
  bool TryStart(std::function<bool()> work);
  bool IsRunning() const { return m_bRunning.load(); }
  // Waits until no worker runs; returns what the last one reported.
  bool Wait();

 private:
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bLastOk{true};
};
