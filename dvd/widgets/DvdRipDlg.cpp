#include "dvd/widgets/DvdRipDlg.h"

#include <QCoreApplication>

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "dvd/DvdDrives.h"
#include "dvd/DvdFormatProfiles.h"
#include "dvd/DvdProbe.h"
#include "dvd/DvdRipJob.h"
#include "dvd/DvdSource.h"
#include "dvd/DvdToolText.h"
#include "dvd/widgets/DvdRipTemplate.h"
#include "dvd/widgets/DvdSourceDialog.h"
#include "platform/OutputFolderCheck.h"
#include "platform/Paths.h"
#include "platform/Translatable.h"
#include "platform/widgets/DesktopNotice.h"
#include "platform/widgets/ListEntries.h"
#include "platform/widgets/OutputFolderMessage.h"
#include "platform/widgets/SavedChoices.h"
#include "platform/widgets/UiThread.h"
#include "platform/widgets/WorkEndNotice.h"
#include "skin/FolderRule.h"
#include "skin/widgets/JobProgressView.h"
#include "skin/widgets/LayoutCorrection.h"

namespace {

using namespace DvdRipId;

// The controls the large-font correction puts back onto the picture, in
// the order it raises them.
const std::vector<int> kCorrectedControls = {
    kDrive,   kProbe, kFolder, kBrowse,   kFormat, kWholeDisc, kPartOfDisc, kTitleLabel,    kTitle, kChapterLabel,
    kChapter, kSize,  kAudio,  kSubtitle, kAngle,  kLog,       kToITunes,   kToITunesLabel, kRip,   kClose};

constexpr double kDvdTestRipSeconds = 60;

constexpr const char* kSourceKey = "ripper/source";
constexpr const char* kFolderKey = "ripper/folder";
constexpr const char* kFormatKey = "ripper/format";

const char* kRipRunningText =
    TL_TRANSLATE_NOOP("Messages", "A rip is already running. Wait until it has ended, or press Close to stop it.");

// The first local file of a drag, or an empty text.
std::string FirstDroppedPath(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) {
    return {};
  }
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) {
      return url.toLocalFile().toStdString();
    }
  }
  return {};
}

}  // namespace

CDvdRipDlg::CDvdRipDlg(QWidget* parent)
    : tl::CSkinnedToolDialog(DvdRipDialogTemplate(), tl::SkinWindowId::Ripper, parent), m_defaultMessageBox(this) {
  // A DVD folder or image may be dropped anywhere on the face.
  setAcceptDrops(true);
}

CDvdRipDlg::~CDvdRipDlg() {
  // A probe or job that still runs goes on telling the log it was given.
  tl::EndLogWindow(std::move(m_pLogWindow), IsDvdProbeRunning() || IsDvdJobRunning());
}

void CDvdRipDlg::SetMessageBox(tl::IMessageBox* box) { m_pMessageBox = box != nullptr ? box : &m_defaultMessageBox; }

void CDvdRipDlg::DoDataExchange() {
  DdxControl(kProbe, m_btnProbe);
  DdxControl(kBrowse, m_btnBrowse);
  DdxControl(kRip, m_btnRip);
  DdxControl(kClose, m_btnClose);
  // The drive list shows paths whole enough to recognise.
  if (auto* drive = GetDlgItemAs<QComboBox>(kDrive);
      drive != nullptr && drive->findChild<tl::CPathComboLook*>() == nullptr) {
    tl::CPathComboLook::Apply(*drive);
  }
}

bool CDvdRipDlg::OnInitDialog() {
  Q_ASSERT(tl::IsUiThread());
  tl::CSkinnedToolDialog::OnInitDialog();
  FetchControls();
  SetTimer(kInitialStateTimer, 100);
  m_pLogCtrl = GetDlgItemAs<QPlainTextEdit>(kLog);
  m_pLogWindow = std::make_unique<tl::QtLogWindow>(m_pLogCtrl);
  SetUpProgress();
  SetUpSkin(tl::SkinWindowId::Ripper);
  SetTimer(kLayoutTimer, 10);
  return true;
}

void CDvdRipDlg::SetUpProgress() {
  m_pProgress = new tl::CJobProgressView(*this, m_pLogCtrl);
  m_pProgress->Watch(*m_pLogWindow);
}

