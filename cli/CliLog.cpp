/*
 * Keeps tool output and the program's own texts apart on one stream: under one mutex,
 * m_atLineStart remembers where the last write ended, so a newline goes before an own text only
 * after output that stopped mid-line.
 */
#include "cli/CliLog.h"

#include "cli/CliInterrupt.h"

namespace tl {

CCliLog::CCliLog(std::FILE* stream, std::vector<std::string> ownTexts)
    : m_stream(stream), m_ownTexts(std::move(ownTexts)) {
  m_ownTexts.push_back("====================\n");
}

bool CCliLog::IsOwnText(const std::string& text) const {
  for (const std::string& own : m_ownTexts)
    if (text.rfind(own, 0) == 0) return true;
  return false;
}

void CCliLog::SetText(const std::string& text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const bool own = IsOwnText(text);
  if (own && !m_atLineStart) std::fputc('\n', m_stream);
  std::fwrite(text.data(), 1, text.size(), m_stream);
  // A carriage return counts as a line start too, and an empty text leaves the flag as it was.
  if (!text.empty()) m_atLineStart = text.back() == '\n' || text.back() == '\r';
  if (own && !m_atLineStart) {
    std::fputc('\n', m_stream);
    m_atLineStart = true;
  }
  std::fflush(m_stream);
  StopIfReaderGone(m_stream);
}

void CCliLog::WriteOwnLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_atLineStart) std::fputc('\n', m_stream);
  std::fwrite(line.data(), 1, line.size(), m_stream);
  std::fputc('\n', m_stream);
  m_atLineStart = true;
  std::fflush(m_stream);
  StopIfReaderGone(m_stream);
}

}  // namespace tl
