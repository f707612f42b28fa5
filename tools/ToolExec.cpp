/*
 * Starts outside programs for the adapters, waits for them and reports how they ended. A child run
 * goes through StartTool and then WaitFor, and the resulting ToolStatus can be handed to ExitLike,
 * which makes the adapter end the same way. Output checks stand apart from the run: the caller
 * takes a StampOf the file beforehand and gives it to OutputWritten afterwards. Nothing is
 * remembered between calls, so stamp and status travel through the caller.
 */
#include "tools/ToolExec.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/ProgramLookup.h"
#include "platform/Spawn.h"
#include "platform/ToolReason.h"

namespace tl {
namespace {

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The tool sees its own name as argv[0], then args.
std::vector<std::string> ToolArgv(const std::string& path, const std::vector<std::string>& args) {
  std::vector<std::string> argv{BaseName(path)};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// The tool stays in the adapter's process group: the program stops a run by
// killing the adapter's whole group, which takes the tool along.
int StartTool(const std::string& path, const std::vector<std::string>& args, std::vector<SpawnDescriptor> descriptors,
              pid_t* pid) {
  const SpawnRequest request{.program = path,
                             .argv = ToolArgv(path, args),
                             .descriptors = std::move(descriptors),
                             .group = SpawnGroup::Inherit};
  // The child may write to the same descriptors, so text still buffered here goes out first to
  // keep the lines in order.
  std::fflush(nullptr);
  return Spawn(request, pid);
}

// exited stays false and code stays 0, so a caller must test exited before it trusts code.
ToolStatus NotStarted() {
  ToolStatus status;
  status.started = false;
  return status;
}

ToolStatus WaitFor(pid_t pid, const std::string& path) {
  ToolStatus status;
  status.tool = BaseName(path);
  int raw = 0;
  // A signal handled during the wait interrupts it with EINTR, and the wait is repeated. After
  // another error the end of the child is unknown, which is reported as not started.
  while (waitpid(pid, &raw, 0) < 0) {
    if (errno != EINTR) {
      status.started = false;
      return status;
    }
  }
  if (WIFEXITED(raw)) {
    status.exited = true;
    status.code = WEXITSTATUS(raw);
  } else if (WIFSIGNALED(raw)) {
    status.signal = WTERMSIG(raw);
  }
  return status;
}

}  // namespace

std::string FindOnPath(const std::string& name) { return LookUpProgram(name, LookupRule::PathOnly); }

void ExitToolMissing(const char* adapter, const char* tool, const char* package) {
  std::fprintf(stderr, "%s: %s not found on PATH (install the Debian package %s)\n", adapter, tool, package);
  std::exit(127);
}

void ExecTool(const char* adapter, const std::string& path, const std::vector<std::string>& args) {
  // A successful exec discards this process's stdio buffers, so they are written out now.
  std::fflush(nullptr);
  const int error = ReplaceProcess(path, ToolArgv(path, args));
  std::fprintf(stderr, "%s: cannot run %s: %s\n", adapter, path.c_str(), strerror(error));
  std::exit(126);
}

ToolStatus RunTool(const std::string& path, const std::vector<std::string>& args) {
  pid_t pid = 0;
  if (StartTool(path, args, {}, &pid) != 0) return NotStarted();
  return WaitFor(pid, path);
}

std::string CaptureTool(const std::string& path, const std::vector<std::string>& args, ToolStatus* status) {
  std::string output;
  int fds[2];
  pid_t pid = 0;
  if (pipe2(fds, O_CLOEXEC) != 0) {
    if (status) *status = NotStarted();
    return output;
  }
  const int started = StartTool(path, args, {{0, kSpawnNullInput}, {1, fds[1]}, {2, fds[1]}}, &pid);
  // The read below meets end of file once no write end is open; with this copy left open the loop
  // would never finish.
  close(fds[1]);
  if (started != 0) {
    close(fds[0]);
    if (status) *status = NotStarted();
    return output;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) {
      output.append(buffer, size_t(n));
    } else if (n == 0 || errno != EINTR) {
      // End of file or a real read error ends the loop; what was collected so far is still
      // returned.
      break;
    }
  }
  close(fds[0]);
  // Waiting comes after reading: a tool that has filled the pipe blocks until someone reads, so
  // waiting first could hang both.
  const ToolStatus ended = WaitFor(pid, path);
  if (status) *status = ended;
  return output;
}

void ExitLike(const char* adapter, const ToolStatus& status) {
  std::fflush(nullptr);
  if (!status.started) std::exit(126);
  if (status.exited) std::exit(status.code);
  std::fprintf(stderr, "%s: %s was %s\n", adapter, status.tool.c_str(), KilledBySignalText(status.signal).c_str());
  std::fflush(stderr);
  // Die of the same signal, so the caller sees the same kind of end.
  signal(status.signal, SIG_DFL);
  // Comes back only if the signal did not end the process; the exit code then follows the shell's
  // convention, 137 for signal 9.
  raise(status.signal);
  std::exit(128 + status.signal);
}

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.inode = st.st_ino;
  stamp.size = (unsigned long long)st.st_size;
  // Nanoseconds let a rewrite to the same size within one second still show as a change.
  stamp.mtimeNs = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  return stamp;
}

bool OutputWritten(const std::string& path, const FileStamp& before) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  // Size and time say nothing about a device, so it passes before the comparison.
  if (!S_ISREG(st.st_mode)) return true;
  const FileStamp now = StampOf(path);
  const bool changed =
      !before.exists || now.inode != before.inode || now.size != before.size || now.mtimeNs != before.mtimeNs;
  // An empty file fails even when it is new.
  return st.st_size > 0 && changed;
}

std::string FullFolderOf(const std::string& file) {
  struct stat st;
  // A device such as /dev/null is no folder's file.
  if (file.empty() || (stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))) return {};
  const size_t slash = file.rfind('/');
  // "out/a.wav" gives "out", "/a.wav" gives "/", and "a.wav" gives an empty text, which stands for
  // the current directory below.
  std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash == 0 ? 1 : slash);
  if (folder.empty() || folder.front() != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return {};
    folder = folder.empty() ? std::string(cwd) : std::string(cwd) + "/" + folder;
  }
  struct statvfs fs;
  // A file system that reports no blocks at all has no meaningful free count and is not taken for
  // full.
  if (statvfs(folder.c_str(), &fs) != 0 || fs.f_blocks == 0) return {};
  // Root may write into the blocks kept back for it; others may not.
  const unsigned long long left = geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
  return left == 0 ? folder : std::string();
}

bool ReportFullFolder(const char* adapter, const std::vector<std::string>& files) {
  // Stops at the first full folder, so at most one line is written.
  for (const std::string& file : files) {
    const std::string folder = FullFolderOf(file);
    if (folder.empty()) continue;
    std::fflush(nullptr);
    std::fprintf(stderr, "%s: no space left in %s\n", adapter, folder.c_str());
    return true;
  }
  return false;
}

}  // namespace tl
