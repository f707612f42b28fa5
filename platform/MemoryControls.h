#pragma once
// Plain in-memory controls: fakes for tests and the controls of the
// command-line front end. Thread-safe, since workers call them.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Controls.h"

namespace tl {

// Keeps every text it was given, in order, and can pass each on.
class MemoryLog : public ILogWindow {
 public:
  explicit MemoryLog(std::function<void(const std::string&)> onText = {}) : m_onText(std::move(onText)) {}
  void SetText(const std::string& text) override;
  std::vector<std::string> Texts() const;
  std::string Current() const;

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_texts;
  std::function<void(const std::string&)> m_onText;
};

// A list; with sorted set, AddString keeps the entries in the order of a
// sorted list box (case-insensitive).
class MemoryList : public IListControl {
 public:
  explicit MemoryList(bool sorted = false) : m_sorted(sorted) {}
  int GetCount() override;
  std::string GetText(int index) override;
  void AddString(const std::string& text) override;
  void DeleteString(int index) override;
  void ResetContent() override;
  int GetCurSel() override;
  void SetCurSel(int index) override;
  std::vector<std::string> Entries();

 private:
  std::mutex m_mutex;
  bool m_sorted;
  std::vector<std::string> m_entries;
  int m_sel = -1;
};

class MemoryCheck : public ICheckControl {
 public:
  explicit MemoryCheck(int state = 0) : m_state(state) {}
  int GetCheck() override { return m_state; }
  void SetCheck(int state) { m_state = state; }

 private:
  std::atomic<int> m_state;
};

// Hands each message to a function (stderr for the command line, a record
// in tests) and returns at once, as if OK were pressed.
class CallbackMessageBox : public IMessageBox {
 public:
  explicit CallbackMessageBox(std::function<void(const std::string&)> fn) : m_fn(std::move(fn)) {}
  void Show(const std::string& text) override { m_fn(text); }

 private:
  std::function<void(const std::string&)> m_fn;
};

}  // namespace tl
