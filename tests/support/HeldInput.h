#pragma once
// An input file that the real tool reads only as far as the test lets it: a
// named pipe fed with the bytes of a real sample. Half goes in at once; the
// rest waits for Release(). While held, a small piece follows now and then
// (never past three quarters), so that a tool which has read all it was
// given takes one more step and prints its status from where it stands:
// FFmpeg prints one at most every half second, and only while it works.
#include <chrono>
#include <cstddef>
#include <string>

namespace tl::test {

class HeldInput {
 public:
  // Makes the pipe at path (which must not exist) for the given bytes.
  HeldInput(const std::string& path, std::string bytes);
  ~HeldInput();
  HeldInput(const HeldInput&) = delete;
  HeldInput& operator=(const HeldInput&) = delete;

  // Writes what the pipe takes now, without waiting; call it often. Once
  // every byte is in, the pipe is closed and the tool reads its end.
  void Pump();
  // Lets the rest in.
  void Release() { m_released = true; }
  bool Released() const { return m_released; }
  // The write end, to wait for room in (poll POLLOUT); -1 once all is in.
  int Fd() const { return m_fd; }
  bool HasBytesReady() const { return m_fd >= 0 && m_written < Limit(); }

 private:
  std::size_t Limit() const { return m_released ? m_bytes.size() : m_limit; }

  const std::string m_bytes;
  int m_fd = -1;
  std::size_t m_written = 0;
  std::size_t m_limit;  // while held
  bool m_released = false;
  std::chrono::steady_clock::time_point m_lastPiece;
};

}  // namespace tl::test