void CDvdRipDlg::BeginProgress(bool test, DvdJobKind kind) {
  Q_ASSERT(tl::IsUiThread());
  const int steps = kind == DvdJobKind::RipAndConvert ? 2 : 1;
  tl::CJobProgressView::Job job;
  job.work = tr("Ripping").toStdString();
  job.isRunning = [] { return IsDvdJobRunning(); };
  // A test rip stops after 60 s; the conversion that follows takes
  // FFmpeg's own length of the rip.
  job.knownLength = [test](int run) { return test && run == 1 ? kDvdTestRipSeconds : 0.0; };
  job.position = [steps](int run) { return std::pair<int, int>{std::min(run, steps), steps}; };
  job.ended = [this] { OnRipEnded(); };
  m_pProgress->Begin(std::move(job));
}

void CDvdRipDlg::OnRipEnded() {
  Q_ASSERT(tl::IsUiThread());
  if (m_bRipClosed || DvdWorkStopped()) {
    return;
  }
  const bool ok = LastDvdJobOk();
  tl::NoticeWorkEnd(*this, tl::kRipEndSummary, ok ? 1 : 0, ok ? 0 : 1, m_strRipFolder);
}

void CDvdRipDlg::FetchControls() {
  auto list = [this](int id) { return std::make_unique<tl::QtListControl>(GetDlgItemAs<QComboBox>(id)); };
  m_pFormatList = list(kFormat);
  m_pTitleList = list(kTitle);
  m_pChapterList = list(kChapter);
  m_pAngleList = list(kAngle);
  m_pAudioList = list(kAudio);
  m_pSubtitleList = list(kSubtitle);
  m_pSizeList = list(kSize);
  m_pDriveList = list(kDrive);
  m_pToITunesCheck = std::make_unique<tl::QtCheckControl>(GetDlgItemAs<QAbstractButton>(kToITunes));
  ShowListEntriesTranslated();
}

// The lists' own words ("All", "(Default)", "(None)", the chooser's entry)
// show in the windows' language; the lists keep them as the values the rip
// reads. Titles, chapters, languages and drives have no catalogue entry and
// show as they are.
void CDvdRipDlg::ShowListEntriesTranslated() {
  [[maybe_unused]] static constexpr const char* kListWords[] = {QT_TRANSLATE_NOOP("CDvdRipDlg", "All"),
                                                                QT_TRANSLATE_NOOP("CDvdRipDlg", "(Default)"),
                                                                QT_TRANSLATE_NOOP("CDvdRipDlg", "(None)")};
  for (int id : {kChapter, kAngle, kAudio, kSubtitle, kSize, kDrive}) {
    tl::ShowEntriesTranslated(*GetDlgItemAs<QComboBox>(id), "CDvdRipDlg");
  }
}

void CDvdRipDlg::OnTimer(int id) {
  // Each timer runs once.
  KillTimer(id);
  if (id == kLayoutTimer) {
    tl::ApplyLayoutCorrection(*this, kCorrectedControls, 0);
  } else if (id == kInitialStateTimer) {
    SetInitialState();
  }
}

// Runs after the layout correction, so what the correction showed of the
// part controls and the library box is hidden again here.
void CDvdRipDlg::SetInitialState() {
  SetDlgItemText(kFolder, tl::DefaultOutputFolder(g_strAppDir, tl::OutputFolderKind::Dvd));
  m_bPartMode = 0;
  for (tl::QtListControl* list : {m_pFormatList.get(), m_pAngleList.get(), m_pTitleList.get(), m_pChapterList.get(),
                                  m_pAudioList.get(), m_pSubtitleList.get()}) {
    list->SetCurSel(0);
  }
  m_pSizeList->SetCurSel(kDvdStartSizePosition);
  ShowDlgItem(kToITunes, false);
  ShowDlgItem(kToITunesLabel, false);
  CheckDlgButton(kWholeDisc, 1);
  ShowPartControls(false);
  FillDriveList(*m_pDriveList);
  m_nDriveSelection = m_pDriveList->GetCurSel();
  m_pDriveList->AddString(kChooseSourceEntry);
  RestoreChoices();
}

