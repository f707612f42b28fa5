#pragma once
// Room for one worker thread at a time (a batch's worker, a rip, a probe): a start while one runs is refused.
// The thread is joinable, never detached: Wait() joins it, and so does the
// next start or the slot's end, so no worker outlives what it uses.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace tl {

class CWorkerSlot {
 public:
  CWorkerSlot() = default;
  CWorkerSlot(const CWorkerSlot&) = delete;
  CWorkerSlot& operator=(const CWorkerSlot&) = delete;
  ~CWorkerSlot();

  // Runs work on a new thread unless one runs; returns whether it started.
  // Called from the thread that owns the dialog.
  bool TryStart(std::function<bool()> work);
  bool IsRunning() const { return m_bRunning.load(); }
  // Waits until no worker runs and its thread has ended; returns what the
  // last one reported. Any thread but the worker's own.
  bool Wait();
  // What the last worker reported, without waiting: read once IsRunning()
  // says false.
  bool LastOk() const { return m_bLastOk.load(); }

 private:
  void JoinEnded();

  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bLastOk{true};
  std::mutex m_threadMutex;  // guards m_thread
  std::thread m_thread;
};

}  // namespace tl
