#pragma once
// A batch's events as a test reads them: every file's log calls go to one
// log window (for a batch of one job at a time, in the worker's order), the
// notices and the files' ends are kept, and the batch's end can be awaited.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "convert/BatchEvents.h"
#include "platform/Controls.h"

namespace tl::test {

class BatchRecorder : public IConvertBatchEvents {
 public:
  explicit BatchRecorder(ILogWindow& log) : m_log(log) {}
  void BatchNotice(const std::string& text) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notices.push_back(text);
  }
  void FileBegan(int index, const std::string& /*input*/, const std::string& /*output*/) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_began.push_back(index);
  }
  void FileText(int /*index*/, const std::string& text) override { m_log.SetText(text); }
  void FileToolOutput(int /*index*/, std::string_view chunk) override { m_log.ToolOutput(chunk); }
  void FileRunBegan(int /*index*/, RunKind kind, const std::string& file) override { m_log.RunBegan(kind, file); }
  void FileRunEnded(int /*index*/, RunKind kind, RunEnd end, const std::string& why) override {
    m_log.RunEnded(kind, end, why);
  }
  void FileImportBegan(int /*index*/, const std::string& file) override { m_log.ImportBegan(file); }
  void FileImportEnded(int /*index*/, const std::string& file, bool ok, const std::string& why) override {
    m_log.ImportEnded(file, ok, why);
  }
  void FileEnded(const ConvertFileEnded& ended) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ended.push_back(ended);
  }
  void BatchEnded(const ConvertBatchResult& result) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_batchEnds;
    m_result = result;
    m_changed.notify_all();
  }

  std::vector<std::string> Notices() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_notices;
  }
  std::vector<int> Began() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_began;
  }
  std::vector<ConvertFileEnded> Ended() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ended;
  }
  int BatchEnds() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_batchEnds;
  }

 private:
  ILogWindow& m_log;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::string> m_notices;
  std::vector<int> m_began;
  std::vector<ConvertFileEnded> m_ended;
  int m_batchEnds = 0;
  ConvertBatchResult m_result;
};

}  // namespace tl::test
