#include "dvd/DvdDiscInfo.h"

std::atomic<int> g_nDvdTitleCount{0};
std::atomic<int> g_anDvdChapterCount[kDvdTableSize] = {};
std::atomic<int> g_nDvdChapterEntries{0};
std::string g_astrDvdAudioLang[kDvdTableSize];
std::atomic<int> g_nDvdAudioLangCount{0};
std::string g_astrDvdSubLang[kDvdTableSize];
std::atomic<int> g_nDvdSubLangCount{0};

void ResetDiscInfo() {
  g_nDvdSubLangCount = 0;
  g_nDvdAudioLangCount = 0;
  g_nDvdChapterEntries = 0;
  g_nDvdTitleCount = 1;
}

int DvdChapterCountOf(int titlePosition) {
  // A count left from an earlier disc would offer chapters this disc may not
  // have, so only counts reported by the latest probe are used.
  if (titlePosition < 0 || titlePosition >= g_nDvdChapterEntries.load()) return 0;
  return g_anDvdChapterCount[titlePosition].load();
}
