#pragma once
// A bounds-checked, read-only view of an FLV input: a regular file (read
// through a small buffer) or bytes in memory. No read ever goes past the
// length taken when it was opened, and nothing is allocated by size fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CFlvInput {
 public:
  CFlvInput() = default;
  CFlvInput(const CFlvInput&) = delete;
  CFlvInput& operator=(const CFlvInput&) = delete;
  ~CFlvInput() { Close(); }

  // Regular files only: a folder, a pipe or a device is refused (a FIFO
  // would block the opener forever), as is anything unreadable.
  bool OpenFile(const std::string& path);
  // A view of bytes that stay valid until Close().
  void OpenMemory(const void* data, size_t size);
  void Close();

  std::uint64_t Length() const { return m_length; }
  std::uint64_t Remaining() const { return m_length - m_pos; }

  // Copies up to n bytes from the current position; returns how many there
  // were (fewer at the end or after a read error).
  size_t Read(void* dst, size_t n);
  // Moves to offset, or to the end when offset lies beyond it.
  void Seek(std::uint64_t offset);

 private:
  size_t ReadFromFile(unsigned char* dst, size_t n);

  int m_fd = -1;
  const unsigned char* m_memory = nullptr;
  std::uint64_t m_length = 0;
  std::uint64_t m_pos = 0;
  std::vector<unsigned char> m_buffer;  // file bytes [m_bufferStart, +size)
  std::uint64_t m_bufferStart = 0;
};
