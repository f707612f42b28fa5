#include "convert/widgets/ConvertDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdlib>

#include "convert/BatchControls.h"
#include "convert/ConvertPipelines.h"
#include "convert/ConvertWorker.h"
#include "convert/DropFolder.h"
#include "convert/ToolRunner.h"
#include "convert/widgets/ConvertTemplate.h"
#include "platform/widgets/DesktopNotice.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/QtControls.h"
#include "platform/widgets/UiThread.h"
#include "platform/widgets/WorkEndNotice.h"
#include "skin/widgets/JobProgressView.h"
#include "skin/widgets/LayoutCorrection.h"

int g_nConvertMode = kConvertModeVideo;
QPointer<CConvertDlg> g_hConvertDlg;

namespace {

using namespace ConvertId;

// Timer ids of this window.
constexpr int kTimerFirstFormat = 0;  // once: select the first format
constexpr int kTimerToITunes = 1;     // every 2 s: read the library check box
constexpr int kTimerLayout = 7;       // once: the large-font correction
constexpr int kTimerBatchEnd = 8;     // while a batch runs: notice its end

const std::vector<int> kLayoutIds{kFiles,        kFolder, kBrowse,   kFormat,        kPartCheck, kPartLabel, kClipStart,
                                  kClipDuration, kLog,    kToITunes, kToITunesLabel, kStart,     kClose};

// Clears target if it still holds ours.
template <class Interface, class Ours>
void Unpublish(std::atomic<Interface*>& target, Ours* ours) {
  Interface* expected = ours;
  target.compare_exchange_strong(expected, nullptr);
}

}  // namespace

CConvertDlg::CConvertDlg(QWidget* parent)
    : CSkinnedToolDialog(ConvertDialogTemplate(), tl::SkinWindowId::Converter, parent) {}

CConvertDlg::~CConvertDlg() {
  UnpublishControls();
  tl::EndLogWindow(std::move(m_log), IsConvertBatchRunning());
  if (IsConvertBatchRunning()) {
    // The worker may hold a control interface it read before we took it
    // back; leave the objects to it. They only point at widgets through
    // guarded pointers, so they read as empty once the widgets are gone.
    (void)m_fileList.release();
    (void)m_formatCombo.release();
    (void)m_partCheck.release();
    (void)m_messageBox.release();
    (void)new std::shared_ptr<CBatchControls>(std::move(m_pBatch));
  }
}

void CConvertDlg::DoDataExchange() {
  DdxControl(kBrowse, m_btnBrowse);
  DdxControl(kStart, m_btnStart);
  DdxControl(kClose, m_btnClose);
}

bool CConvertDlg::OnInitDialog() {
  Q_ASSERT(tl::IsUiThread());
  CSkinnedToolDialog::OnInitDialog();
  g_hConvertDlg = this;

  m_formatCombo = std::make_unique<tl::QtListControl>(GetDlgItemAs<QComboBox>(kFormat));
  g_pFormatCombo = m_formatCombo.get();
  m_partCheck = std::make_unique<tl::QtCheckControl>(GetDlgItemAs<QCheckBox>(kPartCheck));
  g_pPartCheck = m_partCheck.get();
  m_pStartEdit = GetDlgItemAs<QLineEdit>(kClipStart);
  m_pDurationEdit = GetDlgItemAs<QLineEdit>(kClipDuration);

  SetTimer(kTimerFirstFormat, 100);
  SetTimer(kTimerToITunes, 2000);

  m_log = std::make_unique<tl::QtLogWindow>(GetDlgItemAs<QPlainTextEdit>(kLog));
  g_hConvertLog = m_log.get();
  m_fileList = std::make_unique<tl::QtListControl>(GetDlgItemAs<QListWidget>(kFiles));
  g_pFileList = m_fileList.get();
  m_messageBox = std::make_unique<tl::QtMessageBox>(this);
  g_pMessageBox = m_messageBox.get();
  SetUpProgress();
  // A batch that runs already (this window was made anew) keeps its
  // hand-over flag.
  if (!IsConvertBatchRunning()) {
    g_bBusy = false;
  }

  SetUpSkin(tl::SkinWindowId::Converter);

  SetTimer(kTimerLayout, 10);
  return true;
}

void CConvertDlg::SetUpProgress() {
  m_pProgress = new tl::CJobProgressView(*this, GetDlgItem(kLog));
  m_pProgress->Watch(*m_log);
}

