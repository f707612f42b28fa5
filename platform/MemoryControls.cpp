/*
 * Keeps a log's texts and a list's entries in memory, with no window behind them. The methods take
 * the object's mutex and readers get copies, so threads can share an object. An index out of range
 * is ignored, reads as empty text or clears the selection.
 */
#include "platform/MemoryControls.h"

#include <algorithm>

#include "platform/Paths.h"

namespace tl {

void MemoryLog::SetText(const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_texts.push_back(text);
  }
  // Called after the lock is released, so the callback can call Texts or Current without
  // deadlocking on the mutex.
  if (m_onText) m_onText(text);
}

std::vector<std::string> MemoryLog::Texts() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_texts;
}

std::string MemoryLog::Current() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_texts.empty() ? std::string() : m_texts.back();
}

int MemoryList::GetCount() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return static_cast<int>(m_entries.size());
}

std::string MemoryList::GetText(int index) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return {};
  return m_entries[index];
}

void MemoryList::AddString(const std::string& text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_sorted) {
    m_entries.push_back(text);
    return;
  }
  // A sorted list box inserts before the first entry that sorts after the
  // new one, ignoring case.
  const std::string key = AsciiLower(text);
  // Equal keys do not stop the search: b goes into a, B, c after B.
  auto pos =
      std::find_if(m_entries.begin(), m_entries.end(), [&](const std::string& e) { return AsciiLower(e) > key; });
  m_entries.insert(pos, text);
}

void MemoryList::DeleteString(int index) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
  m_entries.erase(m_entries.begin() + index);
  // Keeps m_sel a valid position or -1: with three entries and the last selected, any deletion
  // leaves two and clears it.
  if (m_sel >= static_cast<int>(m_entries.size())) m_sel = -1;
}

void MemoryList::ResetContent() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_entries.clear();
  m_sel = -1;
}

int MemoryList::GetCurSel() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_sel;
}

void MemoryList::SetCurSel(int index) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_sel = index >= 0 && index < static_cast<int>(m_entries.size()) ? index : -1;
}

std::vector<std::string> MemoryList::Entries() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_entries;
}

}  // namespace tl
