#include "dvd/DvdIdentifyParser.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "dvd/DvdDiscInfo.h"

namespace {

constexpr const char* kTitlesKey = "ID_DVD_TITLES=";
constexpr const char* kChaptersKey = "_CHAPTERS=";
// Digits are removed before these are looked for, so stream numbers vanish.
constexpr const char* kAudioKey = "ID_AID__LANG=";
constexpr const char* kSubtitleKey = "ID_SID__LANG=";

// The value after a key: the first character is always taken, then up to
// the next line end or the end of the chunk.
std::string ValueAt(const std::string& chunk, std::size_t start) {
  if (start >= chunk.size()) return {};
  std::size_t end = chunk.find_first_of("\r\n", start + 1);
  if (end == std::string::npos) end = chunk.size();
  return chunk.substr(start, end - start);
}

// Finds key, marks the occurrence so the next search moves on, and returns
// the position just after it; npos when the key is absent.
std::size_t TakeNext(std::string& chunk, const std::string& key) {
  const std::size_t pos = chunk.find(key);
  if (pos == std::string::npos) return pos;
  chunk[pos] = '%';
  return pos + key.size();
}

std::string BoundedLanguage(const std::string& chunk, std::size_t start) {
  std::string value = ValueAt(chunk, start);
  if (value.size() > kDvdMaxLanguageChars) value.resize(kDvdMaxLanguageChars);
  return value;
}

// Returns false when the table was already full and the chunk must not be
// examined further.
bool ReadChapterCounts(std::string& chunk) {
  for (;;) {
    if (chunk.find(kChaptersKey) == std::string::npos) return true;
    const int entries = g_nDvdChapterEntries.load();
    if (entries >= kDvdMaxTableEntries) return false;
    const std::size_t start = TakeNext(chunk, kChaptersKey);
    const int count = std::clamp(SaturatingAtoi(ValueAt(chunk, start)), 0, kDvdMaxChapters);
    g_anDvdChapterCount[entries] = count;
    g_nDvdChapterEntries = entries + 1;
  }
}

bool ReadAudioLanguages(std::string& chunk) {
  for (;;) {
    if (chunk.find(kAudioKey) == std::string::npos) return true;
    const int count = g_nDvdAudioLangCount.load();
    if (count >= kDvdMaxTableEntries) return false;
    g_astrDvdAudioLang[count] = BoundedLanguage(chunk, TakeNext(chunk, kAudioKey));
    g_nDvdAudioLangCount = count + 1;
  }
}

void ReadSubtitleLanguages(std::string& chunk) {
  while (g_nDvdSubLangCount.load() < kDvdMaxTableEntries && chunk.find(kSubtitleKey) != std::string::npos) {
    const int count = g_nDvdSubLangCount.load();
    g_astrDvdSubLang[count] = BoundedLanguage(chunk, TakeNext(chunk, kSubtitleKey));
    g_nDvdSubLangCount = count + 1;
  }
}

}  // namespace

int SaturatingAtoi(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;  // saturated either way
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool ParseDvdIdentify(std::string chunk) {
  bool sawTitles = false;
  const std::size_t titles = chunk.find(kTitlesKey);
  if (titles != std::string::npos) {
    const int count = SaturatingAtoi(ValueAt(chunk, titles + std::char_traits<char>::length(kTitlesKey)));
    g_nDvdTitleCount = std::clamp(count, 0, kDvdMaxTableEntries);
    sawTitles = true;
  }
  if (!ReadChapterCounts(chunk)) return sawTitles;
  chunk.erase(std::remove_if(chunk.begin(), chunk.end(), [](char c) { return c >= '0' && c <= '9'; }),
              chunk.end());
  if (!ReadAudioLanguages(chunk)) return sawTitles;
  ReadSubtitleLanguages(chunk);
  return sawTitles;
}
