#include "platform/Lifeline.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

namespace tl {
namespace {

// The descriptor the variable names, when it is a pipe; else -1.
int LifelineFromEnvironment() {
  const char* value = std::getenv(kLifelineVariable);
  if (!value || !*value) return -1;
  char* end = nullptr;
  const long fd = std::strtol(value, &end, 10);
  unsetenv(kLifelineVariable);
  struct stat st;
  if (*end != '\0' || fd < 3 || fd > 1 << 20 || fstat(static_cast<int>(fd), &st) != 0 || !S_ISFIFO(st.st_mode))
    return -1;
  return static_cast<int>(fd);
}

// Runs on the watching thread: nothing is ever written, so the pipe becomes
// ready only when its write end has gone with the program.
void WatchLifeline(int fd) {
  pollfd watched{fd, POLLIN, 0};
  int n;
  while ((n = poll(&watched, 1, -1)) < 0 && errno == EINTR) {
  }
  if (n <= 0) return;  // cannot be watched: the process goes on untied
  kill(0, SIGKILL);
  _exit(128 + SIGKILL);  // not reached: the group's kill takes this process too
}

}  // namespace

int LifelineReadEnd() {
  static const int readEnd = [] {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    // The write end stays open, unused, for as long as this process lives.
    return ends[0];
  }();
  return readEnd;
}

bool DieWithParent() {
  const int fd = LifelineFromEnvironment();
  if (fd < 0) return false;
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  // The kill goes to this process's group: it must be ours alone.
  if (getpgrp() != getpid()) setpgid(0, 0);
  std::thread(WatchLifeline, fd).detach();
  return true;
}

}  // namespace tl
