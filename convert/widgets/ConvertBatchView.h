#pragma once
// How the converter window shows a running batch, from the batch's events:
// the list marks the files that run and loses each file once it has ended;
// the log box follows one running file (the first of those that run) and
// says which; the whole batch's progress is kept for the strip, the title
// and the taskbar; and when the batch ends the log says what happened
// under its banner, with every failed file's reason.
//
// The events come on the jobs' threads: each is posted to the UI thread and
// the jobs never wait for it. A tool's chunks are not posted one by one:
// the latest text of each file is kept and the box is refreshed once per
// post.
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "convert/BatchEvents.h"
#include "convert/BatchProgress.h"

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;

class CConvertBatchView : public QObject, public IConvertBatchEvents {
  Q_OBJECT
 public:
  // list, log: the window's; jobs: files at once; folder: as the user typed it.
  CConvertBatchView(QListWidget* list, QPlainTextEdit* log, int jobs, std::string folder,
                    std::function<void(const std::string&)> notice);

  // UI thread: called once the batch has ended and its summary is shown.
  void OnEnded(std::function<void()> ended) { m_onEnded = std::move(ended); }
  // UI thread: called when a running file has told something new.
  void OnMoved(std::function<void()> moved) { m_onMoved = std::move(moved); }

  // UI thread: the files of the batch at Start, shown in the list in order;
  // and files that join it later.
  void AddFiles(int firstIndex, const std::vector<std::string>& inputs);

  void BatchNotice(const std::string& text) override;
  void FileBegan(int index, const std::string& input, const std::string& output) override;
  void FileText(int index, const std::string& text) override;
  void FileToolOutput(int index, std::string_view chunk) override;
  void FileRunBegan(int index, tl::RunKind kind, const std::string& file) override;
  void FileEnded(const ConvertFileEnded& ended) override;
  void BatchEnded(const ConvertBatchResult& result) override;

  // Any thread.
  BatchEstimate Estimate();
  bool Ended();
  ConvertBatchResult Result();
  // UI thread: the file the log box follows, or -1.
  int Followed() const { return m_followed; }
  // UI thread: the indexes the list marks as running.
  std::vector<int> Running() const;
  // UI thread: whether row stands for a file of this batch.
  static bool HoldsRow(const QListWidgetItem& row);

  // The log's summary of an ended batch: the banner, the folder, then each
  // failed file with its reason.
  static std::string SummaryText(const ConvertBatchResult& result, const std::string& folder,
                                 const std::vector<std::string>& failures);

 private:
  void RefreshLog();  // UI thread
  void Follow(int index);
  void MarkRunning(int index, bool running);
  void RemoveRow(int index);
  int RowOf(int index) const;

  QPointer<QListWidget> m_list;
  QPointer<QPlainTextEdit> m_log;
  const int m_jobs;
  const std::string m_folder;
  std::function<void(const std::string&)> m_notice;
  std::function<void()> m_onEnded;
  std::function<void()> m_onMoved;
  CBatchProgress m_progress;

  std::mutex m_mutex;                   // guards what the jobs write
  std::map<int, std::string> m_latest;  // each running file's latest text
  bool m_refreshPosted = false;
  bool m_ended = false;
  ConvertBatchResult m_result;

  // UI thread only.
  std::map<int, std::string> m_names;  // running file -> its name
  std::vector<int> m_running;
  int m_followed = -1;
  int m_total = 0;
  std::vector<std::string> m_failures;
};
