#pragma once
// The four lists of the ripper that a probe refills, reached through the
// list interface (the dialog's drop-down lists, or memory lists), and their
// entries as texts.
#include <string>
#include <vector>

#include "dvd/DvdDiscInfo.h"
#include "platform/Controls.h"

struct CDvdDiscLists {
  tl::IListControl* pTitleList = nullptr;     // 1006
  tl::IListControl* pChapterList = nullptr;   // 1011
  tl::IListControl* pAudioList = nullptr;     // 1009
  tl::IListControl* pSubtitleList = nullptr;  // 1012
};

// "1" ... the title count.
std::vector<std::string> DvdTitleEntries(const DvdDiscInfo& disc);
// "All", then "1" ... the chapter count of the title at titlePosition.
std::vector<std::string> DvdChapterEntries(const DvdDiscInfo& disc, int titlePosition);
// "(Default)", then the audio languages.
std::vector<std::string> DvdAudioEntries(const DvdDiscInfo& disc);
// "(None)", then the subtitle languages.
std::vector<std::string> DvdSubtitleEntries(const DvdDiscInfo& disc);

// Each list back to its one default entry ("1", "All", "(Default)",
// "(None)"), entry 0 selected.
void ResetDiscLists(const CDvdDiscLists& lists);

// The probe has ended: the lists take what it learned of the disc; the
// chapter list is that of title 1. Entry 0 of each is selected.
void OnDvdInfoReady(const CDvdDiscLists& lists, const DvdDiscInfo& disc);

// The user picked another title: its chapters, "All" selected.
void OnTitleChange(const CDvdDiscLists& lists, const DvdDiscInfo& disc);
