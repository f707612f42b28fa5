/*
 * Guards the chapter table: a position of -1 or 32 yields 0.
 */
#include "dvd/DvdDiscInfo.h"

int DvdDiscInfo::ChapterCountOf(int titlePosition) const {
  if (titlePosition < 0 || titlePosition >= kDvdMaxTableEntries) return 0;
  return chapterCounts[static_cast<std::size_t>(titlePosition)];
}
