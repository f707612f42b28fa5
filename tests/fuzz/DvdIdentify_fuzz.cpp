// libFuzzer target: feeds bytes to the identify-output reader in pieces whose
// lengths the input chooses (the tool's reads may end anywhere, even inside
// a key), and checks that the disc tables come out as when the same text is
// cut into lines at once and each line parsed, and that they stay in bounds.
//
// Input: one byte n, then (n % 16) bytes of piece lengths (each byte + 1,
// used in turn), then the tool's output.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dvd/DvdDiscInfo.h"
#include "dvd/DvdIdentifyParser.h"

namespace {

struct Tables {
  int titles = 0;
  int chapterEntries = 0;
  std::vector<int> chapters;
  std::vector<std::string> audio;
  std::vector<std::string> subtitles;
  bool sawTitles = false;

  bool operator==(const Tables&) const = default;
};

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "identify reader: %s\n", what);
  std::abort();
}

Tables Snapshot(bool sawTitles) {
  Tables tables;
  tables.titles = g_nDvdTitleCount;
  tables.chapterEntries = g_nDvdChapterEntries;
  for (const std::atomic<int>& count : g_anDvdChapterCount) tables.chapters.push_back(count);
  const int audio = g_nDvdAudioLangCount;
  const int subtitles = g_nDvdSubLangCount;
  Check(audio >= 0 && audio <= kDvdMaxTableEntries, "audio count out of bounds");
  Check(subtitles >= 0 && subtitles <= kDvdMaxTableEntries, "subtitle count out of bounds");
  tables.audio.assign(g_astrDvdAudioLang, g_astrDvdAudioLang + audio);
  tables.subtitles.assign(g_astrDvdSubLang, g_astrDvdSubLang + subtitles);
  tables.sawTitles = sawTitles;
  return tables;
}

void CheckBounds(const Tables& tables) {
  Check(tables.titles >= 0 && tables.titles <= kDvdMaxTableEntries, "title count out of bounds");
  Check(tables.chapterEntries >= 0 && tables.chapterEntries <= kDvdMaxTableEntries, "chapter entries out of bounds");
  for (std::size_t i = 0; i < tables.chapters.size(); ++i) {
    Check(tables.chapters[i] >= 0 && tables.chapters[i] <= kDvdMaxChapters, "chapter count out of bounds");
    Check(i < static_cast<std::size_t>(kDvdMaxTableEntries) || tables.chapters[i] == 0, "chapter past the table");
  }
  for (const std::vector<std::string>* table : {&tables.audio, &tables.subtitles}) {
    for (const std::string& language : *table) {
      Check(!language.empty() && language.size() <= kDvdMaxLanguageChars, "language length out of bounds");
      Check(language.find_first_of("\r\n") == std::string::npos, "language holds a line end");
    }
  }
}

// The reference: the text cut into lines at once, each parsed on its own.
bool ParseByLines(std::string_view text) {
  bool sawTitles = false;
  while (true) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (!line.empty() && line.size() <= kDvdMaxIdentifyLine && ParseDvdIdentifyLine(line)) sawTitles = true;
    if (end == std::string_view::npos) return sawTitles;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t cuts = data[0] % 16;
  if (size < 1 + cuts) return 0;
  const std::vector<std::size_t> lengths(data + 1, data + 1 + cuts);
  const std::string_view text(reinterpret_cast<const char*>(data + 1 + cuts), size - 1 - cuts);

  ResetDiscInfo();
  const bool byLines = ParseByLines(text);
  const Tables expected = Snapshot(byLines);
  CheckBounds(expected);

  ResetDiscInfo();
  CDvdIdentifyReader reader;
  std::string_view rest = text;
  for (std::size_t i = 0; !rest.empty(); ++i) {
    const std::size_t length = lengths.empty() ? rest.size() : lengths[i % lengths.size()] + 1;
    const std::size_t take = length < rest.size() ? length : rest.size();
    reader.Feed(rest.substr(0, take));
    rest.remove_prefix(take);
  }
  reader.Finish();
  Check(Snapshot(reader.SawTitles()) == expected, "pieces and whole lines disagree");
  return 0;
}
