#pragma once
// Keeps the journal (BatchJournal.h) of a running batch: it stands between
// the worker and whoever shows the batch, writes the journal whole when the
// batch starts, when files join it and when a file ends, each time before
// the event goes on, and removes it once the batch has ended, however it
// ended (all done, stopped by the user): only a batch that never told its
// end leaves a journal behind. A journal that cannot be written costs the
// batch nothing: it runs and is shown as without one.
//
// The events come on the worker's and the jobs' threads, Begin and Joined
// on the caller's; every member may be called from any thread.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "convert/BatchEvents.h"
#include "convert/BatchJournal.h"

class CBatchJournalRecorder : public IConvertBatchEvents {
 public:
  // path: the journal; "" keeps none. shown gets every event and must
  // outlive this.
  CBatchJournalRecorder(std::string path, IConvertBatchEvents& shown);

  // Before the worker starts; mode: the converter window's.
  void Begin(const ConvertBatch& batch, int mode);
  // After files joined: the batch's files so far, in order.
  void Joined(const std::vector<ConvertBatchFile>& files);
  // The batch did not start after all.
  void Forget();
  // Why the last write failed, or "".
  std::string WriteProblem() const;

  void BatchNotice(const std::string& text) override { m_shown.BatchNotice(text); }
  void FileBegan(int index, const std::string& input, const std::string& output) override {
    m_shown.FileBegan(index, input, output);
  }
  void FileText(int index, const std::string& text) override { m_shown.FileText(index, text); }
  void FileToolOutput(int index, std::string_view chunk) override { m_shown.FileToolOutput(index, chunk); }
  void FileRunBegan(int index, tl::RunKind kind, const std::string& file) override {
    m_shown.FileRunBegan(index, kind, file);
  }
  void FileRunEnded(int index, tl::RunKind kind, tl::RunEnd end, const std::string& why) override {
    m_shown.FileRunEnded(index, kind, end, why);
  }
  void FileImportBegan(int index, const std::string& file) override { m_shown.FileImportBegan(index, file); }
  void FileImportEnded(int index, const std::string& file, bool ok, const std::string& why) override {
    m_shown.FileImportEnded(index, file, ok, why);
  }
  void FileEnded(const ConvertFileEnded& ended) override;
  void BatchEnded(const ConvertBatchResult& result) override;

 private:
  void WriteLocked();

  const std::string m_path;
  IConvertBatchEvents& m_shown;
  mutable std::mutex m_mutex;  // guards everything below; held while writing
  BatchJournal m_journal;
  bool m_open = false;           // begun and not yet ended
  std::set<int> m_endedUnknown;  // ended before Joined told of them
  std::string m_problem;
};
