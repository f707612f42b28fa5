#pragma once
// A program run that a test does not wait for (to signal it mid-work), and
// the process tree below it read from /proc. Header-only, for e2e tests.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace tl::test {

// Started at construction with cwd as its directory and extraEnv
// ("NAME=value") over the environment; standard output and standard error
// go to logPath. Killed and reaped at destruction unless waited for.
class BackgroundRun {
 public:
  BackgroundRun(const std::vector<std::string>& argv, const std::string& cwd, const std::vector<std::string>& extraEnv,
                const std::string& logPath)
      : m_logPath(logPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool overridden = false;
      for (const std::string& extra : extraEnv) overridden |= entry.rfind(extra.substr(0, extra.find('=') + 1), 0) == 0;
      if (!overridden) env.push_back(entry);
    }
    std::vector<std::string> args = argv;
    std::vector<char*> envp, argp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    for (auto& s : args) argp.push_back(s.data());
    argp.push_back(nullptr);
    if (posix_spawnp(&m_pid, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~BackgroundRun() {
    if (m_pid > 0 && !m_waited) {
      kill(m_pid, SIGKILL);
      Wait();
    }
  }
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;

  pid_t Pid() const { return m_pid; }
  // The exit code, or 1000 + signal when a signal ended it.
  int Wait() {
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_waited = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  }
  std::string Output() const { return ReadFile(m_logPath); }

 private:
  std::string m_logPath;
  pid_t m_pid = -1;
  bool m_waited = false;
};

// The children of a process (every thread's list).
inline std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::vector<pid_t> children;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "children");
    pid_t child;
    while (in >> child) children.push_back(child);
  }
  return children;
}

inline std::string CommandLineOf(pid_t pid) {
  std::string text = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

// Every process below root whose command line holds marker.
inline std::vector<pid_t> DescendantsRunning(pid_t root, const std::string& marker) {
  std::vector<pid_t> found;
  std::vector<pid_t> pending = ChildrenOf(root);
  while (!pending.empty()) {
    const pid_t pid = pending.back();
    pending.pop_back();
    if (CommandLineOf(pid).find(marker) != std::string::npos) found.push_back(pid);
    for (pid_t child : ChildrenOf(pid)) pending.push_back(child);
  }
  return found;
}

inline bool WaitUntil(const std::function<bool()>& condition, int ms = 20000) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// pid is gone and so is every process of group (when group > 0).
inline bool ProcessGone(pid_t pid, pid_t group = 0) {
  const bool gone = kill(pid, 0) != 0 && errno == ESRCH;
  return gone && (group <= 0 || (kill(-group, 0) != 0 && errno == ESRCH));
}

}  // namespace tl::test
