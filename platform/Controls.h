#pragma once
// The control interfaces through which workers reach windows. The Qt
// versions run each call on the UI thread and wait for it; tests and the
// command-line front end use plain in-memory versions.
#include <string>
#include <string_view>

#include "platform/RunEvents.h"

namespace tl {

// A log box: shows only the latest text it was given. It also hears the
// runs' and imports' events (ignored unless overridden).
class ILogWindow : public IRunEvents {
 public:
  virtual ~ILogWindow() = default;
  virtual void SetText(const std::string& text) = 0;
  // Each chunk of a running tool's output as read, before the log decides
  // what to show of it (a chunk carrying the tool's start-up banner is never
  // shown, and may hold the input's length): for a progress display. Called
  // on the thread that runs the tool; ignored unless overridden.
  virtual void ToolOutput(std::string_view /*chunk*/) {}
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
