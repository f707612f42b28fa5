#pragma once
// The file list a batch started from the converter window works off: the
// window's entries as they were at Start, in the order shown, held in memory
// so that nothing the window does later re-sorts or replaces them. Files
// that come during the batch join its end. The worker's removals are
// repeated on the window's list (the mirror), which therefore shows the
// same entries in the same order.
//
// Once the list has been found empty it takes no further file: the worker
// ends at that moment, so a file that comes later belongs to the next batch
// and Append says so. Thread-safe.
#include <mutex>
#include <string>
#include <vector>

#include "platform/Controls.h"

class CBatchFileList : public tl::IListControl {
 public:
  // mirror: the window's list, or null; it must outlive this list or read
  // as empty once its widget is gone (tl::QtListControl does).
  CBatchFileList(std::vector<std::string> entries, tl::IListControl* mirror);

  // 0 closes the list: nothing can join it any more.
  int GetCount() override;
  std::string GetText(int index) override;
  // Joins the end, unless the list is closed.
  void AddString(const std::string& text) override;
  // Takes the entry off, and off the mirror.
  void DeleteString(int index) override;
  void ResetContent() override;
  int GetCurSel() override { return -1; }
  void SetCurSel(int /*index*/) override {}

  // Every file joins the end, in the order given; false, taking none, when
  // the list is closed.
  bool Append(const std::vector<std::string>& files);
  bool IsClosed();
  // For the progress display: entries taken off so far, and those left (a
  // look that closes nothing).
  int Taken();
  int Remaining();

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_entries;
  tl::IListControl* const m_mirror;
  int m_nTaken = 0;
  bool m_bClosed = false;
};
