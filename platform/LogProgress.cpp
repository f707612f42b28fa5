#include "platform/LogProgress.h"

#include <utility>

namespace tl {

namespace {

constexpr std::string_view kRule = "====================\n";

}  // namespace

CLogProgress::CLogProgress(OwnTexts texts) : m_texts(std::move(texts)) {}

void CLogProgress::Begin(KnownLength knownLength) {
  m_knownLength = std::move(knownLength);
  m_nRun = 0;
  m_nAsideBanners = 0;
  StartRun();
}

void CLogProgress::StartRun() {
  ++m_nRun;
  m_tool.Reset();
  m_tool.SetKnownLength(m_knownLength ? m_knownLength(m_nRun) : 0);
  m_bRunEnded = false;
  m_bRunFed = false;
}

// Only the tool runs' own banners count: other windows' work may share the
// log (the ripper's disc probe ends with a banner of its own).
CLogProgress::Banner CLogProgress::ReadBanner(std::string_view text) {
  if (text.rfind(kRule, 0) != 0) return Banner::None;
  std::string_view headline = text.substr(kRule.size());
  headline = headline.substr(0, headline.find('\n'));
  if (headline == "Done !") return Banner::Done;
  if (headline == "Failed !") return Banner::Failed;
  return Banner::Other;
}

bool CLogProgress::StartsWithAny(std::string_view text, const std::vector<std::string>& starts) {
  for (const std::string& start : starts) {
    if (!start.empty() && text.rfind(start, 0) == 0) return true;
  }
  return false;
}

// FFmpeg's first line; a run that follows another without a banner between
// them (the rip's post-conversion) shows its start only this way.
bool CLogProgress::HoldsFfmpegStart(std::string_view text) {
  constexpr std::string_view kStart = "ffmpeg version ";
  for (std::size_t at = text.find(kStart); at != std::string_view::npos; at = text.find(kStart, at + 1)) {
    if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r') return true;
  }
  return false;
}

void CLogProgress::OnText(std::string_view text) {
  const Banner banner = ReadBanner(text);
  switch (banner) {
    case Banner::Other:
      return;
    case Banner::Done:
    case Banner::Failed:
      if (m_nAsideBanners > 0) {
        --m_nAsideBanners;
        return;
      }
      if (banner == Banner::Done) m_tool.MarkDone();
      m_bRunEnded = true;
      return;
    case Banner::None:
      break;
  }
  if (StartsWithAny(text, m_texts.asides)) {
    ++m_nAsideBanners;
    return;
  }
  if (StartsWithAny(text, m_texts.runStarts) && (m_bRunFed || m_bRunEnded)) StartRun();
}

void CLogProgress::OnToolOutput(std::string_view chunk) {
  if (m_bRunEnded || (m_bRunFed && HoldsFfmpegStart(chunk))) StartRun();
  m_tool.Feed(chunk);
  m_bRunFed = true;
}

}  // namespace tl
