#include "platform/Spawn.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Lifeline.h"
#include "platform/ProgramLookup.h"

extern char** environ;

namespace tl {
namespace {

// The signals ignored when this process started, read before main: before
// anything of ours (or Qt's) changes a disposition.
sigset_t IgnoredSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction now {};
    if (signal != SIGCHLD && sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN)
      sigaddset(&set, signal);
  }
  return set;
}
const sigset_t s_ignoredAtStart = IgnoredSignals();

bool IgnoredNow(int signal) {
  struct sigaction now {};
  return sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

// Our environment with the lifeline's variable set to fd, or without it
// when fd is -1: a value we inherited names no descriptor of the child's.
std::vector<std::string> EnvironmentWithLifeline(int fd) {
  const std::string name = std::string(kLifelineVariable) + "=";
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry)
    if (std::strncmp(*entry, name.c_str(), name.size()) != 0) env.emplace_back(*entry);
  if (fd >= 0) env.push_back(name + std::to_string(fd));
  return env;
}

std::vector<char*> ArgPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// posix_spawn resolves a relative path after the child has changed folder,
// so a program found relative to our folder is made absolute first.
std::string ResolveProgram(const std::string& program, const std::string& workDir) {
  std::string path = program.find('/') == std::string::npos ? LookUpProgram(program, LookupRule::PathOnly) : program;
  if (path.empty() || path.front() == '/' || workDir.empty()) return path;
  char here[PATH_MAX];
  return getcwd(here, sizeof here) ? std::string(here) + "/" + path : std::string();
}

// The first failure of the set-up calls, in the order they were made.
struct FirstError {
  int error = 0;
  void operator+=(int rc) {
    if (error == 0) error = rc;
  }
};

// Our descriptors handed to the child, each moved above every descriptor
// the child is given, so that no dup2 overwrites a source another still
// needs (and a source equal to its target does not keep close-on-exec).
class HandedDescriptors {
 public:
  explicit HandedDescriptors(int above) : m_above(above) {}
  ~HandedDescriptors() {
    for (const int fd : m_moved) close(fd);
  }
  HandedDescriptors(const HandedDescriptors&) = delete;
  HandedDescriptors& operator=(const HandedDescriptors&) = delete;

  // The descriptor to dup2 from, or -1 with errno set.
  int Source(int fd) {
    if (fd > m_above) return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, m_above + 1);
    if (moved >= 0) m_moved.push_back(moved);
    return moved;
  }

 private:
  const int m_above;
  std::vector<int> m_moved;
};

int AddDescriptors(posix_spawn_file_actions_t& actions, const std::vector<SpawnDescriptor>& descriptors,
                   HandedDescriptors& handed, int highest) {
  FirstError result;
  for (const SpawnDescriptor& d : descriptors) {
    if (d.from == kSpawnNullInput || d.from == kSpawnNullOutput) {
      const int flags = d.from == kSpawnNullInput ? O_RDONLY : O_WRONLY;
      result += posix_spawn_file_actions_addopen(&actions, d.child, "/dev/null", flags, 0);
      continue;
    }
    const int source = handed.Source(d.from);
    if (source < 0) return errno;
    result += posix_spawn_file_actions_adddup2(&actions, source, d.child);
  }
  // Nothing else of ours reaches the child: a descriptor some library opened
  // without close-on-exec, or one another thread opened a moment ago.
  for (int fd = 3; fd <= highest; ++fd) {
    const bool named =
        std::any_of(descriptors.begin(), descriptors.end(), [fd](const SpawnDescriptor& d) { return d.child == fd; });
    if (!named) result += posix_spawn_file_actions_addclose(&actions, fd);
  }
  result += posix_spawn_file_actions_addclosefrom_np(&actions, highest + 1);
  return result.error;
}

int SetAttributes(posix_spawnattr_t& attr, const SpawnRequest& request) {
  FirstError result;
  sigset_t none, defaults;
  sigemptyset(&none);
  sigfillset(&defaults);
  for (const int signal : request.keepIgnored)
    if (IgnoredNow(signal)) sigdelset(&defaults, signal);
  for (int signal = 1; signal < NSIG; ++signal)
    if (sigismember(&s_ignoredAtStart, signal) == 1 && IgnoredNow(signal)) sigdelset(&defaults, signal);
  result += posix_spawnattr_setsigmask(&attr, &none);
  result += posix_spawnattr_setsigdefault(&attr, &defaults);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (request.group == SpawnGroup::OwnGroup) {
    flags |= POSIX_SPAWN_SETPGROUP;
    result += posix_spawnattr_setpgroup(&attr, 0);
  } else if (request.group == SpawnGroup::NewSession) {
    flags |= POSIX_SPAWN_SETSID;
  }
  result += posix_spawnattr_setflags(&attr, flags);
  return result.error;
}

}  // namespace

int Spawn(const SpawnRequest& request, pid_t* pid) {
  *pid = 0;
  if (request.argv.empty()) return EINVAL;
  const std::string program = ResolveProgram(request.program, request.workDir);
  if (program.empty()) return ENOENT;
  int highest = 2;
  for (const SpawnDescriptor& d : request.descriptors) highest = std::max(highest, d.child);
  std::vector<SpawnDescriptor> descriptors = request.descriptors;
  std::vector<std::string> env;
  if (request.lifeline && LifelineReadEnd() >= 0) {
    descriptors.push_back({++highest, LifelineReadEnd()});
    env = EnvironmentWithLifeline(highest);
  } else if (std::getenv(kLifelineVariable)) {
    env = EnvironmentWithLifeline(-1);
  }

  HandedDescriptors handed(highest);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  int error = AddDescriptors(actions, descriptors, handed, highest);
  if (error == 0 && !request.workDir.empty())
    error = posix_spawn_file_actions_addchdir_np(&actions, request.workDir.c_str());
  if (error == 0) error = SetAttributes(attr, request);
  if (error == 0) {
    std::vector<char*> argv = ArgPointers(request.argv);
    std::vector<char*> envp = ArgPointers(env);
    error = posix_spawn(pid, program.c_str(), &actions, &attr, argv.data(), env.empty() ? environ : envp.data());
  }
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) *pid = 0;
  return error;
}

int ReplaceProcess(const std::string& program, const std::vector<std::string>& argv) {
  const std::string path = ResolveProgram(program, {});
  if (path.empty()) return ENOENT;
  std::vector<char*> args = ArgPointers(argv);
  execv(path.c_str(), args.data());
  return errno;
}

}  // namespace tl
