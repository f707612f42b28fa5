/*
 * Turns the events of a running batch into list marks, log text and a closing summary. Events
 * update the progress at once on the calling thread, while work on the widgets, the names and the
 * running list is posted to the UI thread. Latest texts, the result and two flags cross between
 * threads under m_mutex. A file is tied to its row by the batch index stored on the row, so
 * AddFiles has to mark the rows before the file's events can find them.
 */
#include "convert/widgets/ConvertBatchView.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <algorithm>
#include <filesystem>

#include "platform/SteadyClock.h"
#include "platform/ToolRelay.h"
#include "platform/widgets/QtControls.h"
#include "platform/widgets/UiThread.h"

namespace {

// Holds the file's batch index; a row without this data belongs to no file of the batch.
constexpr int kIndexRole = Qt::UserRole + 1;

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

CConvertBatchView::CConvertBatchView(QListWidget* list, QPlainTextEdit* log, int jobs, std::string folder,
                                     std::function<void(const std::string&)> notice)
    : m_list(list), m_log(log), m_jobs(jobs), m_folder(std::move(folder)), m_notice(std::move(notice)) {}

void CConvertBatchView::AddFiles(int firstIndex, const std::vector<std::string>& inputs) {
  Q_ASSERT(tl::IsUiThread());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    m_progress.AddFile(inputs[i]);
    ++m_total;
    if (!m_list) continue;
    // The rows stand in the batch's order; each knows its file's index.
    for (int row = 0; row < m_list->count(); ++row) {
      QListWidgetItem* item = m_list->item(row);
      // Skipping marked rows lets a path listed twice claim two rows. With firstIndex 3, the
      // second input (i = 1) marks its row 4.
      if (item->data(kIndexRole).isValid() || item->text().toStdString() != inputs[i]) continue;
      item->setData(kIndexRole, firstIndex + static_cast<int>(i));
      break;
    }
  }
}

// Called directly, not posted: the calling thread goes on only when the notice returns.
void CConvertBatchView::BatchNotice(const std::string& text) { m_notice(text); }

void CConvertBatchView::FileBegan(int index, const std::string& input, const std::string& /*output*/) {
  m_progress.FileBegan(index);
  tl::PostToUiThread(this, [this, index, name = NameOf(input)] {
    m_names[index] = name;
    m_running.push_back(index);
    MarkRunning(index, true);
    // A file already followed keeps the box; a later one gets it only when that file ends.
    if (m_followed < 0) Follow(index);
  });
}

void CConvertBatchView::FileText(int index, const std::string& text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_latest[index] = text;
  // A refresh still pending will read the text just stored, so three quick chunks cost one post
  // and show the last.
  if (m_refreshPosted) return;
  m_refreshPosted = true;
  tl::PostToUiThread(this, [this] { RefreshLog(); });
}

void CConvertBatchView::FileToolOutput(int index, std::string_view chunk) { m_progress.ToolOutput(index, chunk); }

void CConvertBatchView::FileRunBegan(int index, tl::RunKind kind, const std::string& /*file*/) {
  if (tl::ShowsProgress(kind)) m_progress.RunBegan(index, 0);
}

void CConvertBatchView::FileEnded(const ConvertFileEnded& ended) {
  m_progress.FileEnded(ended.index, ended.end == FileEnd::AlreadyDone);
  tl::PostToUiThread(this, [this, ended] {
    if (ended.end == FileEnd::Failed || ended.end == FileEnd::NotConvertible)
      m_failures.push_back(NameOf(ended.input) + ": " + (ended.why.empty() ? tr("failed").toStdString() : ended.why));
    // Taken out before the next file to follow is chosen below, or the front could be the file
    // that has just ended.
    std::erase(m_running, ended.index);
    m_names.erase(ended.index);
    RemoveRow(ended.index);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_latest.erase(ended.index);
    }
    if (m_followed == ended.index) Follow(m_running.empty() ? -1 : m_running.front());
  });
}

