#pragma once
// What the latest probe learned of the disc: one set for the whole run,
// written by the probe worker, read by the dialog's lists. The counts are
// atomics because the title list's change handler may read a chapter count
// while a probe is writing.
#include <atomic>
#include <string>

// Every table stops filling at this many entries.
inline constexpr int kDvdMaxTableEntries = 32;
inline constexpr int kDvdTableSize = 35;
// A DVD title holds at most 99 chapters; a larger count read from tool
// output is clamped before it sizes a list.
inline constexpr int kDvdMaxChapters = 99;
// A language code is a few letters; longer values are cut to this.
inline constexpr std::size_t kDvdMaxLanguageChars = 16;

extern std::atomic<int> g_nDvdTitleCount;
extern std::atomic<int> g_anDvdChapterCount[kDvdTableSize];
extern std::atomic<int> g_nDvdChapterEntries;
extern std::string g_astrDvdAudioLang[kDvdTableSize];
extern std::atomic<int> g_nDvdAudioLangCount;
extern std::string g_astrDvdSubLang[kDvdTableSize];
extern std::atomic<int> g_nDvdSubLangCount;

// Start of a probe: no entries, one title. The tables keep their old values
// (only the counts say what is valid).
void ResetDiscInfo();

// The chapter count of the title at list position, or 0 for a title that
// the latest probe did not report.
int DvdChapterCountOf(int titlePosition);
