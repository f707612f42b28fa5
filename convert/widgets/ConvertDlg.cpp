#include "convert/widgets/ConvertDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <QMenu>
#include <QSettings>

#include "convert/BatchJournal.h"
#include "convert/BatchJournalRecorder.h"
#include "convert/ConvertBatch.h"
#include "convert/ConvertWorker.h"
#include "convert/DropFolder.h"
#include "convert/NewFiles.h"
#include "convert/widgets/ConvertBatchView.h"
#include "convert/widgets/ConvertListEditing.h"
#include "convert/widgets/ConvertTemplate.h"
#include "platform/OutputFolderCheck.h"
#include "platform/Paths.h"
#include "platform/ProgressTitlePrefix.h"
#include "platform/widgets/DesktopNotice.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/OutputFolderMessage.h"
#include "platform/widgets/QtControls.h"
#include "platform/widgets/SavedChoices.h"
#include "platform/widgets/UiThread.h"
#include "platform/widgets/WorkEndNotice.h"
#include "skin/FolderRule.h"
#include "skin/widgets/JobProgressView.h"
#include "skin/widgets/LayoutCorrection.h"

int g_nConvertMode = kConvertModeVideo;
QPointer<CConvertDlg> g_hConvertDlg;
std::string g_strBatchJournal;

namespace {

using namespace ConvertId;

// Timer ids of this window.
constexpr int kTimerFirstFormat = 0;  // once: select the first format
constexpr int kTimerLayout = 7;       // once: the large-font correction
constexpr int kTimerBatchEnd = 8;     // while a batch runs: notice its end

const std::vector<int> kLayoutIds{kFiles,        kFolder, kBrowse,   kFormat,        kPartCheck, kPartLabel, kClipStart,
                                  kClipDuration, kLog,    kToITunes, kToITunesLabel, kStart,     kClose};

constexpr const char* kJobsKey = "converter/jobs";
constexpr const char* kVerifyDecodeKey = "converter/verifyDecode";
constexpr int kMostJobs = 8;
// The folder of the last batch or Browse, and the format last chosen in
// each mode: the main window's two buttons preselect a format each, and
// each remembers its own.
constexpr const char* kFolderKey = "converter/folder";
constexpr const char* kVideoFormatKey = "converter/videoFormat";
constexpr const char* kAudioFormatKey = "converter/audioFormat";

const char* FormatKey(int mode) { return mode == kConvertModeAudio ? kAudioFormatKey : kVideoFormatKey; }

}  // namespace

CConvertDlg::CConvertDlg(QWidget* parent)
    : CSkinnedToolDialog(ConvertDialogTemplate(), tl::SkinWindowId::Converter, parent) {}

