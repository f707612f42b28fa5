#pragma once
// One child process started from a command line (through Spawn: no shell),
// standard output and standard error on one pipe (or on /dev/null).
#include <sys/types.h>

#include <atomic>
#include <string>

namespace tl {

// How a finished child ended.
struct ExitStatus {
  bool exited = false;    // ended by exit(); code is valid
  int code = 0;           // exit code
  bool signaled = false;  // killed by a signal
  int signal = 0;
};

// A process handle that two threads share: the running child's pid, or 0.
// The runner empties it before reaping the child, so a terminate through it
// never reaches a reused pid; while a terminate is under way it holds
// kTerminating, and the runner waits for that to pass before it reaps.
// Between a run's start and the publication of its pid the handle holds
// kStarting; a terminate that arrives then leaves kCancelPending, and the
// runner kills the child the moment it would have published it. A stop
// (StopHandle) stays in the handle as kStopped: every later run through it
// is refused until ClearStop.
using ProcessHandle = std::atomic<pid_t>;
inline constexpr pid_t kTerminating = -1;
inline constexpr pid_t kStarting = -2;
inline constexpr pid_t kCancelPending = -3;
inline constexpr pid_t kStopped = -4;

// The runner's side, in order: ArmHandle before the child starts (false:
// the handle is stopped, do not start); then PublishPid once it runs (false:
// a cancel or stop came first and the child has been killed, the run is
// cancelled) or DisarmHandle when it could not start; ReleaseHandle before
// the child is reaped.
bool ArmHandle(ProcessHandle& handle);
bool PublishPid(ProcessHandle& handle, pid_t pid);
void DisarmHandle(ProcessHandle& handle);

// Empties the handle that holds pid before the child is reaped. Returns
// false when a terminate took the process away (the run was cancelled).
bool ReleaseHandle(ProcessHandle& handle, pid_t pid);

// Terminates the process held in handle, if any, and empties the handle; a
// run that is starting is cancelled as soon as its child exists. Returns
// true when a run was hit. Safe to call from any thread.
bool TerminateHandle(ProcessHandle& handle);

// Like TerminateHandle, and the handle then refuses every later run until
// ClearStop. Returns true when a run was hit. Safe to call from any thread.
bool StopHandle(ProcessHandle& handle);
void ClearStop(ProcessHandle& handle);

// Kills a child's whole process group (it leads its own) and the child.
void KillProcessGroup(pid_t pid);

// Finds the program named by the first word of a command line the way
// Windows does: in the application folder (g_strAppDir) first, then in the
// current directory, then on PATH. The current directory is the one the
// program will run in: workDir, or ours when that is empty. Returns an
// empty text when there is none.
std::string FindProgram(const std::string& name, const std::string& workDir = {});

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();  // closes the pipe; reaps a child that was never waited for

  // Splits commandLine, resolves its program and starts it in workDir (our
  // current directory when empty) with no standard input, leading its own
  // process group. With captureOutput, standard output and standard error
  // go to one pipe that Read() drains; without, to /dev/null. Returns false
  // and fills *error when it cannot start.
  bool Start(const std::string& commandLine, bool captureOutput, std::string* error, const std::string& workDir = {});

  pid_t Pid() const { return m_pid; }

  // Blocking read of at most maxBytes from the pipe; 0 at end of output
  // (the child and every other holder of the write end are gone), -1 on error.
  long Read(char* buffer, unsigned long maxBytes);

  // Waits for the child to end without reaping it (waitid with WNOWAIT), so
  // its pid stays reserved until Reap(). Returns how it ended.
  ExitStatus WaitForEnd();

  // Reaps the ended child and closes the pipe.
  void Reap();

 private:
  pid_t m_pid = 0;
  int m_readFd = -1;
  bool m_reaped = true;
};

}  // namespace tl