void CConvertBatchView::BatchEnded(const ConvertBatchResult& result) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Stored at once, while m_ended waits for the UI thread: Result() can be filled in while
    // Ended() is still false.
    m_result = result;
  }
  tl::PostToUiThread(this, [this, result] {
    // Shown before the window hears that the batch ended, so the summary
    // is there when the user looks.
    if (m_log && result.convertedFiles + result.failedFiles > 0)
      m_log->setPlainText(QString::fromStdString(SummaryText(result, m_folder, m_failures)));
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_ended = true;
    }
    // Called with the lock released, since the callback may call Ended(), which takes the same
    // non-recursive mutex.
    if (m_onEnded) {
      m_onEnded();
    }
  });
}

BatchEstimate CConvertBatchView::Estimate() { return m_progress.Estimate(tl::SteadyNowMs()); }

bool CConvertBatchView::Ended() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_ended;
}

ConvertBatchResult CConvertBatchView::Result() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_result;
}

std::vector<int> CConvertBatchView::Running() const { return m_running; }

bool CConvertBatchView::HoldsRow(const QListWidgetItem& row) { return row.data(kIndexRole).isValid(); }

std::string CConvertBatchView::SummaryText(const ConvertBatchResult& result, const std::string& folder,
                                           const std::vector<std::string>& failures) {
  // The banner every run's end has ("Failed !" when any file failed), the
  // counts, the folder, and why each failure failed.
  const std::string counts = QCoreApplication::translate("Messages", "%1 converted, %2 failed")
                                 .arg(result.convertedFiles)
                                 .arg(result.failedFiles)
                                 .toStdString();
  // With 3 converted and 1 failed this gives the "Failed !" banner, "3 converted, 1 failed", the
  // folder and one reason line.
  std::string text = tl::EndBanner(result.failedFiles > 0 ? "Failed !" : "Done !") + "\n" + counts + "\n" + folder;
  for (const std::string& failure : failures) text += "\n" + failure;
  return text;
}

void CConvertBatchView::RefreshLog() {
  Q_ASSERT(tl::IsUiThread());
  // Comes before the early return below, so progress moves even when the followed file has no
  // text.
  if (m_onMoved) {
    m_onMoved();
  }
  std::string text;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared under the lock that also covers reading the text: a chunk stored later finds the
    // flag down and posts a new refresh.
    m_refreshPosted = false;
    auto found = m_latest.find(m_followed);
    // With nothing followed (-1), or no text yet from the followed file, the box keeps what it
    // shows.
    if (found == m_latest.end()) return;
    text = found->second;
  }
  QString shown = tl::ShownText(text);
  // With several files at once the box says whose output it shows.
  if (m_jobs > 1 && m_total > 1) {
    auto name = m_names.find(m_followed);
    if (name != m_names.end())
      shown =
          tr("%1 (%n running)", nullptr, static_cast<int>(m_running.size())).arg(QString::fromStdString(name->second)) +
          "\n" + shown;
  }
  if (m_log) m_log->setPlainText(shown);
}

void CConvertBatchView::Follow(int index) {
  m_followed = index;
  RefreshLog();
}

// Searched anew for each call, because rows shift as ended files leave the list. The validity test
// matters for index 0: toInt() gives 0 for an unmarked row too. Returns -1 when the list is gone
// or no row matches.
int CConvertBatchView::RowOf(int index) const {
  if (!m_list) return -1;
  for (int row = 0; row < m_list->count(); ++row)
    if (m_list->item(row)->data(kIndexRole).toInt() == index && m_list->item(row)->data(kIndexRole).isValid())
      return row;
  return -1;
}

void CConvertBatchView::MarkRunning(int index, bool running) {
  const int row = RowOf(index);
  if (row < 0) return;
  QListWidgetItem* item = m_list->item(row);
  QFont font = item->font();
  font.setBold(running);
  item->setFont(font);
  item->setToolTip(running ? QObject::tr("Converting now") : QString());
}

void CConvertBatchView::RemoveRow(int index) {
  const int row = RowOf(index);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  if (row >= 0) delete m_list->takeItem(row);
}