// Which file of how many: counted from the batch's own list, so files that
// join it while it runs are counted too.
void CConvertDlg::BeginProgress() {
  tl::CJobProgressView::Job job;
  job.isRunning = [] { return IsConvertBatchRunning(); };
  // A clip's runs last as long as its duration; the whole file's length
  // is FFmpeg's to say.
  job.knownLength = [batch = m_pBatch](int) {
    return batch->Part() ? std::strtod(g_strClipDuration.c_str(), nullptr) : 0.0;
  };
  job.position = [batch = m_pBatch](int) {
    const int taken = batch->Files().Taken();
    const int total = taken + batch->Files().Remaining();
    return std::pair<int, int>{std::min(taken + 1, total), total};
  };
  job.ended = [this] { OnBatchEnded(); };
  m_pProgress->Begin(std::move(job));
}

void CConvertDlg::OnBatchEnded() {
  Q_ASSERT(tl::IsUiThread());
  const ConvertBatchResult result = LastConvertBatchResult();
  // A batch that did nothing (no format) has nothing to tell.
  if (result.stopped || m_bBatchClosed || result.convertedFiles + result.failedFiles == 0) {
    return;
  }
  tl::NoticeWorkEnd(*this, tl::kConversionEndSummary, result.convertedFiles, result.failedFiles, m_strBatchFolder);
}

void CConvertDlg::UnpublishControls() {
  Unpublish(g_pFormatCombo, m_formatCombo.get());
  Unpublish(g_pPartCheck, m_partCheck.get());
  Unpublish(g_pFileList, m_fileList.get());
  Unpublish(g_hConvertLog, m_log.get());
  Unpublish(g_pMessageBox, m_messageBox.get());
  if (m_pBatch) {
    m_pBatch->Unpublish(nullptr, nullptr, nullptr);
  }
  if (g_hConvertDlg == this) {
    g_hConvertDlg = nullptr;
  }
}

bool CConvertDlg::OnConverterMode() {
  Q_ASSERT(tl::IsUiThread());
  if (IsBatchRunning()) {
    // Straight into the box, not through the batch's log: this is no
    // part of the job's output.
    SetDlgItemText(kLog, kBatchKeepsItsSettingsText);
    return false;
  }
  if (auto* combo = GetDlgItemAs<QComboBox>(kFormat)) {
    combo->setCurrentIndex(g_nConvertMode >= 0 && g_nConvertMode < combo->count() ? g_nConvertMode : -1);
  }
  ShowDlgItem(kToITunesLabel, false);
  ShowDlgItem(kToITunes, false);
  CheckDlgButton(kToITunes, 0);
  CheckDlgButton(kPartCheck, 0);
  SetDlgItemText(kPartLabel, kPartLabelText);
  return true;
}

bool CConvertDlg::IsBatchRunning() {
  Q_ASSERT(tl::IsUiThread());
  if (!m_bBatchShown) {
    return false;
  }
  // A closed list takes no file any more: the worker is ending.
  if (IsConvertBatchRunning() && !m_pBatch->Files().IsClosed()) {
    return true;
  }
  m_bBatchShown = false;
  SortList();
  return false;
}

// Only once the worker has ended: until then it may still look at the
// list it was given.
void CConvertDlg::HandBackControls() {
  if (!m_bControlsLent || IsConvertBatchRunning()) {
    return;
  }
  m_pBatch->Unpublish(m_fileList.get(), m_formatCombo.get(), m_partCheck.get());
  m_bControlsLent = false;
}

void CConvertDlg::OnTimer(int id) {
  switch (id) {
    case kTimerFirstFormat:
      KillTimer(kTimerFirstFormat);
      if (auto* combo = GetDlgItemAs<QComboBox>(kFormat)) {
        combo->setCurrentIndex(0);
      }
      break;
    case kTimerToITunes:
      g_bToITunes = IsDlgButtonChecked(kToITunes) != 0;
      break;
    case kTimerLayout:
      KillTimer(kTimerLayout);
      tl::ApplyLayoutCorrection(*this, kLayoutIds, 0);
      break;
    case kTimerBatchEnd:
      IsBatchRunning();
      HandBackControls();
      if (!m_bBatchShown && !m_bControlsLent) {
        KillTimer(kTimerBatchEnd);
      }
      break;
    default:
      break;
  }
  CSkinnedToolDialog::OnTimer(id);
}

