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
  // A count left from an earlier disc would offer chapters this disc may not
  // have: a title the next probe does not report offers none.
  for (std::atomic<int>& count : g_anDvdChapterCount) count = 0;
  g_nDvdTitleCount = 1;
}

int DvdChapterCountOf(int titlePosition) {
  if (titlePosition < 0 || titlePosition >= kDvdMaxTableEntries) return 0;
  return g_anDvdChapterCount[titlePosition].load();
}