void CDvdRipDlg::RestoreChoices() {
  QStringList gone;
  const std::string source = tl::SavedText(kSourceKey);
  if (!source.empty()) {
    const int listed = tl::FindEntry(*GetDlgItemAs<QComboBox>(kDrive), QString::fromStdString(source), true);
    if (listed >= 0 && listed != ChooserIndex()) {
      m_pDriveList->SetCurSel(listed);
      m_nDriveSelection = listed;
    } else if (!ListDvdSource(source, nullptr)) {
      gone.append(tr("The DVD source used last, %1, is not there any more.").arg(QString::fromStdString(source)));
    }
  }
  const std::string folder = tl::SavedText(kFolderKey);
  std::error_code ec;
  if (!folder.empty() && std::filesystem::is_directory(DvdOutputDirectory(folder), ec)) {
    SetDlgItemText(kFolder, folder);
  } else if (!folder.empty()) {
    gone.append(tr("The output folder used last, %1, is not there any more: %2 is used instead.")
                    .arg(QString::fromStdString(folder), QString::fromStdString(GetDlgItemText(kFolder))));
  }
  const int format = tl::SavedNumber(kFormatKey, -1);
  if (format >= 0 && format < m_pFormatList->GetCount()) {
    m_pFormatList->SetCurSel(format);
    OnFormatChange();
  }
  if (!gone.isEmpty()) {
    SetDlgItemText(kLog, gone.join(QLatin1Char('\n')).toStdString());
  }
}

void CDvdRipDlg::SaveSourceChoice() {
  if (!IsChooserSelected() && m_pDriveList->GetCurSel() >= 0) {
    tl::SaveText(kSourceKey, m_pDriveList->GetText(m_pDriveList->GetCurSel()));
  }
}

void CDvdRipDlg::OnCommand(int id) {
  switch (id) {
    case kWholeDisc:
      OnPartMode(false);
      break;
    case kPartOfDisc:
      OnPartMode(true);
      break;
    case kBrowse:
      OnBrowse();
      break;
    case kProbe:
      OnProbeDisc();
      break;
    case ID_RIP_ALL:
      OnRip(false);
      break;
    case ID_RIP_TEST:
      OnRip(true);
      break;
    default:
      break;
  }
}

void CDvdRipDlg::OnSelChange(int id) {
  if (id == kTitle) {
    OnTitleChange();
  } else if (id == kFormat) {
    OnFormatChange();
  } else if (id == kDrive) {
    OnDriveChange();
  }
}

int CDvdRipDlg::ChooserIndex() const {
  const int last = m_pDriveList->GetCount() - 1;
  return last >= 0 && m_pDriveList->GetText(last) == kChooseSourceEntry ? last : -1;
}

bool CDvdRipDlg::IsChooserSelected() const {
  const int selected = m_pDriveList->GetCurSel();
  return selected >= 0 && selected == ChooserIndex();
}

void CDvdRipDlg::OnDriveChange() {
  if (IsChooserSelected()) {
    OnChooseSource();
  } else {
    m_nDriveSelection = m_pDriveList->GetCurSel();
    SaveSourceChoice();
  }
}

// Modal and owned by this window, so it stays usable while the main window
// runs its own modal loop. The window may be destroyed while it is open,
// and takes the chooser with it.
void CDvdRipDlg::OnChooseSource() {
  Q_ASSERT(tl::IsUiThread());
  if (m_bChoosingSource) {
    return;
  }
  m_bChoosingSource = true;
  QPointer<CDvdRipDlg> self(this);
  const QString folder = m_strSourceFolder.isEmpty() ? QDir::homePath() : m_strSourceFolder;
  QPointer<CDvdSourceDialog> chooser = new CDvdSourceDialog(this, folder);
  const bool chosen = chooser->exec() == QDialog::Accepted;
  if (self.isNull()) {
    return;
  }
  m_bChoosingSource = false;
  const std::string path = chosen && chooser ? chooser->ChosenPath() : std::string();
  if (chooser) {
    // The next choice starts beside this one.
    m_strSourceFolder =
        path.empty() ? chooser->directory().absolutePath() : QFileInfo(QString::fromStdString(path)).absolutePath();
    delete chooser.data();
  }
  m_pDriveList->SetCurSel(m_nDriveSelection);
  if (!path.empty()) {
    AddDvdSource(path);
  }
}

