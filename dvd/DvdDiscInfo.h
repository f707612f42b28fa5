#pragma once
// What a probe learned of the disc: a value that the probe hands over with
// its end, and from which the ripper's lists are filled. Each probe starts
// from a fresh one (one title, no chapter counts, no languages), so nothing
// of an earlier disc is ever offered for the next.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Every table stops filling at this many entries.
inline constexpr int kDvdMaxTableEntries = 32;
// A DVD title holds at most 99 chapters; a larger count read from tool
// output is clamped before it sizes a list.
inline constexpr int kDvdMaxChapters = 99;
// A language code is a few letters; longer values are cut to this.
inline constexpr std::size_t kDvdMaxLanguageChars = 16;

struct DvdDiscInfo {
  // The titles the disc reported, 0 to 32.
  int titleCount = 1;
  // Entry n - 1 is the chapter count of title n, as its own line named it;
  // 0 for a title that the probe did not report.
  std::array<int, kDvdMaxTableEntries> chapterCounts{};
  // In the order reported, at most 32 each, none empty.
  std::vector<std::string> audioLanguages;
  std::vector<std::string> subtitleLanguages;

  // The chapter count of the title at list position (title number - 1), or 0
  // for a position outside the table.
  int ChapterCountOf(int titlePosition) const;

  bool operator==(const DvdDiscInfo&) const = default;
};
