#include "app/DetachedLaunch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "app/BrowserLauncher.h"
#include "platform/Spawn.h"

namespace tl {

int LaunchDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return kErrorFileNotFound;
  // Standard output and error stay ours: a browser's complaints belong in
  // our terminal, as they would for a program started from it.
  const SpawnRequest request{.program = argv[0],
                             .argv = argv,
                             .descriptors = {{STDIN_FILENO, kSpawnNullInput}},
                             .group = SpawnGroup::NewSession};
  pid_t pid = 0;
  // posix_spawn returns once the program has been executed, or with why not.
  if (Spawn(request, &pid) != 0) return kErrorFileNotFound;
  // Reaped whenever it ends, so no zombie is left however long it runs.
  // Without a thread to wait (none can be made) it stays a zombie once it
  // ends, until we end: the browser is started all the same.
  try {
    std::thread([pid] {
      int status;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
  }
  return kLaunchStarted;
}

}  // namespace tl