CConvertDlg::~CConvertDlg() {
  // The worker stops and waits for its jobs before its view goes.
  m_pWorker.reset();
  if (g_hConvertDlg == this) {
    g_hConvertDlg = nullptr;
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

  m_pStartEdit = GetDlgItemAs<QLineEdit>(kClipStart);
  m_pDurationEdit = GetDlgItemAs<QLineEdit>(kClipDuration);
  EnablePartFields();

  SetTimer(kTimerFirstFormat, 100);

  m_log = std::make_unique<tl::QtLogWindow>(GetDlgItemAs<QPlainTextEdit>(kLog));
  m_messageBox = std::make_unique<tl::QtMessageBox>(this);
  m_pMessageBox = m_messageBox.get();
  SetUpProgress();
  if (auto* list = GetDlgItemAs<QListWidget>(kFiles)) {
    // Several files may be taken off at once.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Owned by the list. The chooser runs a loop of its own: it opens from
    // the main loop, not from inside the key or the menu that asked.
    QPointer<CConvertDlg> self(this);
    const auto later = [self](void (CConvertDlg::*action)()) {
      return [self, action] {
        tl::PostToUiThread(self, [self, action] {
          if (self) (self->*action)();
        });
      };
    };
    new CConvertListEditing(*list,
                            {later(&CConvertDlg::OnAddFiles), [this] { OnRemoveFiles(); }, [this] { OnClearFiles(); }});
  }
  RestoreChoices();
  if (QWidget* start = GetDlgItem(kStart)) {
    start->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(start, &QWidget::customContextMenuRequested, this, &CConvertDlg::OnStartMenu);
  }

  SetUpSkin(tl::SkinWindowId::Converter);

  SetTimer(kTimerLayout, 10);
  return true;
}

int CConvertDlg::JobsSetting() const {
  const int jobs =
      QSettings(QStringLiteral("Tesselink"), QStringLiteral("Tesselink")).value(kJobsKey, DefaultConvertJobs()).toInt();
  return std::clamp(jobs, 1, std::max(kMostJobs, DefaultConvertJobs()));
}

void CConvertDlg::SetJobsSetting(int jobs) {
  QSettings(QStringLiteral("Tesselink"), QStringLiteral("Tesselink")).setValue(kJobsKey, jobs);
}

bool CConvertDlg::VerifyDecodeSetting() const {
  return QSettings(QStringLiteral("Tesselink"), QStringLiteral("Tesselink")).value(kVerifyDecodeKey, false).toBool();
}

void CConvertDlg::SetVerifyDecodeSetting(bool decode) {
  QSettings(QStringLiteral("Tesselink"), QStringLiteral("Tesselink")).setValue(kVerifyDecodeKey, decode);
}

// The Start button's menu: how many files the next batch converts at once.
void CConvertDlg::OnStartMenu(const QPoint& where) {
  Q_ASSERT(tl::IsUiThread());
  QWidget* start = GetDlgItem(kStart);
  if (start == nullptr) {
    return;
  }
  QMenu menu(this);
  QMenu* jobs = menu.addMenu(tr("Files at once"));
  const int current = JobsSetting();
  for (int n = 1; n <= std::max(kMostJobs, DefaultConvertJobs()); ++n) {
    QAction* action = jobs->addAction(n == DefaultConvertJobs() ? tr("%1 (default)").arg(n) : QString::number(n));
    action->setCheckable(true);
    action->setChecked(n == current);
    connect(action, &QAction::triggered, this, [this, n] { SetJobsSetting(n); });
  }
  // Every output is looked at before delivery; this also decodes it whole,
  // which finds damage inside the pictures and sound at the cost of time.
  QAction* decode = menu.addAction(tr("Decode each file to check it"));
  decode->setCheckable(true);
  decode->setChecked(VerifyDecodeSetting());
  connect(decode, &QAction::toggled, this, [this](bool on) { SetVerifyDecodeSetting(on); });
  menu.exec(start->mapToGlobal(where));
}

void CConvertDlg::SetUpProgress() {
  m_pProgress = new tl::CJobProgressView(*this, GetDlgItem(kLog));
  m_pProgress->Watch(*m_log);
}

// The whole batch: the files that run side by side weigh by their length.
void CConvertDlg::BeginProgress() {
  tl::CJobProgressView::Job job;
  job.work = tr("Converting").toStdString();
  job.isRunning = [this] { return m_pBatchView && !m_pBatchView->Ended(); };
  job.whole = [this] {
    tl::WholeProgress whole;
    if (!m_pBatchView) {
      return whole;
    }
    const BatchEstimate estimate = m_pBatchView->Estimate();
    if (estimate.percent >= 0) {
      whole.fraction = estimate.percent / 100.0;
    }
    // The files of the batch, those that joined it late too; it is at the
    // last file begun.
    whole.count = estimate.total;
    whole.position = std::min(estimate.done + estimate.running, estimate.total);
    if (estimate.almostDone) {
      whole.timeLeft = tr("almost done").toStdString();
    } else if (estimate.secondsLeft) {
      whole.timeLeft = tr("%1 left").arg(QString::fromStdString(tl::ClockText(*estimate.secondsLeft))).toStdString();
    }
    return whole;
  };
  job.ended = [this] { OnBatchEnded(); };
  m_pProgress->Begin(std::move(job));
}

void CConvertDlg::OnBatchEnded() {
  Q_ASSERT(tl::IsUiThread());
  IsBatchRunning();
  const ConvertBatchResult result = m_pBatchView->Result();
  // A batch that did nothing (no format) has nothing to tell.
  if (result.stopped || m_bBatchClosed || result.convertedFiles + result.failedFiles == 0) {
    return;
  }
  tl::NoticeWorkEnd(*this, tl::kConversionEndSummary, result.convertedFiles, result.failedFiles, m_strBatchFolder);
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
    const int kept = tl::SavedNumber(FormatKey(g_nConvertMode), g_nConvertMode);
    const int format = kept >= 0 && kept < combo->count() ? kept : g_nConvertMode;
    combo->setCurrentIndex(format >= 0 && format < combo->count() ? format : -1);
  }
  ShowDlgItem(kToITunesLabel, false);
  ShowDlgItem(kToITunes, false);
  CheckDlgButton(kToITunes, 0);
  CheckDlgButton(kPartCheck, 0);
  EnablePartFields();
  SetDlgItemText(kPartLabel, tr(kPartLabelText).toStdString());
  return true;
}

