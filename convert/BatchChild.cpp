/*
 * Runs a program as a child process with its output caught in files, and later replays that text
 * on this process's own streams. Start opens a nameless file for each stream that has none and
 * spawns the child onto them. PrintLog copies what the files hold at that moment, so the child
 * must have ended for the text to be whole, then closes them.
 */
#include "convert/BatchChild.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

namespace {

// Creates and unlinks at once where O_TMPFILE is not supported.
int OpenAndUnlink(const std::string& folder) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = folder + "/log-XXXXXX";
    // mkostemp writes the name it chose back into name, so the unlink below hits the file really
    // created.
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
      unlink(name.c_str());
      return fd;
    }
    if (errno != EEXIST) break;
  }
  return -1;
}

void CopyAll(int fd, std::FILE* to) {
  char buffer[65536];
  off_t offset = 0;
  for (;;) {
    // The child's copy of the descriptor shares one file position with ours, and its writes have
    // moved it. pread brings its own offset, so the copy starts at byte 0.
    const ssize_t n = pread(fd, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::fwrite(buffer, 1, static_cast<size_t>(n), to);
    offset += n;
  }
  std::fflush(to);
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

int OpenUnnamedFile(const std::string& folder) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  return fd >= 0 ? fd : OpenAndUnlink(folder);
}

CBatchChild::~CBatchChild() {
  CloseIfOpen(m_out);
  CloseIfOpen(m_err);
}

int CBatchChild::Start(const std::string& program, const std::vector<std::string>& argv,
                       const std::string& logFolder) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Without a file to spill to, the child writes straight through: its text
  // may then mix with another file's, but none of it is lost.
  if (m_out >= 0 || (m_out = OpenUnnamedFile(logFolder)) >= 0)
    posix_spawn_file_actions_adddup2(&actions, m_out, STDOUT_FILENO);
  // The file is opened close-on-exec, but the copy that dup2 makes is not, so the child keeps just
  // the copy.
  if (m_err >= 0 || (m_err = OpenUnnamedFile(logFolder)) >= 0)
    posix_spawn_file_actions_adddup2(&actions, m_err, STDERR_FILENO);
  const int error = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, and leaves the pid unspecified when it fails.
  if (error != 0) m_pid = 0;
  return error;
}

void CBatchChild::PrintLog() {
  if (m_out >= 0) CopyAll(m_out, stdout);
  if (m_err >= 0) CopyAll(m_err, stderr);
  CloseIfOpen(m_out);
  CloseIfOpen(m_err);
}
