#include "convert/BatchJournalRecorder.h"

#include <utility>

#include "convert/BatchJournalStore.h"

CBatchJournalRecorder::CBatchJournalRecorder(std::string path, IConvertBatchEvents& shown)
    : m_path(std::move(path)), m_shown(shown) {}

void CBatchJournalRecorder::Begin(const ConvertBatch& batch, int mode) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_journal = JournalOfBatch(batch, mode);
  m_open = true;
  WriteLocked();
}

void CBatchJournalRecorder::Joined(const std::vector<ConvertBatchFile>& files) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A batch that has ended takes no file: nothing to bring back.
  if (!m_open || files.size() <= m_journal.files.size()) return;
  for (std::size_t i = m_journal.files.size(); i < files.size(); ++i) {
    const bool ended = m_endedUnknown.erase(static_cast<int>(i)) != 0;
    m_journal.files.push_back({files[i].input, files[i].output, ended || files[i].alreadyDone});
  }
  WriteLocked();
}

void CBatchJournalRecorder::Forget() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_open = false;
  if (!m_path.empty()) RemoveBatchJournal(m_path);
}

std::string CBatchJournalRecorder::WriteProblem() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_problem;
}

// Written before the file's end is shown: what the user sees as done is in
// the journal.
void CBatchJournalRecorder::FileEnded(const ConvertFileEnded& ended) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_open && ended.index >= 0) {
      // A file that joined and ended before Joined was told of it.
      if (static_cast<std::size_t>(ended.index) >= m_journal.files.size()) {
        m_endedUnknown.insert(ended.index);
      } else if (!m_journal.files[ended.index].ended) {
        m_journal.files[ended.index].ended = true;
        WriteLocked();
      }
    }
  }
  m_shown.FileEnded(ended);
}

void CBatchJournalRecorder::BatchEnded(const ConvertBatchResult& result) {
  Forget();
  m_shown.BatchEnded(result);
}

void CBatchJournalRecorder::WriteLocked() {
  if (m_path.empty()) return;
  std::string why;
  m_problem = WriteBatchJournal(m_path, m_journal, &why) ? std::string() : why;
}
