#include "convert/BatchFileList.h"

#include <utility>

CBatchFileList::CBatchFileList(std::vector<std::string> entries, tl::IListControl* mirror)
    : m_entries(std::move(entries)), m_mirror(mirror) {}

int CBatchFileList::GetCount() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_entries.empty()) m_bClosed = true;
  return static_cast<int>(m_entries.size());
}

std::string CBatchFileList::GetText(int index) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return {};
  return m_entries[index];
}

void CBatchFileList::AddString(const std::string& text) { Append({text}); }

// The mirror is called without the lock held: it waits for the window's
// thread, which may be appending at that moment. Appends go to the end and
// removals come from the front, so the two lists still agree.
void CBatchFileList::DeleteString(int index) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
    m_entries.erase(m_entries.begin() + index);
    ++m_nTaken;
  }
  if (m_mirror != nullptr) m_mirror->DeleteString(index);
}

void CBatchFileList::ResetContent() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_entries.clear();
}

bool CBatchFileList::Append(const std::vector<std::string>& files) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_bClosed) return false;
  m_entries.insert(m_entries.end(), files.begin(), files.end());
  return true;
}

bool CBatchFileList::IsClosed() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bClosed;
}

int CBatchFileList::Taken() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nTaken;
}

int CBatchFileList::Remaining() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return static_cast<int>(m_entries.size());
}
