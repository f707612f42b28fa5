#pragma once
// Files handed to the windowed program on its command line (what a file
// manager's "Open with" does), and the message that carries them to an
// instance that already runs. Both come from outside the program: every
// path is checked, every size is bounded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tl {

// Bounds of one hand-over message, shared by the sender and the reader: the
// sender cuts a longer list into several messages, the reader refuses any
// message past them. A name longer than the system allows is no file.
inline constexpr std::size_t kMaxOpenWithFiles = 4096;
inline constexpr std::size_t kMaxOpenWithPath = 4096;
inline constexpr std::size_t kMaxOpenWithBytes = 1u << 20;

// The running instance's one-byte answer to a whole message: the files were
// taken, or none of them was (its window's end has begun).
inline constexpr char kOpenWithTaken = '\x01';
inline constexpr char kOpenWithRefused = '\x02';

// The files among args (the arguments after the program's name, once Qt
// has taken its own options): options (a leading '-') are left out,
// relative names are taken from callerDir, and only existing regular files
// with names within kMaxOpenWithPath stay, in the given order.
std::vector<std::string> OpenWithPaths(const std::vector<std::string>& args, const std::string& callerDir);

// The hand-over message: a count, then each path as its length and its
// UTF-8 bytes; numbers are 32-bit big-endian.
std::string EncodeOpenWithMessage(const std::vector<std::string>& paths);

// The messages that carry paths (each within kMaxOpenWithPath) in order,
// each within kMaxOpenWithFiles and kMaxOpenWithBytes; none for no paths.
std::vector<std::string> EncodeOpenWithMessages(const std::vector<std::string>& paths);

// A later start without files asks the running instance to bring its main
// window forward: this marker in place of the count, then the activation
// token its desktop gave it (XDG_ACTIVATION_TOKEN, which lets a Wayland
// compositor hand the keyboard over) as a length and printable ASCII bytes,
// possibly none.
inline constexpr std::uint32_t kOpenWithRaiseMarker = 0xffffffffu;
inline constexpr std::size_t kMaxActivationToken = 1024;

// The message that asks for the main window, with token (cut to nothing
// when it is longer than kMaxActivationToken or not printable ASCII).
std::string EncodeRaiseMessage(const std::string& token);

// Reads a hand-over message as it arrives, in pieces of any size.
class COpenWithReader {
 public:
  enum State { NeedMore, Done, Bad };

  // Takes the next piece. Bad stays Bad: a count, a length or a total over
  // the bounds, an empty or non-absolute path, or bytes past the end.
  State Feed(const char* data, std::size_t size);
  State Current() const { return m_state; }
  const std::vector<std::string>& Paths() const { return m_paths; }
  // The message asked for the main window rather than handing files; its
  // activation token (may be empty).
  bool IsRaise() const { return m_bRaise; }
  const std::string& ActivationToken() const { return m_token; }

 private:
  bool TakeNumber(std::uint32_t& value);
  void Advance();
  void AdvanceRaise();

  State m_state = NeedMore;
  std::string m_buffer;
  std::size_t m_total = 0;
  bool m_haveCount = false;
  std::uint32_t m_count = 0;
  std::vector<std::string> m_paths;
  bool m_bRaise = false;
  std::string m_token;
};

}  // namespace tl