void CDvdRipDlg::AddDvdSource(const std::string& path) {
  Q_ASSERT(tl::IsUiThread());
  std::string why;
  if (!ListDvdSource(path, &why)) {
    m_pMessageBox->Show(why);
    return;
  }
  SaveSourceChoice();
}

bool CDvdRipDlg::ListDvdSource(const std::string& path, std::string* why) {
  const DvdSourceCheck check = CheckDvdSource(path);
  if (!check.ok) {
    if (why != nullptr) *why = check.why;
    return false;
  }
  auto* combo = GetDlgItemAs<QComboBox>(kDrive);
  const QString device = QString::fromStdString(check.device);
  int index = tl::FindEntry(*combo, device, true);
  if (index < 0) {
    const int chooser = ChooserIndex();
    index = chooser >= 0 ? chooser : combo->count();
    combo->insertItem(index, device);
    // The list is narrow; the whole path shows on hovering.
    combo->setItemData(index, device, Qt::ToolTipRole);
  }
  m_pDriveList->SetCurSel(index);
  m_nDriveSelection = index;
  return true;
}

void CDvdRipDlg::dragEnterEvent(QDragEnterEvent* event) {
  if (!FirstDroppedPath(event->mimeData()).empty()) {
    event->acceptProposedAction();
    return;
  }
  tl::CSkinnedToolDialog::dragEnterEvent(event);
}

// The drop is finished before a refusal's message box opens its own loop.
void CDvdRipDlg::dropEvent(QDropEvent* event) {
  const std::string path = FirstDroppedPath(event->mimeData());
  if (path.empty()) {
    tl::CSkinnedToolDialog::dropEvent(event);
    return;
  }
  event->acceptProposedAction();
  QTimer::singleShot(0, this, [this, path] { AddDvdSource(path); });
}

CDvdDiscLists CDvdRipDlg::DiscLists() const {
  return {m_pTitleList.get(), m_pChapterList.get(), m_pAudioList.get(), m_pSubtitleList.get()};
}

CDvdRipControls CDvdRipDlg::RipControls() const {
  CDvdRipControls controls;
  controls.pFormatList = m_pFormatList.get();
  controls.pDriveList = m_pDriveList.get();
  controls.pTitleList = m_pTitleList.get();
  controls.pChapterList = m_pChapterList.get();
  controls.pAudioList = m_pAudioList.get();
  controls.pSubtitleList = m_pSubtitleList.get();
  controls.pAngleList = m_pAngleList.get();
  controls.pSizeList = m_pSizeList.get();
  controls.pToITunesCheck = m_pToITunesCheck.get();
  return controls;
}

// The probe rewrites the four disc lists when it ends; they stay disabled
// until then, so that no choice made meanwhile is silently replaced. A
// press while a probe runs is ignored: the lists show that one runs.
void CDvdRipDlg::OnProbeDisc() {
  Q_ASSERT(tl::IsUiThread());
  if (IsDvdProbeRunning() || IsChooserSelected()) {
    return;
  }
  EnableDiscLists(false);
  ResetDiscLists(DiscLists());
  m_discInfo = DvdDiscInfo{};
  // The report waits until the lists are filled, as the probe's message to
  // the window did; a window gone meanwhile takes nothing.
  QPointer<CDvdRipDlg> self(this);
  const bool started = StartDvdProbe(m_pDriveList->GetText(m_pDriveList->GetCurSel()), m_pLogWindow.get(),
                                     [self](const DvdProbeResult& result) {
                                       tl::RunOnUiThread([self, disc = result.disc] {
                                         if (!self.isNull()) {
                                           self->OnDvdInfoReady(disc);
                                         }
                                       });
                                     });
  if (!started) {
    EnableDiscLists(true);
  }
}

void CDvdRipDlg::OnDvdInfoReady(const DvdDiscInfo& disc) {
  Q_ASSERT(tl::IsUiThread());
  m_discInfo = disc;
  ::OnDvdInfoReady(DiscLists(), m_discInfo);
  EnableDiscLists(true);
}

