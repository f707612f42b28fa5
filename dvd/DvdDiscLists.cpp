/*
 * Rebuilds the ripper's drop-down lists from the global disc tables that a probe fills. Each list
 * is emptied, refilled and set to entry 0, so a choice made earlier does not survive. The chapter
 * list depends on the title list: it is filled again whenever the title changes.
 */
#include "dvd/DvdDiscLists.h"

#include <string>

#include "dvd/DvdDiscInfo.h"

namespace {

// "All" takes entry 0, so entry n is chapter n. A position outside the table, such as -1, counts 0
// chapters and leaves "All" alone.
void FillChapterList(tl::IListControl& list, int titlePosition) {
  list.ResetContent();
  list.AddString("All");
  const int count = DvdChapterCountOf(titlePosition);
  for (int chapter = 1; chapter <= count; ++chapter) list.AddString(std::to_string(chapter));
  list.SetCurSel(0);
}

void FillLanguageList(tl::IListControl& list, const char* special, const std::string* table, int count) {
  list.ResetContent();
  list.AddString(special);
  // Table entry i lands at list entry i + 1, behind the special one.
  for (int i = 0; i < count && i < kDvdMaxTableEntries; ++i) list.AddString(table[i]);
  list.SetCurSel(0);
}

void SetOnly(tl::IListControl& list, const char* entry) {
  list.ResetContent();
  list.AddString(entry);
  list.SetCurSel(0);
}

}  // namespace

void ResetDiscLists(const CDvdDiscLists& lists) {
  SetOnly(*lists.pTitleList, "1");
  SetOnly(*lists.pChapterList, "All");
  SetOnly(*lists.pAudioList, "(Default)");
  SetOnly(*lists.pSubtitleList, "(None)");
}

void OnDvdInfoReady(const CDvdDiscLists& lists) {
  tl::IListControl& titles = *lists.pTitleList;
  titles.ResetContent();
  const int titleCount = g_nDvdTitleCount.load();
  for (int title = 1; title <= titleCount && title <= kDvdMaxTableEntries; ++title)
    titles.AddString(std::to_string(title));
  // A probe can report 0 titles; the list then stays empty with nothing selected.
  if (titles.GetCount() > 0) titles.SetCurSel(0);
  FillChapterList(*lists.pChapterList, 0);
  FillLanguageList(*lists.pAudioList, "(Default)", g_astrDvdAudioLang, g_nDvdAudioLangCount.load());
  FillLanguageList(*lists.pSubtitleList, "(None)", g_astrDvdSubLang, g_nDvdSubLangCount.load());
}

void OnTitleChange(const CDvdDiscLists& lists) { FillChapterList(*lists.pChapterList, lists.pTitleList->GetCurSel()); }
