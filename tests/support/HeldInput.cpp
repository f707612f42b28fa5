#include "tests/support/HeldInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace tl::test {

namespace {
constexpr std::size_t kPiece = 8 * 1024;
constexpr auto kPieceEvery = std::chrono::milliseconds(250);
}  // namespace

HeldInput::HeldInput(const std::string& path, std::string bytes)
    : m_bytes(std::move(bytes)), m_limit(m_bytes.size() / 2), m_lastPiece(std::chrono::steady_clock::now()) {
  if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + path);
  // Opened for reading too, so that the open does not wait for the tool
  // (Linux); close-on-exec, so that no child holds the pipe open after us.
  m_fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (m_fd < 0) throw std::runtime_error("cannot open the pipe " + path);
}

HeldInput::~HeldInput() {
  if (m_fd >= 0) close(m_fd);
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

}  // namespace tl::test