void CDvdRipDlg::EnableDiscLists(bool enable) {
  for (int id : {kTitle, kChapter, kAudio, kSubtitle}) {
    if (QWidget* list = GetDlgItem(id)) {
      list->setEnabled(enable);
    }
  }
}

void CDvdRipDlg::OnTitleChange() {
  Q_ASSERT(tl::IsUiThread());
  ::OnTitleChange(DiscLists(), m_discInfo);
}

// The library box belongs to the iPod, iPhone and iPad formats; leaving
// them clears it, so that coming back offers it unticked.
void CDvdRipDlg::OnFormatChange() {
  const DvdFormatProfile* profile = GetDvdFormatProfile(m_pFormatList->GetCurSel());
  if (m_pFormatList->GetCurSel() >= 0) {
    tl::SaveNumber(kFormatKey, m_pFormatList->GetCurSel());
  }
  const bool offered = profile != nullptr && profile->offersITunes;
  if (!offered) {
    CheckDlgButton(kToITunes, 0);
  }
  ShowDlgItem(kToITunes, offered);
  ShowDlgItem(kToITunesLabel, offered);
}

// The picker waits in an event loop of its own, during which this window
// stays usable and may even be destroyed.
void CDvdRipDlg::OnBrowse() {
  if (BrowseIntoField(kFolder, tl::OutputFolderKind::Dvd)) {
    tl::SaveText(kFolderKey, GetDlgItemText(kFolder));
  }
}

void CDvdRipDlg::OnPartMode(bool partMode) {
  m_bPartMode = partMode ? 1 : 0;
  ShowPartControls(partMode);
}

void CDvdRipDlg::ShowPartControls(bool show) {
  for (int id : {kTitle, kChapter, kTitleLabel, kChapterLabel}) {
    ShowDlgItem(id, show);
  }
}

// Enter and the Rip button: the Rip menu with its top-left corner at the
// pointer. The chosen command runs once the menu has closed.
void CDvdRipDlg::OnOK() {
  Q_ASSERT(tl::IsUiThread());
  if (m_bMenuOpen) {
    return;
  }
  m_bMenuOpen = true;
  QPointer<CDvdRipDlg> self(this);
  // Owned by this window, so it takes the pointer and the keys while the
  // main window runs its modal loop; on the heap, so a window destroyed
  // while the menu's loop runs takes the menu with it.
  QPointer<QMenu> menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("RipMenu"));
  for (const MenuCommandTemplate& command : DvdRipMenuTemplate().commands) {
    menu->addAction(QCoreApplication::translate("CDvdRipDlg", command.text.c_str()))->setData(command.id);
  }
  QAction* chosen = menu->exec(QCursor::pos());
  const int id = chosen != nullptr && !menu.isNull() ? chosen->data().toInt() : 0;
  delete menu.data();
  if (self.isNull()) {
    return;
  }
  m_bMenuOpen = false;
  if (id != 0) {
    OnCommand(id);
  }
}

void CDvdRipDlg::OnRip(bool test) {
  Q_ASSERT(tl::IsUiThread());
  if (IsDvdJobRunning()) {
    m_pMessageBox->Show(kRipRunningText);
    return;
  }
  if (IsChooserSelected()) {
    return;
  }
  const std::string folder = GetDlgItemText(kFolder);
  // Said once, before the rip claims a name there or MEncoder runs.
  const tl::OutputFolderCheck check = tl::CheckOutputFolder(DvdOutputDirectory(folder));
  if (const std::string problem = tl::OutputFolderMessage(check); !problem.empty()) {
    m_pMessageBox->Show(problem);
    return;
  }
  tl::SaveText(kFolderKey, folder);
  const DvdRipChoices choices = ReadDvdRipChoices(RipControls(), folder);
  const DvdRipRequest request = BuildDvdRipCommand(choices, m_bPartMode != 0, test);
  if (StartDvdJob(request, m_pLogWindow.get())) {
    m_strRipFolder = request.outDir;
    m_bRipClosed = false;
    BeginProgress(test, request.kind);
  }
}

// The window keeps every choice; the job goes on with its next step.
void CDvdRipDlg::OnCancel() {
  Q_ASSERT(tl::IsUiThread());
  hide();
  if (CancelDvdJob()) {
    m_bRipClosed = true;
  }
}
