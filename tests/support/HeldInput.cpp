#include "tests/support/HeldInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/ProgramLookup.h"
#include "tests/support/TestSupport.h"

namespace tl::test {

namespace {
constexpr const char* kPipeSuffix = ".held";
// The pipe beside path: a hidden name, so listings of the folder show the
// input alone.
std::string PipeOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return path.substr(0, slash + 1) + "." + path.substr(slash + 1) + kPipeSuffix;
}
constexpr std::size_t kPiece = 8 * 1024;
constexpr auto kPieceEvery = std::chrono::milliseconds(250);
}  // namespace

HeldInput::HeldInput(const std::string& path, std::string bytes)
    : m_bytes(std::move(bytes)), m_limit(m_bytes.size() / 2), m_lastPiece(std::chrono::steady_clock::now()) {
  if (FileExists(path)) throw std::runtime_error(path + " exists already");
  WriteFile(path, m_bytes);
  const std::string& pipe = m_pipe = PipeOf(path);
  if (mkfifo(pipe.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + pipe);
  // Opened for reading too, so that the open does not wait for the tool
  // (Linux); close-on-exec, so that no child holds the pipe open after us.
  m_fd = open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (m_fd < 0) throw std::runtime_error("cannot open the pipe " + pipe);
}

std::string HeldInput::ToolPath(const std::string& folder) {
  const std::string real = LookUpProgram("ffmpeg", LookupRule::PathOnly);
  if (real.empty()) throw std::runtime_error("no ffmpeg on PATH");
  // The same argument list, held inputs swapped for their pipes; "exec -a"
  // keeps the name "ffmpeg" that the tests look for among the processes.
  WriteFile(folder + "/ffmpeg",
            "#!/bin/bash\n"
            "args=()\n"
            "for a in \"$@\"; do\n"
            "  case $a in */*) p=\"${a%/*}/.${a##*/}" +
                std::string(kPipeSuffix) + "\" ;; *) p=\".$a" + kPipeSuffix +
                "\" ;; esac\n"
                "  if [ -p \"$p\" ]; then args+=(\"$p\"); else args+=(\"$a\"); fi\n"
                "done\n"
                "exec -a ffmpeg '" +
                real + "' \"${args[@]}\"\n");
  chmod((folder + "/ffmpeg").c_str(), 0755);
  const char* path = std::getenv("PATH");
  return folder + (path && *path ? ":" + std::string(path) : std::string());
}

HeldInput::~HeldInput() {
  if (m_fd >= 0) close(m_fd);
  unlink(m_pipe.c_str());
}

void HeldInput::Pump() {
  if (m_fd < 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (!m_released && m_written == m_limit && now - m_lastPiece >= kPieceEvery) {
    m_limit = std::min(m_limit + kPiece, m_bytes.size() * 3 / 4);
    m_lastPiece = now;
  }
  while (m_written < Limit()) {
    const ssize_t n = write(m_fd, m_bytes.data() + m_written, Limit() - m_written);
    if (n <= 0) break;  // full: the tool has not read what is in it yet
    m_written += static_cast<std::size_t>(n);
  }
  if (m_written == m_bytes.size()) {
    close(m_fd);
    m_fd = -1;
  }
}

HeldInputTools::HeldInputTools(const std::string& folder) {
  const char* path = std::getenv("PATH");
  m_saved = path ? path : "";
  setenv("PATH", HeldInput::ToolPath(folder).c_str(), 1);
}

HeldInputTools::~HeldInputTools() { setenv("PATH", m_saved.c_str(), 1); }

}  // namespace tl::test
