#pragma once
// What tesselink-cli shows of a conversion batch, from the batch's events.
// One job at a time: the terminal's updating line follows the running file
// and its result line stays, as CCliProgress shows it. Several jobs: each
// file's lines (and with --verbose the tools' text) are kept aside and
// printed whole when that file ends, and the terminal's line reads
// "[k/N done, R running]" with the whole batch's percentage, speed and time
// left. A summary ends the batch either way.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cli/CliProgress.h"
#include "convert/BatchEvents.h"
#include "convert/BatchProgress.h"
#include "convert/ConvertBatch.h"

class CCliBatchView : public IConvertBatchEvents {
 public:
  CCliBatchView(const ConvertBatch& batch, bool verbose);
  ~CCliBatchView() override;

  void BatchNotice(const std::string& text) override;
  void FileBegan(int index, const std::string& input, const std::string& output) override;
  void FileText(int index, const std::string& text) override;
  void FileToolOutput(int index, std::string_view chunk) override;
  void FileRunBegan(int index, tl::RunKind kind, const std::string& file) override;
  void FileRunEnded(int index, tl::RunKind kind, tl::RunEnd end, const std::string& why) override;
  void FileImportBegan(int index, const std::string& file) override;
  void FileImportEnded(int index, const std::string& file, bool ok, const std::string& why) override;
  void FileEnded(const ConvertFileEnded& ended) override;
  void BatchEnded(const ConvertBatchResult& result) override;

  // Main thread: true once the batch has ended, else false after timeout.
  bool WaitForBatchEnd(std::chrono::milliseconds timeout);

  // Main thread, while the batch runs: redraws the status line of a batch
  // of several jobs (at most every kRedrawMs for speed and time alone).
  // Once the last file has ended, or a stop has come, the line is gone for
  // good: nothing is drawn after the last result.
  void Tick();
  // After the batch: a signal cut the running files short.
  void EndStopped();
  void PrintSummary();

 private:
  struct FileView;
  tl::ILogWindow& LogOf(int index);
  std::string Label(int index, const std::string& input) const;

  const bool m_parallel;
  const bool m_verbose;
  const double m_knownLength;
  const int m_total;
  tl::CCliProgress m_view;
  // Time left only once the estimate has settled, as in the window: the
  // first guess, from the tools' start-up, can be wrong by minutes.
  CBatchProgress m_progress;
  std::mutex m_mutex;  // guards m_files and m_imports
  std::map<int, std::unique_ptr<FileView>> m_files;
  struct Import {
    std::string file, why;
    bool ok;
  };
  std::map<int, std::vector<Import>> m_imports;  // told after the file's line
  std::condition_variable m_ended;
  bool m_batchEnded = false;  // guarded by m_mutex
  // Tick's state; m_statusMutex orders a redraw against the line's end.
  std::mutex m_statusMutex;
  bool m_statusOver = false;
  int m_filesEnded = 0;
  std::string m_shownStatus;
  int m_shownPercent = -1, m_shownDone = -1;
  long long m_shownAtMs = 0;
};
