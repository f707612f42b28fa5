/*
 * Tracks running child processes so that a stop from any thread reaches them, including those just
 * being started. A runner calls BeginStart, starts the child, then calls Register, or AbandonStart
 * if the start failed, and Unregister before it reaps. Cancel ends the present runs, Stop also
 * refuses new ones until Allow, and StopEverything does so for good. One mutex guards the list and
 * the state inside each handle, which is what closes the gap between starting a child and knowing
 * its pid.
 */
#include "platform/StopRegistry.h"

#include <signal.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace tl {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<ProcessHandle*> handles;  // every handle that exists
  // Stays true once set, so later handles start out stopped and Allow has no effect.
  bool stoppedEverything = false;
  std::vector<std::function<void()>> hooksBefore, hooksAfter;
};

// Never destroyed: global handles unlist themselves at the program's end,
// in whatever order the statics go.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

// Under the lock, so the pid is still ours: the runner unregisters (under
// the same lock) before it reaps.
void End(pid_t pid, StopBy how) {
  if (how == StopBy::KillGroup)
    KillProcessGroup(pid);
  else if (pid > 0)
    kill(pid, SIGTERM);
}

}  // namespace

void KillProcessGroup(pid_t pid) {
  // Needed because kill(0) would signal our own group and kill(-1) every process we may signal.
  if (pid <= 0) return;
  // The child leads its own process group, so helpers it started go too.
  kill(-pid, SIGKILL);
  // Reaches the child even when no group with its pid exists and the call above fails.
  kill(pid, SIGKILL);
}

ProcessHandle::ProcessHandle(pid_t planted, StopBy how) : m_how(how) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  if (planted > 0) m_pids.push_back(planted);
  m_stopped = registry.stoppedEverything;
  registry.handles.push_back(this);
}

ProcessHandle::~ProcessHandle() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  std::erase(registry.handles, this);
}

// Gives the first listed pid only, or 0 when nothing runs.
pid_t ProcessHandle::load() const {
  std::lock_guard<std::mutex> lock(TheRegistry().mutex);
  return m_pids.empty() ? 0 : m_pids.front();
}

// Replaces the whole list without signalling the processes that were on it.
ProcessHandle& ProcessHandle::operator=(pid_t pid) {
  std::lock_guard<std::mutex> lock(TheRegistry().mutex);
  m_pids.clear();
  if (pid > 0) m_pids.push_back(pid);
  return *this;
}

bool ProcessHandle::Stopped() const {
  std::lock_guard<std::mutex> lock(TheRegistry().mutex);
  return m_stopped;
}

// Counts a start whose pid is not known yet, so that a cancel arriving meanwhile can be
// remembered. Each true result must be followed by one Register or AbandonStart, or the count
// stays too high.
bool CStopRegistry::BeginStart(ProcessHandle& handle) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  if (handle.m_stopped || registry.stoppedEverything) return false;
  ++handle.m_starting;
  return true;
}

bool CStopRegistry::Register(ProcessHandle& handle, pid_t pid) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  --handle.m_starting;
  // The stop came while the child was being started, so it is signalled now and not listed; false
  // tells the caller so.
  if (handle.m_stopped || handle.m_cancelPending || registry.stoppedEverything) {
    End(pid, handle.m_how);
    // A one-off cancel is used up by the start it hit; a stop stays.
    handle.m_cancelPending = false;
    return false;
  }
  handle.m_pids.push_back(pid);
  return true;
}

void CStopRegistry::AbandonStart(ProcessHandle& handle) {
  std::lock_guard<std::mutex> lock(TheRegistry().mutex);
  --handle.m_starting;
  // While another start is under way, the pending cancel is kept for it.
  if (handle.m_starting == 0) handle.m_cancelPending = false;
}

bool CStopRegistry::Unregister(ProcessHandle& handle, pid_t pid) {
  std::lock_guard<std::mutex> lock(TheRegistry().mutex);
  // False when the pid is no longer listed, as after a cancel or stop that already signalled it.
  return std::erase(handle.m_pids, pid) > 0;
}

pid_t CStopRegistry::RunUnlessStopped(ProcessHandle& handle, const std::function<pid_t()>& start) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  if (handle.m_stopped || registry.stoppedEverything) return 0;
  // Runs with the mutex held, so no stop can slip in before the pid is listed; start must not call
  // back into the registry, or it would deadlock.
  const pid_t pid = start();
  if (pid > 0) handle.m_pids.push_back(pid);
  return pid;
}

// Under the lock. Ends what runs; a start under way is ended when it
// registers. Returns true when a run was hit.
bool CStopRegistry::EndRuns(ProcessHandle& handle) {
  const bool hit = !handle.m_pids.empty() || handle.m_starting > 0;
  for (const pid_t pid : handle.m_pids) End(pid, handle.m_how);
  // Clearing the list keeps a second cancel from signalling the same pids again and makes their
  // Unregister return false.
  handle.m_pids.clear();
  if (handle.m_starting > 0) handle.m_cancelPending = true;
  return hit;
}

bool CStopRegistry::Cancel(ProcessHandle& handle) {
  std::lock_guard<std::mutex> lock(TheRegistry().mutex);
  return EndRuns(handle);
}

bool CStopRegistry::Stop(ProcessHandle& handle) {
  std::lock_guard<std::mutex> lock(TheRegistry().mutex);
  // Only the first Stop acts; a repeat returns false until Allow has lifted it.
  if (handle.m_stopped) return false;
  handle.m_stopped = true;
  return EndRuns(handle);
}

void CStopRegistry::Allow(ProcessHandle& handle) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  if (!registry.stoppedEverything) handle.m_stopped = false;
}

bool CStopRegistry::StopEverything() {
  Registry& registry = TheRegistry();
  std::vector<std::function<void()>> before, after;
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (registry.stoppedEverything) return false;
    // Set before the hooks run, so no new start gets through while they work.
    registry.stoppedEverything = true;
    // The hooks are moved out and called without the lock, so they may use the registry
    // themselves.
    before = std::move(registry.hooksBefore);
    after = std::move(registry.hooksAfter);
  }
  for (const auto& hook : before) hook();
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (ProcessHandle* handle : registry.handles) {
      handle->m_stopped = true;
      EndRuns(*handle);
    }
  }
  for (const auto& hook : after) hook();
  return true;
}

bool CStopRegistry::StoppedEverything() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  return registry.stoppedEverything;
}

void CStopRegistry::OnStopEverything(HookTime when, std::function<void()> hook) {
  Registry& registry = TheRegistry();
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (!registry.stoppedEverything) {
      (when == HookTime::BeforeEnding ? registry.hooksBefore : registry.hooksAfter).push_back(std::move(hook));
      return;
    }
  }
  // Everything was already stopped, so the hook runs at once on the calling thread, whichever time
  // it asked for.
  hook();
}

}  // namespace tl
