#pragma once
// The one way this program starts another: posix_spawn with an argument
// vector (no shell, so each name stays one argument), its working folder set
// in the child alone (the process-wide one never moves, so threads that
// start programs side by side do not disturb each other), only the
// descriptors the caller names, every signal at its default action (but
// those this program was started with ignored, see below) and none blocked.
#include <sys/types.h>

#include <string>
#include <vector>

namespace tl {

// Where a descriptor of the child comes from.
inline constexpr int kSpawnNullInput = -1;   // /dev/null, read-only
inline constexpr int kSpawnNullOutput = -2;  // /dev/null, write-only

struct SpawnDescriptor {
  int child;  // the descriptor as the child sees it
  int from;   // a descriptor of ours, or kSpawnNullInput / kSpawnNullOutput
};

enum class SpawnGroup {
  Inherit,     // ours: a Ctrl-C in our terminal reaches it as it reaches us
  OwnGroup,    // a process group it leads, so a kill of the group takes its helpers too
  NewSession,  // a session of its own: lives on without our terminal and our group
};

struct SpawnRequest {
  // The executable; a name without '/' is looked up on PATH.
  std::string program{};
  // argv[0] included.
  std::vector<std::string> argv{};
  // The child's working folder; empty: ours.
  std::string workDir{};
  // Descriptors 0 to 2 not named here are ours, shared; every other one of
  // ours is closed in the child, whether or not it was opened close-on-exec.
  std::vector<SpawnDescriptor> descriptors{};
  SpawnGroup group = SpawnGroup::OwnGroup;
  // Signals that stay ignored in the child when we ignore them: for a child
  // that is this same program, which must treat them as we do. Besides
  // these, a signal this program was started with ignored (nohup's SIGHUP,
  // the SIGINT and SIGQUIT of a script's `&`) stays ignored in every child
  // while it is still ignored here: whoever started us asked that of all we
  // run. SIGCHLD is the exception: ignored, it would take a child's own
  // children's exit statuses from it.
  std::vector<int> keepIgnored{};
  // The child gets a lifeline (see Lifeline.h): a descriptor that hangs up
  // when this process ends, named by TESSELINK_LIFELINE in its environment.
  // Without one, a child's environment holds no such variable.
  bool lifeline = false;
};

// Starts the request. Returns 0 with *pid set, or the errno of the failed
// start (ENOENT for a program not found). Safe to call from any thread.
int Spawn(const SpawnRequest& request, pid_t* pid);

// Replaces this process with program (looked up as Spawn does) and argv.
// Returns only when that failed, with its errno.
int ReplaceProcess(const std::string& program, const std::vector<std::string>& argv);

}  // namespace tl
