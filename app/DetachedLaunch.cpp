#include "app/DetachedLaunch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "app/BrowserLauncher.h"
#include "platform/ProgramLookup.h"

extern char** environ;

namespace tl {
namespace {

// Runs in the grandchild after fork(): only async-signal-safe calls, since
// the parent may have other threads. Reports a failed exec through the pipe.
[[noreturn]] void ExecGrandchild(const char* program, char* const* argv, int reportFd) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction dflt {};
  dflt.sa_handler = SIG_DFL;
  for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD}) sigaction(sig, &dflt, nullptr);
  setsid();
  const int devNull = open("/dev/null", O_RDONLY);
  if (devNull >= 0) {
    dup2(devNull, 0);
    if (devNull != 0) close(devNull);
  }
  execve(program, argv, environ);
  const int error = errno;
  ssize_t ignored = write(reportFd, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

int LaunchDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return kErrorFileNotFound;
  const std::string program = LookUpProgram(argv[0], LookupRule::PathOnly);
  if (program.empty()) return kErrorFileNotFound;

  // Everything the children need is made before fork().
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return kErrorFileNotFound;

  // A double fork: the middle child ends at once and is reaped here, so the
  // program becomes the init process's child and is never left a zombie.
  const pid_t middle = fork();
  if (middle < 0) {
    close(report[0]);
    close(report[1]);
    return kErrorFileNotFound;
  }
  if (middle == 0) {
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) ExecGrandchild(program.c_str(), args.data(), report[1]);
    _exit(grandchild < 0 ? 1 : 0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  // End of file without data: the exec succeeded (the pipe closed on exec).
  int execError = 0;
  ssize_t got;
  while ((got = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  const bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return (forked && got == 0) ? kLaunchStarted : kErrorFileNotFound;
}

}  // namespace tl
