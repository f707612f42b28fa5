/*
 * Turns command-line arguments into absolute file names, packs them into length-prefixed messages,
 * and unpacks such a message from pieces of any size. The sender runs OpenWithPaths and then
 * EncodeOpenWithMessages; the receiver keeps one COpenWithReader per message and calls Feed until
 * the state leaves NeedMore. A raise request shares the format: its first number is a marker far
 * above the largest permitted count, so Advance can tell the two kinds apart from four bytes.
 */
#include "app/OpenWith.h"

#include <algorithm>
#include <filesystem>

#include "platform/Files.h"

namespace tl {

namespace {

void AppendNumber(std::string& out, std::uint32_t value) {
  // Most significant byte first: 258 goes out as 00 00 01 02.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

bool IsPrintableToken(const std::string& token) {
  return std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}

}  // namespace

std::vector<std::string> OpenWithPaths(const std::vector<std::string>& args, const std::string& callerDir) {
  std::vector<std::string> paths;
  for (const std::string& arg : args) {
    if (arg.empty() || arg.front() == '-') continue;
    std::filesystem::path path(arg);
    // The reader refuses names that do not begin with '/', so callerDir has to be absolute.
    if (path.is_relative()) path = std::filesystem::path(callerDir) / path;
    const std::string text = path.lexically_normal().string();
    if (text.size() > kMaxOpenWithPath || !IsRegularFile(text)) continue;
    paths.push_back(text);
  }
  return paths;
}

std::string EncodeOpenWithMessage(const std::vector<std::string>& paths) {
  std::string out;
  AppendNumber(out, static_cast<std::uint32_t>(paths.size()));
  for (const std::string& path : paths) {
    AppendNumber(out, static_cast<std::uint32_t>(path.size()));
    out += path;
  }
  return out;
}

std::string EncodeRaiseMessage(const std::string& token) {
  const bool usable = token.size() <= kMaxActivationToken && IsPrintableToken(token);
  std::string out;
  AppendNumber(out, kOpenWithRaiseMarker);
  AppendNumber(out, usable ? static_cast<std::uint32_t>(token.size()) : 0);
  if (usable) out += token;
  return out;
}

std::vector<std::string> EncodeOpenWithMessages(const std::vector<std::string>& paths) {
  std::vector<std::string> messages;
  std::size_t first = 0;
  while (first < paths.size()) {
    // Four bytes for the count, then four plus its length for each path. A round must take at
    // least one path or the outer loop would never advance; one at the 4096-byte limit needs 4 + 4
    // + 4096 = 4104 bytes, so it fits.
    std::size_t bytes = 4;
    std::size_t end = first;
    while (end < paths.size() && end - first < kMaxOpenWithFiles &&
           bytes + 4 + paths[end].size() <= kMaxOpenWithBytes) {
      bytes += 4 + paths[end].size();
      ++end;
    }
    messages.push_back(EncodeOpenWithMessage(std::vector<std::string>(paths.begin() + first, paths.begin() + end)));
    first = end;
  }
  return messages;
}

COpenWithReader::State COpenWithReader::Feed(const char* data, std::size_t size) {
  if (m_state != NeedMore) {
    if (size > 0) m_state = Bad;
    return m_state;
  }
  // Counts every byte received, since m_buffer shrinks as paths are taken out of it.
  m_total += size;
  if (m_total > kMaxOpenWithBytes) return m_state = Bad;
  m_buffer.append(data, size);
  Advance();
  return m_state;
}

// Only reads the number; the caller erases its bytes once it has what it needs.
bool COpenWithReader::TakeNumber(std::uint32_t& value) {
  if (m_buffer.size() < 4) return false;
  value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(m_buffer[i]);
  return true;
}

void COpenWithReader::Advance() {
  if (!m_haveCount) {
    if (!TakeNumber(m_count)) return;
    m_buffer.erase(0, 4);
    m_bRaise = m_count == kOpenWithRaiseMarker;
    if (!m_bRaise && m_count > kMaxOpenWithFiles) {
      m_state = Bad;
      return;
    }
    m_haveCount = true;
  }
  if (m_bRaise) {
    AdvanceRaise();
    return;
  }
  while (m_paths.size() < m_count) {
    std::uint32_t length = 0;
    if (!TakeNumber(length)) return;
    if (length == 0 || length > kMaxOpenWithPath) {
      m_state = Bad;
      return;
    }
    // The length stays in the buffer and is read again on the next piece: with length 10, nothing
    // is removed until 14 bytes are there.
    if (m_buffer.size() < 4 + static_cast<std::size_t>(length)) return;
    std::string path = m_buffer.substr(4, length);
    m_buffer.erase(0, 4 + static_cast<std::size_t>(length));
    if (path.front() != '/' || path.find('\0') != std::string::npos) {
      m_state = Bad;
      return;
    }
    m_paths.push_back(std::move(path));
  }
  // A count of 0 arrives here at once and is Done with no paths.
  m_state = m_buffer.empty() ? Done : Bad;
}

// The token's length, then the token, and nothing after it.
void COpenWithReader::AdvanceRaise() {
  std::uint32_t length = 0;
  if (!TakeNumber(length)) return;
  if (length > kMaxActivationToken) {
    m_state = Bad;
    return;
  }
  if (m_buffer.size() < 4 + static_cast<std::size_t>(length)) return;
  std::string token = m_buffer.substr(4, length);
  m_buffer.erase(0, 4 + static_cast<std::size_t>(length));
  if (!m_buffer.empty() || !IsPrintableToken(token)) {
    m_state = Bad;
    return;
  }
  m_token = std::move(token);
  m_state = Done;
}

}  // namespace tl