bool CConvertDlg::IsBatchRunning() {
  Q_ASSERT(tl::IsUiThread());
  if (!m_bBatchShown) {
    return false;
  }
  // A closed batch takes no file any more: the worker is ending.
  if (m_pWorker && !m_pWorker->IsClosed()) {
    return true;
  }
  // The list is sorted again only once the window has shown every file's
  // end: the last ends may still be on their way when the batch closes, and
  // each finds its row by a mark that sorting the rows anew drops.
  if (m_pBatchView && !m_pBatchView->Ended()) {
    return false;
  }
  m_bBatchShown = false;
  SortList();
  return false;
}

tl::IMessageBox* CConvertDlg::SetMessageBox(tl::IMessageBox* box) {
  Q_ASSERT(tl::IsUiThread());
  return std::exchange(m_pMessageBox, box);
}

const ConvertBatch* CConvertDlg::LastBatch() const { return m_pWorker ? &m_pWorker->Settings() : nullptr; }

std::vector<pid_t> CConvertDlg::RunningTools() const {
  return m_pWorker ? m_pWorker->RunningTools() : std::vector<pid_t>{};
}

pid_t CConvertDlg::RunningTool() const {
  if (!m_pWorker) {
    return 0;
  }
  for (const pid_t tool : m_pWorker->RunningTools()) {
    if (tool > 0) {
      return tool;
    }
  }
  return 0;
}

bool CConvertDlg::IsBatchWorking() const {
  return m_pWorker && (m_pWorker->IsRunning() || (m_pBatchView && !m_pBatchView->Ended()));
}

