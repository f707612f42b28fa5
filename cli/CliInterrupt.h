#pragma once
// Ctrl-C, SIGTERM, SIGHUP and SIGPIPE for a command-line run. The tools run
// in process groups of their own, so a terminal's Ctrl-C never reaches them:
// the program itself must stop them and clean up before it ends. The
// signals are blocked in every thread and taken on a watcher thread with
// sigtimedwait, so nothing runs in a signal handler. A signal that was
// ignored when the program started (nohup, a shell's `&` without job
// control) is left out: it stays ignored, for this program and its tools.
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/StopRegistry.h"

namespace tl {

// The exit code of a run ended by signal: 130 for SIGINT, 143 for SIGTERM,
// 129 for SIGHUP, 141 for SIGPIPE, as a shell reports a process killed by it.
inline int InterruptExitCode(int signal) { return 128 + signal; }

// Blocks the signals in the calling thread (and so in every thread it
// starts later). CCliInterrupt does this too; call it earlier to cover what
// comes before the watcher, such as making the working folder.
void BlockStopSignals();

// The end of a run that a signal stopped, once its work has ended: removes
// the temporaries the stop cut short (see OutputLedger.h), says so on standard
// error, and returns InterruptExitCode(signal).
int EndInterruptedRun(int signal);

// After the clean-up of a run that signal stopped: ends the program by that
// same signal (its default action restored, then raised), so that a calling
// shell sees the program killed by it and stops a loop around it. Standard
// streams are flushed first. Does not return.
[[noreturn]] void DieBySignal(int signal);

// After a write to stream: when the write failed because the reader of the
// pipe has gone (EPIPE; SIGPIPE itself is blocked, and stays pending on the
// writing thread where the watcher cannot take it), sends this process a
// SIGPIPE that the watcher takes, so a closed standard output stops the run
// as Ctrl-C does. Where SIGPIPE was ignored at start, nothing happens.
void StopIfReaderGone(std::FILE* stream);

class CCliInterrupt {
 public:
  // Blocks the signals and starts the watcher. Construct on the main thread
  // before any other thread starts: threads inherit the blocked set, so the
  // signals reach the watcher alone. onIdle runs on the watcher thread for a
  // signal that comes while no stoppable work is registered; it must end
  // the program (the main thread may be stuck in a system call).
  explicit CCliInterrupt(std::function<void(int signal)> onIdle);
  ~CCliInterrupt() { Finish(); }
  CCliInterrupt(const CCliInterrupt&) = delete;
  CCliInterrupt& operator=(const CCliInterrupt&) = delete;

  // Runs start unless a signal has already come; from then on the first
  // signal stops everything through CStopRegistry::StopEverything (on the
  // watcher thread) instead of calling onIdle; what a job must do besides
  // ending its processes it adds there with OnStopEverything. Returns start's
  // result, or false without calling it when interrupted first.
  bool StartStoppable(const std::function<bool()>& start);

  // The first signal taken, or 0.
  int Signal() const { return m_signal.load(); }

  // Ends the watcher; returns Signal(). Signals that come later stay blocked
  // and pending until the program ends. Called from the main thread.
  int Finish();

 private:
  void Watch();
  void Take(int signal);

  std::function<void(int)> m_onIdle;
  std::mutex m_mutex;
  bool m_stoppable = false;  // guarded by m_mutex
  std::atomic<int> m_signal{0};
  std::atomic<bool> m_quit{false};
  std::thread m_watcher;
};

}  // namespace tl
