#include "cli/BatchChild.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cli/CliInterrupt.h"
#include "platform/Spawn.h"

namespace {

// Creates and unlinks at once where O_TMPFILE is not supported.
int OpenAndUnlink(const std::string& folder) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = folder + "/log-XXXXXX";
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
    const ssize_t n = pread(fd, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::fwrite(buffer, 1, static_cast<size_t>(n), to);
    offset += n;
  }
  std::fflush(to);
  tl::StopIfReaderGone(to);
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
  CloseIfOpen(m_progress);
}

int CBatchChild::Start(const std::string& program, const std::vector<std::string>& argv, const std::string& logFolder) {
  tl::SpawnRequest request{.program = program,
                           .argv = argv,
                           .descriptors = {{STDIN_FILENO, tl::kSpawnNullInput}},
                           .group = tl::SpawnGroup::Inherit};
  // Without a file to spill to, the child writes straight through: its text
  // may then mix with another file's, but none of it is lost.
  if (m_out >= 0 || (m_out = OpenUnnamedFile(logFolder)) >= 0) request.descriptors.push_back({STDOUT_FILENO, m_out});
  if (m_err >= 0 || (m_err = OpenUnnamedFile(logFolder)) >= 0) request.descriptors.push_back({STDERR_FILENO, m_err});
  int pipeFds[2] = {-1, -1};
  if (pipe2(pipeFds, O_CLOEXEC) == 0) request.descriptors.push_back({kChildProgressFd, pipeFds[1]});
  // The child is this program: a stop signal we ignore it ignores too. Not
  // SIGTERM, which is how we stop it.
  request.keepIgnored = {SIGINT, SIGHUP, SIGPIPE};
  const int error = tl::Spawn(request, &m_pid);
  if (pipeFds[1] >= 0) close(pipeFds[1]);  // only the child writes
  if (error != 0) {
    m_pid = 0;
    CloseIfOpen(pipeFds[0]);
  } else if (pipeFds[0] >= 0) {
    m_progress = pipeFds[0];
    fcntl(m_progress, F_SETFL, fcntl(m_progress, F_GETFL) | O_NONBLOCK);
  }
  return error;
}

std::vector<std::string> CBatchChild::TakeProgressLines() {
  std::vector<std::string> lines;
  if (m_progress < 0) return lines;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(m_progress, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    m_partial.append(buffer, static_cast<size_t>(n));
  }
  for (size_t end; (end = m_partial.find('\n')) != std::string::npos;) {
    lines.push_back(m_partial.substr(0, end));
    m_partial.erase(0, end + 1);
  }
  return lines;
}

void CBatchChild::PrintLog() {
  if (m_out >= 0) CopyAll(m_out, stdout);
  if (m_err >= 0) CopyAll(m_err, stderr);
  CloseIfOpen(m_out);
  CloseIfOpen(m_err);
}
