/*
 * Serves byte reads from one source at a time, a file descriptor or a caller's memory block,
 * behind a single position. Opening either source first closes the last one and fixes the length;
 * Read then clips each request to what remains. File reads use pread at computed offsets, so the
 * descriptor's own offset plays no part.
 */
#include "convert/FlvInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
constexpr size_t kBufferBytes = 64 * 1024;
}

bool CFlvInput::OpenFile(const std::string& path) {
  Close();
  // O_NONBLOCK lets the open of a FIFO return at once, so that fstat can refuse it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  m_fd = fd;
  m_length = static_cast<std::uint64_t>(st.st_size);
  return true;
}

void CFlvInput::OpenMemory(const void* data, size_t size) {
  Close();
  m_memory = static_cast<const unsigned char*>(data);
  m_length = size;
}

void CFlvInput::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
  m_memory = nullptr;
  m_length = m_pos = m_bufferStart = 0;
  m_buffer.clear();
  m_buffer.shrink_to_fit();
}

// Keeps m_pos at or below m_length; otherwise the unsigned subtraction in Remaining() would wrap.
void CFlvInput::Seek(std::uint64_t offset) { m_pos = std::min(offset, m_length); }

size_t CFlvInput::Read(void* dst, size_t n) {
  const size_t wanted = static_cast<size_t>(std::min<std::uint64_t>(n, Remaining()));
  if (wanted == 0) return 0;
  auto* out = static_cast<unsigned char*>(dst);
  size_t got = 0;
  if (m_memory) {
    std::memcpy(out, m_memory + m_pos, wanted);
    got = wanted;
  } else if (m_fd >= 0) {
    got = ReadFromFile(out, wanted);
  }
  m_pos += got;
  return got;
}

// Small reads (the header fields) come from the buffer; a tag body larger
// than the buffer goes straight into the caller's memory.
size_t CFlvInput::ReadFromFile(unsigned char* dst, size_t n) {
  size_t got = 0;
  while (got < n) {
    const std::uint64_t pos = m_pos + got;
    // With 0 to 65535 buffered, 10 bytes wanted at 65530 take 6 here, then 4 after a refill at
    // 65536.
    if (pos >= m_bufferStart && pos < m_bufferStart + m_buffer.size()) {
      const size_t from = static_cast<size_t>(pos - m_bufferStart);
      const size_t take = std::min(n - got, m_buffer.size() - from);
      std::memcpy(dst + got, m_buffer.data() + from, take);
      got += take;
      continue;
    }
    const size_t left = n - got;
    if (left >= kBufferBytes) {
      const ssize_t r = pread(m_fd, dst + got, left, static_cast<off_t>(pos));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      got += static_cast<size_t>(r);
      continue;
    }
    m_buffer.resize(kBufferBytes);
    ssize_t r;
    do {
      r = pread(m_fd, m_buffer.data(), kBufferBytes, static_cast<off_t>(pos));
    } while (r < 0 && errno == EINTR);
    if (r <= 0) {
      // The resize above left bytes that were never read; kept, they could pass for file data at
      // the old m_bufferStart.
      m_buffer.clear();
      break;  // the file shrank or cannot be read: what was read is all
    }
    m_buffer.resize(static_cast<size_t>(r));
    m_bufferStart = pos;
  }
  return got;
}
