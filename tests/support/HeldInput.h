#pragma once
// An input file that the real tool reads only as far as the test lets it.
// The program is given a regular file of the whole sample (it refuses
// pipes and devices as inputs); the real FFmpeg, started through the
// stand-in that ToolPath() puts first on PATH, reads a named pipe beside it
// instead, fed with the sample's bytes. Half goes in at once; the rest
// waits for Release(). While held, a small piece follows now and then
// (never past three quarters), so that a tool which has read all it was
// given takes one more step and prints its status from where it stands:
// FFmpeg prints one at most every half second, and only while it works.
#include <chrono>
#include <cstddef>
#include <string>

namespace tl::test {

class HeldInput {
 public:
  // Writes the bytes to path (which must not exist) and makes its pipe.
  HeldInput(const std::string& path, std::string bytes);
  // Installs in folder an "ffmpeg" that runs the real one (the first on
  // PATH now) with the same arguments, each held input's name replaced by
  // its pipe's; returns the PATH that finds it first. The program's tools
  // run under that PATH.
  static std::string ToolPath(const std::string& folder);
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
  std::string m_pipe;
  int m_fd = -1;
  std::size_t m_written = 0;
  std::size_t m_limit;  // while held
  bool m_released = false;
  std::chrono::steady_clock::time_point m_lastPiece;
};

// For tests that run the program in their own process: the PATH of
// HeldInput::ToolPath(folder) is this process's while this lives.
class HeldInputTools {
 public:
  explicit HeldInputTools(const std::string& folder);
  ~HeldInputTools();
  HeldInputTools(const HeldInputTools&) = delete;
  HeldInputTools& operator=(const HeldInputTools&) = delete;

 private:
  std::string m_saved;
};

}  // namespace tl::test
