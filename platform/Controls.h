#pragma once
// The control interfaces through which workers reach windows. The Qt
// versions run each call on the UI thread and wait for it; tests and the
// command-line front end use plain in-memory versions.
#include <string>

namespace tl {

// A log box: shows only the latest text it was given.
class ILogWindow {
 public:
  virtual ~ILogWindow() = default;
  virtual void SetText(const std::string& text) = 0;
};

// A list box or drop-down list, addressed by entry position.
class IListControl {
 public:
  virtual ~IListControl() = default;
  virtual int GetCount() = 0;
  virtual std::string GetText(int index) = 0;
  virtual void AddString(const std::string& text) = 0;
  virtual void DeleteString(int index) = 0;
  virtual void ResetContent() = 0;
  virtual int GetCurSel() = 0;  // -1 when nothing is selected
  virtual void SetCurSel(int index) = 0;
};

// A check box (or radio button): 1 when ticked.
class ICheckControl {
 public:
  virtual ~ICheckControl() = default;
  virtual int GetCheck() = 0;
};

// A modal message box with one OK button; the caller waits until it closes.
class IMessageBox {
 public:
  virtual ~IMessageBox() = default;
  virtual void Show(const std::string& text) = 0;
};

}  // namespace tl