void CConvertDlg::OnCommand(int id) {
  if (id == kBrowse) {
    if (m_bBrowsing) {
      return;  // its browser is open already
    }
    m_bBrowsing = true;
    // The browser runs an event loop of its own: start it from the main
    // loop, not from inside the button's click, so nothing of the click
    // is left on the stack if the window goes while it is open.
    QPointer<CConvertDlg> self(this);
    tl::PostToUiThread(nullptr, [self] {
      if (self) {
        self->m_bBrowsing = false;
        self->OnBrowse();
      }
    });
    return;
  }
  if (id == kPartCheck) {
    OnPartCheck();
    return;
  }
  CSkinnedToolDialog::OnCommand(id);
}

void CConvertDlg::OnBrowse() { BrowseIntoField(kFolder, tl::OutputFolderKind::Video); }

void CConvertDlg::OnPartCheck() {
  SetDlgItemText(kClipStart, "0");
  SetDlgItemText(kClipDuration, "0");
}

// The batch takes the list in its shown order, the folder, the format, the
// part flag and the clip as they are now; nothing done to the window later
// changes them.
void CConvertDlg::OnOK() {
  Q_ASSERT(tl::IsUiThread());
  if (IsBatchRunning() || IsConvertBatchRunning()) {
    TellUser(kBatchRunningText);
    return;
  }
  HandBackControls();
  std::vector<std::string> files = ListedFiles();
  if (files.empty()) {
    TellUser(kNoFilesText);
    return;
  }
  const auto* combo = GetDlgItemAs<QComboBox>(kFormat);
  auto batch = std::make_shared<CBatchControls>(std::move(files), combo != nullptr ? combo->currentIndex() : -1,
                                                IsDlgButtonChecked(kPartCheck) == 1, m_fileList.get());
  batch->Publish();
  if (!StartConvertBatch(GetDlgItemText(kFolder), GetDlgItemText(kClipStart), GetDlgItemText(kClipDuration))) {
    batch->Unpublish(m_fileList.get(), m_formatCombo.get(), m_partCheck.get());
    TellUser(kBatchRunningText);
    return;
  }
  m_pBatch = std::move(batch);
  m_strBatchFolder = GetDlgItemText(kFolder);
  m_bBatchClosed = false;
  m_bBatchShown = true;
  m_bControlsLent = true;
  SetTimer(kTimerBatchEnd, tl::CJobProgressView::kPollMs);
  BeginProgress();
}

// Through the worker's message box (this window's), else the log box.
void CConvertDlg::TellUser(const char* text) {
  if (tl::IMessageBox* box = g_pMessageBox.load()) {
    box->Show(text);
  } else {
    SetDlgItemText(kLog, text);
  }
}

std::vector<std::string> CConvertDlg::ListedFiles() const {
  std::vector<std::string> files;
  if (const auto* list = GetDlgItemAs<QListWidget>(kFiles)) {
    for (int i = 0; i < list->count(); ++i) {
      files.push_back(list->item(i)->text().toStdString());
    }
  }
  return files;
}

// After a batch, whose late files stand at the end, the list is in sorted
// order again, as new drops expect.
void CConvertDlg::SortList() {
  auto* list = GetDlgItemAs<tl::CListBox>(kFiles);
  if (list == nullptr || !list->IsSorted()) {
    return;
  }
  const std::vector<std::string> files = ListedFiles();
  list->clear();
  for (const std::string& file : files) {
    list->AddString(QString::fromStdString(file));
  }
}

void CConvertDlg::OnCancel() {
  Q_ASSERT(tl::IsUiThread());
  hide();
  if (IsConvertBatchRunning()) {
    m_bBatchClosed = true;
  }
  // Only the running tool ends; the batch goes on as its worker decides.
  CancelCodecRun();
}

void CConvertDlg::OnDropFiles(const std::vector<std::string>& paths) {
  Q_ASSERT(tl::IsUiThread());
  if (paths.empty()) {
    return;
  }
  auto* list = GetDlgItemAs<tl::CListBox>(kFiles);
  // During a batch the files join its end, in the order given, and are
  // shown there; the output field stays the batch's.
  if (IsBatchRunning() && m_pBatch->Files().Append(paths)) {
    for (const std::string& path : paths) {
      if (list != nullptr) {
        list->addItem(QString::fromStdString(path));
      }
    }
    return;
  }
  IsBatchRunning();  // a batch that has just taken its last file is over
  for (const std::string& path : paths) {
    if (list != nullptr) {
      list->AddString(QString::fromStdString(path));
    }
  }
  SetDlgItemText(kFolder, FolderOfDroppedFile(paths.front()));
  // New files, a new batch: the last one's output and banner go.
  SetDlgItemText(kLog, "");
}
