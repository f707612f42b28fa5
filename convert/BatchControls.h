#pragma once
// What a batch started from the converter window reads in place of the
// window's controls: its list, format and part flag as they were at Start,
// in memory. The window hands these to the worker (Publish) for the whole
// batch, so the worker never reads a window control for them again and
// nothing the window does during the batch (a drop, the main window's mode
// buttons, a click on the part check box) changes the batch.
//
// Made and published on the UI thread; read by the worker.
#include <string>
#include <vector>

#include "convert/BatchFileList.h"
#include "platform/MemoryControls.h"

class CBatchControls {
 public:
  // files in the order the window shows them; format the profile index (-1:
  // none); shownList the window's list, which follows the worker's removals.
  CBatchControls(std::vector<std::string> files, int format, bool part, tl::IListControl* shownList);

  // Makes these the worker's g_pFileList, g_pFormatCombo and g_pPartCheck.
  void Publish();
  // Hands the worker's controls back to the given ones, where they are
  // still ours.
  void Unpublish(tl::IListControl* files, tl::IListControl* format, tl::ICheckControl* part);

  CBatchFileList& Files() { return m_files; }
  bool Part() const { return m_bPart; }

 private:
  CBatchFileList m_files;
  tl::MemoryList m_format;
  tl::MemoryCheck m_part;
  const bool m_bPart;
};
