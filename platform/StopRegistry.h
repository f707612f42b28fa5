#pragma once
// Every way the program stops what it runs, in one place.
//
// A job runs its processes through a ProcessHandle (the converter's tool, its
// helper, the DVD probe, the DVD tool, a parallel batch's children): it
// registers each process it starts there and unregisters it before reaping
// it. A stop request goes through the registry:
//   - Cancel(handle): the run under way only (the converter's Close);
//   - Stop(handle): the run under way and every later one, until Allow;
//   - StopEverything(): every handle at once and, from then on, no new start
//     (a signal in the command-line front end).
// The registry guarantees, for each handle:
//   - a stop that lands before a start prevents that start (BeginStart or
//     RunUnlessStopped refuses; a process that was already being spawned is
//     ended the moment it registers);
//   - a stop after a start ends the process: its whole process group is
//     killed (a tool), or it is sent SIGTERM (a child that stops its own
//     tool and cleans up, StopBy::Terminate);
//   - a stop after the end is a no-op: the process left the registry before
//     it was reaped, so its pid is never signalled once it may be reused.
// All state sits behind one mutex, so every call is safe from any thread,
// the signal watcher's included (signals are taken by sigtimedwait on a
// thread, never in a handler: nothing here is async-signal-safe).
#include <sys/types.h>

#include <functional>
#include <vector>

namespace tl {

// How a stop ends a registered process.
enum class StopBy {
  KillGroup,  // SIGKILL to its process group (it leads its own) and to it
  Terminate,  // SIGTERM to it alone; it ends its own work as a stopped run
};

// A place where a job's processes run; the state is the registry's.
class ProcessHandle {
 public:
  explicit ProcessHandle(pid_t planted = 0, StopBy how = StopBy::KillGroup);
  ~ProcessHandle();
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;

  // The first registered process, or 0.
  pid_t load() const;
  operator pid_t() const { return load(); }
  // Registers a process started elsewhere (0 empties the handle).
  ProcessHandle& operator=(pid_t pid);
  // Whether a Stop (or StopEverything) holds the handle.
  bool Stopped() const;

 private:
  friend class CStopRegistry;
  const StopBy m_how;
  // Guarded by the registry's mutex:
  std::vector<pid_t> m_pids;     // registered, not yet unregistered
  int m_starting = 0;            // BeginStart calls not yet registered or abandoned
  bool m_cancelPending = false;  // a Cancel hit a start under way
  bool m_stopped = false;        // until Allow
};

class CStopRegistry {
 public:
  // The runner's side, in order: BeginStart before spawning (false: stopped,
  // start nothing); then Register once it runs (false: a stop or cancel came
  // meanwhile and the process has been ended) or AbandonStart when it could
  // not start; Unregister before reaping (false: a stop or cancel ended it).
  static bool BeginStart(ProcessHandle& handle);
  static bool Register(ProcessHandle& handle, pid_t pid);
  static void AbandonStart(ProcessHandle& handle);
  static bool Unregister(ProcessHandle& handle, pid_t pid);

  // Runs start (which returns the started pid, or 0) unless the handle is
  // stopped, and registers its process in the same step. Returns the pid, or 0.
  static pid_t RunUnlessStopped(ProcessHandle& handle, const std::function<pid_t()>& start);

  // The run under way only; a start under way is ended as soon as its
  // process registers. Returns true when a run was hit.
  static bool Cancel(ProcessHandle& handle);
  // Like Cancel, and every later start is refused until Allow. Returns true
  // when a run was hit.
  static bool Stop(ProcessHandle& handle);
  // Lifts Stop, unless StopEverything came.
  static void Allow(ProcessHandle& handle);

  // Stops every handle for good (Allow no longer lifts it) and runs the
  // hooks added with OnStopEverything, first the ones marked before (which
  // run before any process is ended), then the others. The first call
  // returns true; a later one does nothing and returns false.
  static bool StopEverything();
  static bool StoppedEverything();
  enum class HookTime { BeforeEnding, AfterEnding };
  // A hook runs on the thread that calls StopEverything, without the lock;
  // one added after StopEverything runs at once.
  static void OnStopEverything(HookTime when, std::function<void()> hook);

 private:
  static bool EndRuns(ProcessHandle& handle);
};

// Kills a child's whole process group (it leads its own) and the child.
void KillProcessGroup(pid_t pid);

}  // namespace tl
