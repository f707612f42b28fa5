// libFuzzer target: feeds bytes to the identify-output reader in pieces whose
// lengths the input chooses (the tool's reads may end anywhere, even inside
// a key), and checks that the disc information comes out as when the same
// text is cut into lines at once and each line parsed, and that it stays in
// bounds.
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

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "identify reader: %s\n", what);
  std::abort();
}

void CheckBounds(const DvdDiscInfo& disc) {
  Check(disc.titleCount >= 0 && disc.titleCount <= kDvdMaxTableEntries, "title count out of bounds");
  for (const int count : disc.chapterCounts)
    Check(count >= 0 && count <= kDvdMaxChapters, "chapter count out of bounds");
  for (const std::vector<std::string>* table : {&disc.audioLanguages, &disc.subtitleLanguages}) {
    Check(table->size() <= static_cast<std::size_t>(kDvdMaxTableEntries), "language count out of bounds");
    for (const std::string& language : *table) {
      Check(!language.empty() && language.size() <= kDvdMaxLanguageChars, "language length out of bounds");
      Check(language.find_first_of("\r\n") == std::string::npos, "language holds a line end");
    }
  }
}

// The reference: the text cut into lines at once, each parsed on its own.
bool ParseByLines(std::string_view text, DvdDiscInfo& disc) {
  bool sawTitles = false;
  while (true) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (!line.empty() && line.size() <= kDvdMaxIdentifyLine && ParseDvdIdentifyLine(line, disc)) sawTitles = true;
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

  DvdDiscInfo expected;
  const bool byLines = ParseByLines(text, expected);
  CheckBounds(expected);

  CDvdIdentifyReader reader;
  std::string_view rest = text;
  for (std::size_t i = 0; !rest.empty(); ++i) {
    const std::size_t length = lengths.empty() ? rest.size() : lengths[i % lengths.size()] + 1;
    const std::size_t take = length < rest.size() ? length : rest.size();
    reader.Feed(rest.substr(0, take));
    rest.remove_prefix(take);
  }
  reader.Finish();
  Check(reader.Disc() == expected && reader.SawTitles() == byLines, "pieces and whole lines disagree");
  return 0;
}
