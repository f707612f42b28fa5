#pragma once
// The four lists of the ripper that a probe refills, reached through the
// list interface (the dialog's drop-down lists, or memory lists).
#include "platform/Controls.h"

struct CDvdDiscLists {
  tl::IListControl* pTitleList = nullptr;     // 1006
  tl::IListControl* pChapterList = nullptr;   // 1011
  tl::IListControl* pAudioList = nullptr;     // 1009
  tl::IListControl* pSubtitleList = nullptr;  // 1012
};

// Each list back to its one default entry ("1", "All", "(Default)",
// "(None)"), entry 0 selected.
void ResetDiscLists(const CDvdDiscLists& lists);

// The probe has ended: the lists take what the disc tables hold; the
// chapter list is that of title 1.
void OnDvdInfoReady(const CDvdDiscLists& lists);

// The user picked another title: its chapters, "All" selected.
void OnTitleChange(const CDvdDiscLists& lists);
