#include "platform/WorkerSlot.h"

#include <system_error>
#include <utility>

namespace tl {

CWorkerSlot::~CWorkerSlot() { Wait(); }

bool CWorkerSlot::TryStart(std::function<bool()> work) {
  bool idle = false;
  if (!m_bRunning.compare_exchange_strong(idle, true)) return false;
  JoinEnded();
  try {
    // Held while the thread starts, so that a Wait that sees the worker end
    // finds its thread here to join.
    std::lock_guard<std::mutex> lock(m_threadMutex);
    m_thread = std::thread(
        [this](std::function<bool()> job) {
          const bool ok = job();
          job = nullptr;  // its copies go before anyone is told the worker ended
          m_bLastOk = ok;
          m_bRunning = false;
          m_bRunning.notify_all();
        },
        std::move(work));
  } catch (const std::system_error&) {
    m_bRunning = false;
    m_bRunning.notify_all();
    return false;
  }
  return true;
}

bool CWorkerSlot::Wait() {
  m_bRunning.wait(true);
  JoinEnded();
  return m_bLastOk.load();
}

// The thread is taken out under the lock so that only one caller joins it.
void CWorkerSlot::JoinEnded() {
  std::thread ended;
  {
    std::lock_guard<std::mutex> lock(m_threadMutex);
    ended = std::move(m_thread);
  }
  if (ended.joinable()) ended.join();
}

}  // namespace tl
