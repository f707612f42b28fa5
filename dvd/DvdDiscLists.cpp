/*
 * Turns a disc's counts and languages into list texts and puts them in the ripper's lists. The
 * entry functions only build strings; the reset, probe and title-change handlers hand them to
 * Fill. The list pointers a handler uses must be set beforehand.
 */
#include "dvd/DvdDiscLists.h"

#include <algorithm>

namespace {

// With "All" as first, entry n is chapter n; with a null first, entry 0 is "1". A count of 0
// leaves just first, or nothing.
std::vector<std::string> Counted(const char* first, int count) {
  std::vector<std::string> entries;
  if (first) entries.emplace_back(first);
  for (int n = 1; n <= count; ++n) entries.push_back(std::to_string(n));
  return entries;
}

std::vector<std::string> Languages(const char* special, const std::vector<std::string>& languages) {
  std::vector<std::string> entries{special};
  // The special entry is not counted in the cap: 40 languages give 33 entries.
  const std::size_t count = std::min<std::size_t>(languages.size(), kDvdMaxTableEntries);
  entries.insert(entries.end(), languages.begin(), languages.begin() + static_cast<long>(count));
  return entries;
}

// Entry 0 selected, when there is one.
void Fill(tl::IListControl& list, const std::vector<std::string>& entries) {
  // Without this, a new disc's entries would follow the old ones.
  list.ResetContent();
  for (const std::string& entry : entries) list.AddString(entry);
  if (!entries.empty()) list.SetCurSel(0);
}

}  // namespace

std::vector<std::string> DvdTitleEntries(const DvdDiscInfo& disc) {
  return Counted(nullptr, std::clamp(disc.titleCount, 0, kDvdMaxTableEntries));
}

std::vector<std::string> DvdChapterEntries(const DvdDiscInfo& disc, int titlePosition) {
  return Counted("All", std::clamp(disc.ChapterCountOf(titlePosition), 0, kDvdMaxChapters));
}

std::vector<std::string> DvdAudioEntries(const DvdDiscInfo& disc) {
  return Languages("(Default)", disc.audioLanguages);
}

std::vector<std::string> DvdSubtitleEntries(const DvdDiscInfo& disc) {
  return Languages("(None)", disc.subtitleLanguages);
}

void ResetDiscLists(const CDvdDiscLists& lists) {
  Fill(*lists.pTitleList, {"1"});
  Fill(*lists.pChapterList, {"All"});
  Fill(*lists.pAudioList, {"(Default)"});
  Fill(*lists.pSubtitleList, {"(None)"});
}

void OnDvdInfoReady(const CDvdDiscLists& lists, const DvdDiscInfo& disc) {
  Fill(*lists.pTitleList, DvdTitleEntries(disc));
  Fill(*lists.pChapterList, DvdChapterEntries(disc, 0));
  Fill(*lists.pAudioList, DvdAudioEntries(disc));
  Fill(*lists.pSubtitleList, DvdSubtitleEntries(disc));
}

void OnTitleChange(const CDvdDiscLists& lists, const DvdDiscInfo& disc) {
  // Titles have no special entry in front, so selection 2 is title 3 and reads chapterCounts[2].
  Fill(*lists.pChapterList, DvdChapterEntries(disc, lists.pTitleList->GetCurSel()));
}