void CConvertDlg::OnTimer(int id) {
  switch (id) {
    case kTimerFirstFormat:
      KillTimer(kTimerFirstFormat);
      if (auto* combo = GetDlgItemAs<QComboBox>(kFormat)) {
        combo->setCurrentIndex(0);
      }
      break;
    case kTimerLayout:
      KillTimer(kTimerLayout);
      tl::ApplyLayoutCorrection(*this, kLayoutIds, 0);
      break;
    case kTimerBatchEnd:
      if (!IsBatchRunning()) {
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

void CConvertDlg::OnSelChange(int id) {
  if (id == kFormat) {
    SaveFormatChoice();
  }
}

void CConvertDlg::SaveFormatChoice() {
  if (const auto* combo = GetDlgItemAs<QComboBox>(kFormat); combo != nullptr && combo->currentIndex() >= 0) {
    tl::SaveNumber(FormatKey(g_nConvertMode), combo->currentIndex());
  }
}

// A folder that has gone since (a card taken out, a folder removed) gives
// way to the default one, and the log says so.
void CConvertDlg::RestoreChoices() {
  const std::string kept = tl::SavedText(kFolderKey);
  if (kept.empty()) {
    return;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(kept, ec)) {
    SetDlgItemText(kFolder, kept);
    return;
  }
  const std::string fallback = tl::DefaultOutputFolder(g_strAppDir, tl::OutputFolderKind::Video);
  SetDlgItemText(kFolder, fallback);
  SetDlgItemText(kLog, tr("The output folder used last, %1, is not there any more: %2 is used instead.")
                           .arg(QString::fromStdString(kept), QString::fromStdString(fallback))
                           .toStdString());
}

void CConvertDlg::OnBrowse() {
  if (BrowseIntoField(kFolder, tl::OutputFolderKind::Video)) {
    tl::SaveText(kFolderKey, GetDlgItemText(kFolder));
  }
}

void CConvertDlg::OnAddFiles() {
  Q_ASSERT(tl::IsUiThread());
  if (m_bChoosingFiles) {
    return;  // its chooser is open already
  }
  m_bChoosingFiles = true;
  QPointer<CConvertDlg> self(this);
  if (m_strChooserFolder.isEmpty()) {
    const std::string field = GetDlgItemText(kFolder);
    // The output field's folder, else the user's own (the application
    // folder holds no media).
    m_strChooserFolder = field.empty()
                             ? QDir::homePath()
                             : QString::fromStdString(tl::BrowseStartFolder(field, QDir::homePath().toStdString()));
  }
  const std::vector<std::string> files = ChooseFilesToConvert(this, m_strChooserFolder);
  if (!self) {
    return;  // the window went while the chooser was open
  }
  m_bChoosingFiles = false;
  OnDropFiles(files);
  if (isVisible()) {
    activateWindow();
  }
}

void CConvertDlg::OnRemoveFiles() {
  Q_ASSERT(tl::IsUiThread());
  if (auto* list = GetDlgItemAs<QListWidget>(kFiles)) {
    // The keyboard's entry counts where nothing is selected: the list
    // marks it, and Delete is meant for it.
    QList<QListWidgetItem*> rows = list->selectedItems();
    if (rows.isEmpty() && list->currentItem() != nullptr) rows.append(list->currentItem());
    RemoveRows(std::vector<QListWidgetItem*>(rows.begin(), rows.end()));
  }
}

void CConvertDlg::OnClearFiles() {
  Q_ASSERT(tl::IsUiThread());
  auto* list = GetDlgItemAs<QListWidget>(kFiles);
  if (list == nullptr) {
    return;
  }
  std::vector<QListWidgetItem*> rows;
  for (int row = 0; row < list->count(); ++row) rows.push_back(list->item(row));
  RemoveRows(rows);
}

// The running batch took its files at Start (and as they joined): taking
// their rows off would change nothing of what it converts, so they stay.
void CConvertDlg::RemoveRows(const std::vector<QListWidgetItem*>& rows) {
  auto* list = GetDlgItemAs<QListWidget>(kFiles);
  if (list == nullptr) {
    return;
  }
  const bool working = IsBatchWorking() && m_pBatchView;
  int kept = 0;
  for (QListWidgetItem* row : rows) {
    if (working && CConvertBatchView::HoldsRow(*row)) {
      ++kept;
      continue;
    }
    delete list->takeItem(list->row(row));
  }
  if (kept > 0) {
    // Straight into the box, as the mode buttons' word during a batch.
    SetDlgItemText(
        kLog, tr("%n file(s) of the running batch stay: a running batch keeps its files.", "", kept).toStdString());
  }
}

void CConvertDlg::OnPartCheck() {
  SetDlgItemText(kClipStart, "0");
  SetDlgItemText(kClipDuration, "0");
  EnablePartFields();
}

// Start Time and Duration mean something only with the part ticked: without
// it they take neither the focus nor typing.
void CConvertDlg::EnablePartFields() {
  const bool part = IsDlgButtonChecked(kPartCheck) == 1;
  for (int id : {kClipStart, kClipDuration}) {
    if (QWidget* field = GetDlgItem(id)) field->setEnabled(part);
  }
}

// The batch takes the list in its shown order, the folder, the format, the
// part flag, the clip and the library choice as they are now; nothing done
// to the window later changes them.
void CConvertDlg::OnOK() {
  Q_ASSERT(tl::IsUiThread());
  if (IsBatchRunning() || IsBatchWorking()) {
    TellUser(kBatchRunningText);
    return;
  }
  std::vector<std::string> files = ListedFiles();
  if (files.empty()) {
    TellUser(kNoFilesText);
    return;
  }
  const std::string folder = GetDlgItemText(kFolder);
  if (folder.empty()) {
    TellUser(kNoOutputFolderText);
    return;
  }
  // Said once, before any file runs, rather than by each file's tool.
  if (const std::string problem = tl::OutputFolderMessage(tl::CheckOutputFolder(folder)); !problem.empty()) {
    TellUser(problem);
    return;
  }
  const auto* combo = GetDlgItemAs<QComboBox>(kFormat);
  ConvertBatch batch = MakeConvertBatch(files, folder, combo != nullptr ? combo->currentIndex() : -1);
  batch.part = IsDlgButtonChecked(kPartCheck) == 1;
  const std::string start = GetDlgItemText(kClipStart);
  const std::string duration = GetDlgItemText(kClipDuration);
  batch.clipStart = start.empty() ? "0" : start;
  batch.clipDuration = duration.empty() ? "30" : duration;
  batch.toLibrary = IsDlgButtonChecked(kToITunes) != 0;
  batch.jobs = JobsSetting();
  batch.verifyDecode = VerifyDecodeSetting();
  if (StartBatch(std::move(batch), folder)) {
    tl::SaveText(kFolderKey, folder);
    SaveFormatChoice();
  }
}

bool CConvertDlg::StartBatch(ConvertBatch batch, const std::string& folder) {
  Q_ASSERT(tl::IsUiThread());
  std::vector<std::string> inputs;
  for (const ConvertBatchFile& file : batch.files) inputs.push_back(file.input);
  m_pWorker.reset();  // the last batch's, ended
  m_pJournal.reset();
  // The worker waits for the user's OK, as the message promises. It ends
  // before this window goes (the destructor waits for it).
  tl::IMessageBox* box = m_pMessageBox;
  m_pBatchView =
      std::make_unique<CConvertBatchView>(GetDlgItemAs<QListWidget>(kFiles), GetDlgItemAs<QPlainTextEdit>(kLog),
                                          batch.jobs, folder, [box](const std::string& text) { box->Show(text); });
  m_pBatchView->AddFiles(0, inputs);
  m_pBatchView->OnEnded([this] {
    m_pProgress->JobEnded();
    IsBatchRunning();  // every end is shown: the list takes its order again
  });
  m_pBatchView->OnMoved([this] { m_pProgress->WholeMoved(); });
  m_pJournal = std::make_unique<CBatchJournalRecorder>(g_strBatchJournal, *m_pBatchView);
  m_pJournal->Begin(batch, g_nConvertMode);
  m_pWorker = std::make_unique<ConvertWorker>(std::move(batch), *m_pJournal);
  if (!m_pWorker->Start()) {
    m_pWorker.reset();
    m_pJournal->Forget();
    TellUser(kBatchRunningText);
    return false;
  }
  m_strBatchFolder = folder;
  m_bBatchClosed = false;
  m_bBatchShown = true;
  SetDlgItemText(kLog, "");
  SetTimer(kTimerBatchEnd, tl::CJobProgressView::kPollMs);
  BeginProgress();
  return true;
}

bool CConvertDlg::ResumeBatch(const BatchJournal& journal) {
  Q_ASSERT(tl::IsUiThread());
  if (IsBatchRunning() || IsBatchWorking()) {
    TellUser(kBatchRunningText);
    return false;
  }
  const std::vector<std::string> waiting = ListedFiles();
  ShowJournalSettings(journal);
  // In the batch's order, files that joined it late at its end.
  if (auto* list = GetDlgItemAs<QListWidget>(kFiles)) {
    list->clear();
    for (const JournalFile& file : journal.files) list->addItem(QString::fromStdString(file.input));
  }
  if (!StartBatch(ResumedBatch(journal), journal.outDir)) return false;
  if (!waiting.empty()) OnDropFiles(waiting);
  return true;
}

void CConvertDlg::ShowJournalSettings(const BatchJournal& journal) {
  // The window's first-format tick would show another format than the batch's.
  KillTimer(kTimerFirstFormat);
  if (auto* combo = GetDlgItemAs<QComboBox>(kFormat)) {
    combo->setCurrentIndex(journal.format < combo->count() ? journal.format : -1);
  }
  SetDlgItemText(kFolder, journal.outDir);
  CheckDlgButton(kPartCheck, journal.part ? 1 : 0);
  EnablePartFields();
  SetDlgItemText(kClipStart, journal.clipStart);
  SetDlgItemText(kClipDuration, journal.clipDuration);
  CheckDlgButton(kToITunes, journal.toLibrary ? 1 : 0);
}

void CConvertDlg::TellUser(const char* text) { TellUser(std::string(text)); }

void CConvertDlg::TellUser(const std::string& text) {
  if (m_pMessageBox) {
    m_pMessageBox->Show(text);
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
  if (IsBatchWorking()) {
    m_bBatchClosed = true;
    // The files that run stop; the batch goes on with the others.
    m_pWorker->StopRunningFiles();
  }
}

void CConvertDlg::OnDropFiles(const std::vector<std::string>& dropped) {
  Q_ASSERT(tl::IsUiThread());
  // A file listed already (or already in the running batch) comes once.
  std::vector<std::string> listed = ListedFiles();
  if (IsBatchRunning()) {
    for (const ConvertBatchFile& file : m_pWorker->Files()) listed.push_back(file.input);
  }
  const std::vector<std::string> paths = NewFilesOnly(dropped, listed);
  if (paths.empty()) {
    return;
  }
  auto* list = GetDlgItemAs<tl::CListBox>(kFiles);
  // During a batch the files join its end, in the order given, and are
  // shown there; the output field stays the batch's.
  if (IsBatchRunning()) {
    const int first = static_cast<int>(m_pWorker->Files().size());
    if (m_pWorker->Append(paths)) {
      for (const std::string& path : paths) {
        if (list != nullptr) {
          list->addItem(QString::fromStdString(path));
        }
      }
      m_pBatchView->AddFiles(first, paths);
      m_pJournal->Joined(m_pWorker->Files());
      return;
    }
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
