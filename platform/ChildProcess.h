#pragma once
// One child process started from a command line (through Spawn: no shell),
// standard output and standard error on one pipe (or on /dev/null).
#include <sys/types.h>

#include <string>

#include "platform/StopRegistry.h"

namespace tl {

// How a finished child ended.
struct ExitStatus {
  bool exited = false;    // ended by exit(); code is valid
  int code = 0;           // exit code
  bool signaled = false;  // killed by a signal
  int signal = 0;
};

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
  // process group and tied to this process by a lifeline (Lifeline.h), so a
  // child of ours ends its tools when this process dies. With captureOutput, standard output and standard error
  // go to one pipe that Read() drains; without, to /dev/null. Returns false
  // and fills *error when it cannot start.
  bool Start(const std::string& commandLine, bool captureOutput, std::string* error, const std::string& workDir = {});

  pid_t Pid() const { return m_pid; }

  // Blocking read of at most maxBytes from the pipe; 0 at end of output
  // (the child and every other holder of the write end are gone), -1 on error.
  long Read(char* buffer, unsigned long maxBytes);

  // Waits at most timeoutMs for the pipe to have something for Read (bytes
  // or its end); false when the time ran out first.
  bool WaitForOutput(int timeoutMs);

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
