#include "platform/ChildProcess.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "platform/ProgramLookup.h"

extern char** environ;

namespace tl {
void KillProcessGroup(pid_t pid) {
  if (pid <= 0) return;
  // The child leads its own process group, so helpers it started go too.
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
}

bool TerminateHandle(ProcessHandle& handle) {
  pid_t pid = handle.load();
  for (;;) {
    if (pid > 0) {
      // Mark the handle as being terminated while we kill, so the runner
      // does not reap (and free the pid for reuse) before the kill landed.
      if (!handle.compare_exchange_weak(pid, kTerminating)) continue;
      KillProcessGroup(pid);
      handle.store(0);
      return true;
    }
    if (pid != kStarting) return false;
    if (handle.compare_exchange_weak(pid, kCancelPending)) return true;
  }
}

bool StopHandle(ProcessHandle& handle) {
  pid_t pid = handle.load();
  for (;;) {
    if (pid == kStopped) return false;
    if (pid == kTerminating) {
      std::this_thread::yield();
      pid = handle.load();
      continue;
    }
    if (pid > 0) {
      if (!handle.compare_exchange_weak(pid, kTerminating)) continue;
      KillProcessGroup(pid);
      handle.store(kStopped);
      return true;
    }
    if (handle.compare_exchange_weak(pid, kStopped)) return pid == kStarting || pid == kCancelPending;
  }
}

void ClearStop(ProcessHandle& handle) {
  pid_t stopped = kStopped;
  handle.compare_exchange_strong(stopped, 0);
}

bool ArmHandle(ProcessHandle& handle) {
  pid_t current = handle.load();
  for (;;) {
    if (current == kStopped) return false;
    if (handle.compare_exchange_weak(current, kStarting)) return true;
  }
}

bool PublishPid(ProcessHandle& handle, pid_t pid) {
  pid_t expected = kStarting;
  if (handle.compare_exchange_strong(expected, pid)) return true;
  KillProcessGroup(pid);
  // A one-off cancel is used up; a stop stays.
  expected = kCancelPending;
  handle.compare_exchange_strong(expected, 0);
  return false;
}

void DisarmHandle(ProcessHandle& handle) {
  pid_t current = handle.load();
  while (current == kStarting || current == kCancelPending) {
    if (handle.compare_exchange_weak(current, 0)) return;
  }
}

bool ReleaseHandle(ProcessHandle& handle, pid_t pid) {
  pid_t expected = pid;
  if (handle.compare_exchange_strong(expected, 0)) return true;
  while (handle.load() == kTerminating) std::this_thread::yield();
  return false;
}

std::string FindProgram(const std::string& name) {
  // The tools live in the application folder, which need not be the folder
  // they run in (a command-line run works in a private folder). Windows, too,
  // looks beside the program before the current folder.
  if (!g_strAppDir.empty() && name.find('/') == std::string::npos) {
    const std::string beside = AppProgram(name);
    if (!LookUpProgram(beside, LookupRule::PathOnly).empty()) return beside;
  }
  return LookUpProgram(name, LookupRule::FolderThenPath);
}

ChildProcess::~ChildProcess() {
  if (m_readFd >= 0) close(m_readFd);
  if (!m_reaped && m_pid > 0) {
    kill(-m_pid, SIGKILL);
    int status;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

bool ChildProcess::Start(const std::string& commandLine, bool captureOutput, std::string* error) {
  std::vector<std::string> args = SplitCommandLine(commandLine);
  if (args.empty()) {
    if (error) *error = "empty command line";
    return false;
  }
  const std::string program = FindProgram(args[0]);
  if (program.empty()) {
    if (error) *error = "cannot start " + args[0] + ": program not found";
    return false;
  }

  int fds[2] = {-1, -1};
  if (captureOutput && pipe2(fds, O_CLOEXEC) != 0) {
    if (error) *error = std::string("cannot create pipe: ") + strerror(errno);
    return false;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (captureOutput) {
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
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
  while (waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT) != 0) {
    if (errno != EINTR) return status;
  }
  if (info.si_code == CLD_EXITED) {
    status.exited = true;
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
    m_reaped = true;
  }
  if (m_readFd >= 0) {
    close(m_readFd);
    m_readFd = -1;
  }
}

}  // namespace tl
