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
// Entry n - 1 is the chapter count of title n, as its own line named it; 0
// for a title the latest probe did not report.
extern std::atomic<int> g_anDvdChapterCount[kDvdTableSize];
// The highest title number whose chapter count the latest probe reported.
extern std::atomic<int> g_nDvdChapterEntries;
extern std::string g_astrDvdAudioLang[kDvdTableSize];
extern std::atomic<int> g_nDvdAudioLangCount;
extern std::string g_astrDvdSubLang[kDvdTableSize];
extern std::atomic<int> g_nDvdSubLangCount;

// Start of a probe: no entries, one title, no chapter counts. The language
// tables keep their old texts (only the counts say what is valid).
void ResetDiscInfo();

// The chapter count of the title at list position (title position + 1), or
// 0 for a title that the latest probe did not report.
int DvdChapterCountOf(int titlePosition);
