/*
 * Runs one child process and collects its output and its end. The expected order is Start, Read
 * until it returns 0, WaitForEnd, then Reap; the pid, the pipe's read end and the reaped flag
 * carry the state between these calls. An object destroyed before Reap kills the child and
 * collects it itself.
 */
#include "platform/ChildProcess.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "platform/ProgramLookup.h"
#include "platform/Spawn.h"

namespace tl {
std::string FindProgram(const std::string& name, const std::string& workDir) {
  // The tools live in the application folder, which need not be the folder
  // they run in (a command-line run works in a private folder). Windows, too,
  // looks beside the program before the current folder.
  if (!g_strAppDir.empty() && name.find('/') == std::string::npos) {
    const std::string beside = AppProgram(name);
    if (!LookUpProgram(beside, LookupRule::PathOnly).empty()) return beside;
  }
  // The child's own folder plays the part of the current directory.
  if (workDir.empty()) return LookUpProgram(name, LookupRule::FolderThenPath);
  // A relative path is meant from the child's folder, not ours: "bin/x" with workDir "/w" is
  // looked up as "/w/bin/x".
  if (name.find('/') != std::string::npos && name.front() != '/')
    return LookUpProgram(workDir + "/" + name, LookupRule::PathOnly);
  return LookUpProgram(name, LookupRule::FolderThenPath, workDir);
}

ChildProcess::~ChildProcess() {
  if (m_readFd >= 0) close(m_readFd);
  if (!m_reaped && m_pid > 0) {
    // The negative pid signals the whole process group, so helpers the child started in that group
    // end too. The child is not reaped yet, so its pid cannot have passed to another process.
    kill(-m_pid, SIGKILL);
    int status;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

bool ChildProcess::Start(const std::string& commandLine, bool captureOutput, std::string* error,
                         const std::string& workDir) {
  std::vector<std::string> args = SplitCommandLine(commandLine);
  if (args.empty()) {
    if (error) *error = "empty command line";
    return false;
  }
  const std::string program = FindProgram(args[0], workDir);
  if (program.empty()) {
    if (error) *error = "cannot start " + args[0] + ": program not found";
    return false;
  }

  int fds[2] = {-1, -1};
  // Close-on-exec keeps other programs started meanwhile from inheriting the write end, which
  // would hold back the end of output.
  if (captureOutput && pipe2(fds, O_CLOEXEC) != 0) {
    if (error) *error = std::string("cannot create pipe: ") + strerror(errno);
    return false;
  }
  const int output = captureOutput ? fds[1] : kSpawnNullOutput;
  const SpawnRequest request{.program = program,
                             .argv = args,
                             .workDir = workDir,
                             .descriptors = {{0, kSpawnNullInput}, {1, output}, {2, output}},
                             .lifeline = true};
  pid_t pid = 0;
  const int rc = Spawn(request, &pid);
  // Closed before rc is looked at, so success and failure both drop our copy; while we held it,
  // Read would never return 0.
  if (captureOutput) close(fds[1]);  // only the child holds the write end now
  if (rc != 0) {
    if (captureOutput) close(fds[0]);
    if (error) *error = "cannot start " + args[0] + ": " + strerror(rc);
    return false;
  }
  m_pid = pid;
  m_readFd = captureOutput ? fds[0] : -1;
  m_reaped = false;
  return true;
}

bool ChildProcess::WaitForOutput(int timeoutMs) {
  if (m_readFd < 0) return true;
  pollfd fd{m_readFd, POLLIN, 0};
  for (;;) {
    const int n = poll(&fd, 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    // Only a timeout gives 0 and so false.
    return n != 0;  // readable, hung up or failed: a Read will tell
  }
}

long ChildProcess::Read(char* buffer, unsigned long maxBytes) {
  if (m_readFd < 0) return 0;
  for (;;) {
    const ssize_t n = read(m_readFd, buffer, maxBytes);
    if (n < 0 && errno == EINTR) continue;
    return static_cast<long>(n);
  }
}

ExitStatus ChildProcess::WaitForEnd() {
  ExitStatus status;
  if (m_pid <= 0 || m_reaped) return status;
  siginfo_t info;
  memset(&info, 0, sizeof info);
  // WNOWAIT leaves the child waitable, so Reap still has something to collect. A failure other
  // than EINTR returns the default status, neither exited nor signaled.
  while (waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT) != 0) {
    if (errno != EINTR) return status;
  }
  if (info.si_code == CLD_EXITED) {
    status.exited = true;
    // si_status is read according to si_code: exit(3) gives code 3, while a child ended by SIGKILL
    // takes the other branch and gives signal 9.
    status.code = info.si_status;
  } else {
    status.signaled = true;
    status.signal = info.si_status;
  }
  return status;
}

void ChildProcess::Reap() {
  if (m_pid > 0 && !m_reaped) {
    int status;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // From here the pid may be reused, and this flag keeps the destructor from signalling it. A
    // second Reap does nothing.
    m_reaped = true;
  }
  if (m_readFd >= 0) {
    close(m_readFd);
    m_readFd = -1;
  }
}

}  // namespace tl
