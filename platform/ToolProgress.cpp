#include "platform/ToolProgress.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tl {

namespace {

// A line longer than this is no status line; keeping only its head bounds
// the memory a tool that never ends a line can take.
constexpr std::size_t kMaxLine = 1024;

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// A plain decimal number at the start of s (locale-independent); s moves past it.
std::optional<double> TakeNumber(std::string_view& s) {
  s = TrimLeft(s);
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end == s.data()) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}

// "HH:MM:SS.xx" (FFmpeg's form); a negative stamp counts as 0.
std::optional<double> TakeTimestamp(std::string_view s) {
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  double total = 0;
  for (int part = 0; part < 3; ++part) {
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front()))) return std::nullopt;
    const std::optional<double> v = TakeNumber(s);
    if (!v) return std::nullopt;
    total = total * 60 + *v;
    if (part < 2) {
      if (s.empty() || s.front() != ':') return std::nullopt;
      s.remove_prefix(1);
    }
  }
  return negative ? 0.0 : total;
}

// The text right after key in line, or nothing when key is absent.
std::optional<std::string_view> After(std::string_view line, std::string_view key) {
  const std::size_t at = line.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  return line.substr(at + key.size());
}

}  // namespace

void CToolProgress::SetKnownLength(double seconds) { m_knownLength = seconds > 0 ? seconds : 0; }

void CToolProgress::Reset() { *this = CToolProgress(); }

void CToolProgress::MarkDone() {
  m_fraction = 1.0;
  m_secondsLeft = 0.0;
}

void CToolProgress::Feed(std::string_view piece) {
  for (const char c : piece) {
    if (c == '\r' || c == '\n') {
      if (!m_line.empty()) ReadLine(m_line);
      m_line.clear();
    } else if (m_line.size() < kMaxLine) {
      m_line.push_back(c);
    }
  }
}

// The position over the fraction where both are known, as for the time
// left; else the shorter of the lengths given (a clip ends before its input).
ProgressSnapshot CToolProgress::Snapshot() const {
  std::optional<double> length;
  if (m_fraction && *m_fraction > 0 && m_position > 0)
    length = m_position / *m_fraction;
  else if (m_knownLength > 0 || m_toolLength > 0)
    length = m_knownLength > 0 && m_toolLength > 0 ? std::min(m_knownLength, m_toolLength)
                                                   : std::max(m_knownLength, m_toolLength);
  return {m_fraction, m_speed, m_secondsLeft, length};
}

void CToolProgress::RaiseFraction(double fraction) {
  fraction = std::clamp(fraction, 0.0, 1.0);
  if (!m_fraction || fraction > *m_fraction) m_fraction = fraction;
}

// The position and the fraction give the run's whole length, whichever
// measure the fraction came from.
void CToolProgress::UpdateTimeLeft() {
  if (m_fraction && *m_fraction >= 1.0)
    m_secondsLeft = 0.0;
  else if (m_fraction && *m_fraction > 0 && m_position > 0 && m_speed && *m_speed > 0)
    m_secondsLeft = m_position * (1.0 - *m_fraction) / *m_fraction / *m_speed;
  else
    m_secondsLeft.reset();
}

void CToolProgress::ReadLine(std::string_view line) {
  const std::string_view trimmed = TrimLeft(line);
  if (trimmed.rfind("Pos:", 0) == 0) return ReadMencoderStatus(trimmed);
  if (trimmed.rfind("VIDEO:", 0) == 0) return ReadMencoderHeader(trimmed);
  if (line.find("time=") != std::string_view::npos) return ReadFfmpegStatus(line);
  if (trimmed.rfind("Duration: ", 0) == 0) return ReadFfmpegDuration(trimmed);
  ReadFaadPercent(trimmed);
}

// Only the first input's length counts: later inputs (a separate sound
// track, a cover picture) do not say how long the output runs.
void CToolProgress::ReadFfmpegDuration(std::string_view line) {
  if (m_durationSeen) return;
  m_durationSeen = true;
  const std::optional<double> length = TakeTimestamp(line.substr(10));
  if (length && *length > 0) m_toolLength = *length;
}

void CToolProgress::ReadFfmpegStatus(std::string_view line) {
  if (const auto speedText = After(line, "speed=")) {
    std::string_view s = *speedText;
    const std::optional<double> speed = TakeNumber(s);
    if (speed && *speed > 0 && !s.empty() && s.front() == 'x') m_speed = *speed;
  }
  if (const std::optional<std::string_view> timeText = After(line, "time=")) {
    if (const std::optional<double> position = TakeTimestamp(*timeText)) {
      m_position = std::max(m_position, *position);
      if (m_knownLength > 0) RaiseFraction(m_position / m_knownLength);
      if (m_toolLength > 0) RaiseFraction(m_position / m_toolLength);
    }
  }
  UpdateTimeLeft();
}

// "VIDEO:  [FMP4]  160x120  24bpp  25.000 fps ...": the source's frame rate,
// which turns the encoding fps of the status lines into a speed.
void CToolProgress::ReadMencoderHeader(std::string_view line) {
  const std::size_t fps = line.find(" fps");
  if (fps == std::string_view::npos) return;
  std::size_t start = line.rfind(' ', fps - 1);
  start = start == std::string_view::npos ? 0 : start + 1;
  std::string_view number = line.substr(start, fps - start);
  if (const std::optional<double> v = TakeNumber(number); v && *v > 0) m_sourceFps = *v;
}

// "Pos:  12.3s    310f ( 5%)  25.10fps Trem:   0min   0mb  A-V:..."
void CToolProgress::ReadMencoderStatus(std::string_view line) {
  std::string_view rest = line.substr(4);
  const std::optional<double> position = TakeNumber(rest);
  if (position && !rest.empty() && rest.front() == 's') m_position = std::max(m_position, *position);
  std::optional<double> percent;
  if (const auto open = After(line, "(")) {
    std::string_view p = *open;
    percent = TakeNumber(p);
    if (p.empty() || p.front() != '%') percent.reset();
  }
  if (const auto close = After(line, "%)")) {
    std::string_view f = *close;
    const std::optional<double> fps = TakeNumber(f);
    if (fps && *fps > 0 && f.rfind("fps", 0) == 0 && m_sourceFps > 0) m_speed = *fps / m_sourceFps;
  }
  if (m_knownLength > 0 && m_position >= 0) RaiseFraction(m_position / m_knownLength);
  if (percent) RaiseFraction(*percent / 100.0);
  UpdateTimeLeft();
}

// "12% decoding file.aac." (and the bracketed "[12%]" form).
bool CToolProgress::ReadFaadPercent(std::string_view line) {
  const bool bracketed = !line.empty() && line.front() == '[';
  if (bracketed) line.remove_prefix(1);
  if (line.empty() || !std::isdigit(static_cast<unsigned char>(line.front()))) return false;
  const std::optional<double> percent = TakeNumber(line);
  if (!percent || line.empty() || line.front() != '%') return false;
  line.remove_prefix(1);
  if (bracketed ? line.rfind("]", 0) != 0 : !(line.empty() || line.front() == ' ')) return false;
  RaiseFraction(*percent / 100.0);
  return true;
}

}  // namespace tl
