#pragma once
// Room for one probe or one rip job at a time, together with what the
// running one owns (DvdRunContext), so that a stop reaches its tools from
// the moment it starts to its end. A stop that comes before the run's first
// tool has started keeps that tool from starting.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <mutex>

#include "dvd/DvdRunContext.h"
#include "platform/WorkerSlot.h"

class CDvdRunSlot {
 public:
  CDvdRunSlot() = default;
  CDvdRunSlot(const CDvdRunSlot&) = delete;
  CDvdRunSlot& operator=(const CDvdRunSlot&) = delete;
  // Waits for the run: its worker uses this slot to its end.
  ~CDvdRunSlot() { m_slot.Wait(); }

  // Makes a run that tells log and runs work with it on a thread of its own,
  // unless a run is under way; returns whether it started. Called from the
  // thread that starts the runs.
  bool TryStart(tl::ILogWindow* log, std::function<bool(DvdRunContext&)> work);
  // Any thread: ends the running run's tool and refuses its later tools;
  // returns whether a run was under way.
  bool StopRunning();
  // Any thread: the running run's tool, or 0.
  pid_t RunningTool() const;

  bool IsRunning() const { return m_slot.IsRunning(); }
  bool Wait() { return m_slot.Wait(); }
  bool LastOk() const { return m_slot.LastOk(); }

 private:
  void Forget(const DvdRunContext* run);

  mutable std::mutex m_mutex;                // guards m_running
  std::shared_ptr<DvdRunContext> m_running;  // from the start to the end of the run's work
  tl::CWorkerSlot m_slot;
};
