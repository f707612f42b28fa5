#include "dvd/DvdRunSlot.h"

#include <utility>

bool CDvdRunSlot::TryStart(tl::ILogWindow* log, std::function<bool(DvdRunContext&)> work) {
  auto run = std::make_shared<DvdRunContext>(log);
  // Held until the run is listed, so that a stop from another thread finds
  // it as soon as it may run a tool; the worker's own end waits here too.
  std::lock_guard<std::mutex> lock(m_mutex);
  const bool started = m_slot.TryStart([this, run, work = std::move(work)] {
    const bool ok = work(*run);
    Forget(run.get());
    return ok;
  });
  if (started) m_running = std::move(run);
  return started;
}

void CDvdRunSlot::Forget(const DvdRunContext* run) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_running.get() == run) m_running.reset();
}

bool CDvdRunSlot::StopRunning() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_running) return false;
  tl::CStopRegistry::Stop(m_running->tool);
  return true;
}

pid_t CDvdRunSlot::RunningTool() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_running ? m_running->tool.load() : 0;
}
