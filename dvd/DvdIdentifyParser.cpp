#include "dvd/DvdIdentifyParser.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace {

constexpr std::string_view kTitlesKey = "ID_DVD_TITLES=";
constexpr std::string_view kTitlePrefix = "ID_DVD_TITLE_";
constexpr std::string_view kChaptersSuffix = "_CHAPTERS=";
constexpr std::string_view kAudioPrefix = "ID_AID_";
constexpr std::string_view kSubtitlePrefix = "ID_SID_";
constexpr std::string_view kLanguageSuffix = "_LANG=";
// A title or stream number longer than this is no number of the disc's.
constexpr std::size_t kMaxNumberDigits = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HoldsAt(std::string_view text, std::size_t pos, std::string_view part) {
  return pos <= text.size() && text.size() - pos >= part.size() && text.compare(pos, part.size(), part) == 0;
}

struct NumberedKey {
  int number;
  std::string_view value;
};

// prefix + decimal number + suffix, then the value up to the line's end. The
// key may stand anywhere in the line: the tool's standard error shares the
// pipe and can leave a fragment in front of it.
std::optional<NumberedKey> FindNumberedKey(std::string_view line, std::string_view prefix, std::string_view suffix) {
  for (std::size_t at = line.find(prefix); at != std::string_view::npos; at = line.find(prefix, at + 1)) {
    const std::size_t digits = at + prefix.size();
    std::size_t end = digits;
    while (end < line.size() && IsDigit(line[end]) && end - digits < kMaxNumberDigits) ++end;
    if (end == digits || !HoldsAt(line, end, suffix)) continue;
    return NumberedKey{SaturatingAtoi(line.substr(digits, end - digits)), line.substr(end + suffix.size())};
  }
  return std::nullopt;
}

bool ReadTitleCount(std::string_view line, DvdDiscInfo& disc) {
  const std::size_t at = line.find(kTitlesKey);
  if (at == std::string_view::npos) return false;
  disc.titleCount = std::clamp(SaturatingAtoi(line.substr(at + kTitlesKey.size())), 0, kDvdMaxTableEntries);
  return true;
}

// Each count belongs to the title its line names, whatever order the lines
// come in; a title outside 1..32 has no place in the table.
bool ReadChapterCount(std::string_view line, DvdDiscInfo& disc) {
  const std::optional<NumberedKey> key = FindNumberedKey(line, kTitlePrefix, kChaptersSuffix);
  if (!key) return false;
  if (key->number < 1 || key->number > kDvdMaxTableEntries) return true;
  disc.chapterCounts[static_cast<std::size_t>(key->number - 1)] =
      std::clamp(SaturatingAtoi(key->value), 0, kDvdMaxChapters);
  return true;
}

// Appends the line's language to the table (at most 32 entries, each cut to
// a few characters); an empty language offers nothing to choose.
bool ReadLanguage(std::string_view line, std::string_view prefix, std::vector<std::string>& table) {
  const std::optional<NumberedKey> key = FindNumberedKey(line, prefix, kLanguageSuffix);
  if (!key) return false;
  if (key->value.empty() || table.size() >= static_cast<std::size_t>(kDvdMaxTableEntries)) return true;
  table.emplace_back(key->value.substr(0, kDvdMaxLanguageChars));
  return true;
}

// The first "\r" or "\n", or npos: a plain loop, where find_first_of would
// look each byte up in the set of two.
std::size_t LineEnd(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || text[i] == '\r') return i;
  return std::string_view::npos;
}

}  // namespace

int SaturatingAtoi(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;  // saturated either way
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// MEncoder's texts (its English message table) for a disc it cannot open.
std::string_view DvdOpenFailureIn(std::string_view line) {
  for (std::string_view text :
       {"Couldn't open DVD device", "Can't open VMG info", "Invalid DVD title number", "Cannot open file/device"})
    if (const std::size_t at = line.find(text); at != std::string_view::npos) return line.substr(at);
  return {};
}

bool ParseDvdIdentifyLine(std::string_view line, DvdDiscInfo& disc) {
  // Most of the tool's lines are progress and codec talk: one look skips them.
  if (line.find("ID_") == std::string_view::npos) return false;
  if (ReadTitleCount(line, disc)) return true;
  if (ReadChapterCount(line, disc)) return false;
  if (ReadLanguage(line, kAudioPrefix, disc.audioLanguages)) return false;
  ReadLanguage(line, kSubtitlePrefix, disc.subtitleLanguages);
  return false;
}

void CDvdIdentifyReader::Feed(std::string_view chunk) {
  while (!chunk.empty()) {
    const std::size_t end = LineEnd(chunk);
    const std::string_view piece = chunk.substr(0, end == std::string_view::npos ? chunk.size() : end);
    if (end != std::string_view::npos && m_line.empty() && !m_overlong) {
      // A line whole within this read needs no copy.
      if (!piece.empty() && piece.size() <= kDvdMaxIdentifyLine) TakeLine(piece);
      chunk.remove_prefix(end + 1);
      continue;
    }
    if (!m_overlong && m_line.size() + piece.size() > kDvdMaxIdentifyLine) {
      m_overlong = true;
      std::string().swap(m_line);
    }
    if (!m_overlong) m_line.append(piece);
    if (end == std::string_view::npos) return;
    EndLine();
    chunk.remove_prefix(end + 1);
  }
}

void CDvdIdentifyReader::Finish() { EndLine(); }

void CDvdIdentifyReader::TakeLine(std::string_view line) {
  if (ParseDvdIdentifyLine(line, m_disc)) m_sawTitles = true;
  // The first that comes is kept: MEncoder names a device it cannot open
  // before the disc it then cannot play.
  if (m_openFailure.empty()) m_openFailure = DvdOpenFailureIn(line);
}

void CDvdIdentifyReader::EndLine() {
  if (!m_overlong && !m_line.empty()) TakeLine(m_line);
  m_line.clear();
  m_overlong = false;
}

bool ParseDvdIdentify(std::string_view output, DvdDiscInfo& disc) {
  CDvdIdentifyReader reader;
  reader.Feed(output);
  reader.Finish();
  disc = reader.Disc();
  return reader.SawTitles();
}
