// Takes the single-instance lock the way the windowed program's start-up
// does, so tests can run real first and second instances.
//
//   take        a second instance ends here with 0 and prints nothing;
//               otherwise prints "locked" and ends
//   hold        like take, then keeps the lock until killed
//   hold-child  like hold, and first starts a long-running child (as a tool
//               run would), printing "child PID"
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/InstanceLock.h"

extern char** environ;

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "take";
  tl::CInstanceLock lock;
  tl::AcquireSingleInstanceOrExit(lock);
  std::printf("locked\n");
  if (mode == "hold-child") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char sleepName[] = "sleep", seconds[] = "60";
    char* childArgv[] = {sleepName, seconds, nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "sleep", &actions, nullptr, childArgv, environ) != 0) return 2;
    posix_spawn_file_actions_destroy(&actions);
    std::printf("child %d\n", static_cast<int>(child));
  }
  std::fflush(stdout);
  if (mode == "take") return 0;
  for (;;) pause();
}
