/*
 * Runs one job at a time on a detached thread; m_bRunning both admits the worker and is what Wait
 * sleeps on.
 */
#include "dvd/DvdWorkerSlot.h"

#include <system_error>
#include <thread>

bool CDvdWorkerSlot::TryStart(std::function<bool()> work) {
  bool idle = false;
  if (!m_bRunning.compare_exchange_strong(idle, true)) return false;
  try {
    std::thread([this](std::function<bool()> job) {
      const bool ok = job();
      job = nullptr;  // its copies go before anyone is told the worker ended
      // Stored before m_bRunning falls, so that a woken Wait reads this job's result.
      m_bLastOk = ok;
      m_bRunning = false;
      m_bRunning.notify_all();
    }, std::move(work)).detach();
  } catch (const std::system_error&) {
    m_bRunning = false;
    m_bRunning.notify_all();
    return false;
  }
  return true;
}

bool CDvdWorkerSlot::Wait() {
  m_bRunning.wait(true);
  return m_bLastOk.load();
}
