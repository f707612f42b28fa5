#include "app/widgets/MainDlg.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <utility>

#include "app/BrowserLauncher.h"
#include "app/widgets/ConverterApp.h"
#include "app/widgets/HomePage.h"
#include "app/widgets/MainTemplate.h"
#include "app/widgets/OpenWithQueue.h"
#include "app/widgets/StopWork.h"
#include "convert/BatchResumeOffer.h"
#include "convert/ConvertWorker.h"
#include "convert/widgets/ConvertDlg.h"
#include "dvd/widgets/DvdRipDlg.h"
#include "platform/widgets/MainWindowHandle.h"
#include "platform/widgets/UiThread.h"
#include "res/SkinResources.h"
#include "skin/widgets/BringBack.h"
#include "skin/widgets/LayoutCorrection.h"

namespace {

constexpr const char* kMainWindowText = "Tesselink v2.1";
constexpr const char* kConvertVideoText = QT_TRANSLATE_NOOP("CMainDlg", "Video File Converter");
constexpr const char* kExtractAudioText = QT_TRANSLATE_NOOP("CMainDlg", "Extract Audio from Video");

// The quit message: ends every modal loop that runs, the splash's with
// them, once the loop that posted it has returned.
void PostQuitMessage(int code) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

// A window opened from here takes the keyboard, back from minimised.
void ShowAndActivate(QWidget& window) { tl::BringBack(window); }

}  // namespace

CMainDlg::CMainDlg(QWidget* parent) : CSkinnedDialog(MainDialogTemplate(), parent), m_hIcon(tl::LoadAppIcon()) {}

CMainDlg::~CMainDlg() {
  tl::SetOpenWithReceiver({});
  tl::SetRaiseReceiver({});
  if (g_hMainWnd == this) g_hMainWnd = nullptr;
}

void CMainDlg::DoDataExchange() {
  DdxControl(kIdHomePage, m_btnHome);
  DdxControl(tl::IDCANCEL, m_btnExit);
  DdxControl(kIdDvdRipper, m_btnDvdRip);
  DdxControl(kIdConvertVideo, m_btnConvert);
  DdxControl(kIdExtractAudio, m_btnExtractAudio);
}

bool CMainDlg::OnInitDialog() {
  Q_ASSERT(tl::IsUiThread());
  CSkinnedDialog::OnInitDialog();
  setWindowIcon(m_hIcon);

  m_pConvertDlg = new CConvertDlg();
  m_pConvertDlg->Create(this);
  m_pDvdRipDlg = new CDvdRipDlg();
  m_pDvdRipDlg->Create(this);

  g_hMainWnd = this;
  tl::SetOpenWithReceiver([this](const std::vector<std::string>& paths) { OnOpenWith(paths); });
  tl::SetRaiseReceiver([this](const std::string& token) { OnBringForward(token); });
  // From the loop, so the question stands over the shown window.
  tl::PostToUiThread(this, [this] { OnUnfinishedBatch(); });

  SetUpSkin(tl::SkinWindowId::Main);
  // Qt always clips a window's painting to what its children leave free.
  SetWindowText(kMainWindowText);

  SetTimer(kLayoutTimer, 10);
  return true;
}

void CMainDlg::OnTimer(int id) {
  if (id != kLayoutTimer) return;
  KillTimer(kLayoutTimer);
  tl::ApplyLayoutCorrection(*this, {kIdHomePage, kIdDvdRipper, kIdConvertVideo, kIdExtractAudio, tl::IDCANCEL},
                            kLayoutEnlargement);
}

void CMainDlg::OnCommand(int id) {
  switch (id) {
    case kIdHomePage:
      OnHomePage();
      break;
    case kIdDvdRipper:
      OnDvdRipper();
      break;
    case kIdConvertVideo:
      OnOpenConverter(kConvertModeVideo, kConvertVideoText);
      break;
    case kIdExtractAudio:
      OnOpenConverter(kConvertModeAudio, kExtractAudioText);
      break;
    default:
      break;
  }
}

void CMainDlg::OnHomePage() {
  // Whether a browser could be started is not the window's concern.
  CConverterApp::OpenUrl(HomePageAddress(), tl::kSwShowNormal);
}

void CMainDlg::OnDvdRipper() {
  if (m_pDvdRipDlg != nullptr) ShowAndActivate(*m_pDvdRipDlg);
}

void CMainDlg::OnOpenConverter(int mode, const char* windowText) {
  const int shownMode = std::exchange(g_nConvertMode, mode);
  if (!g_hConvertDlg) return;
  g_hConvertDlg->hide();
  if (g_hConvertDlg->OnConverterMode()) {
    g_hConvertDlg->SetWindowText(tr(windowText).toStdString());
  } else {
    // A running batch keeps its format, and the window the text that says it.
    g_nConvertMode = shownMode;
  }
  ShowAndActivate(*g_hConvertDlg);
}

void CMainDlg::OnBringForward(const std::string& activationToken) {
  Q_ASSERT(tl::IsUiThread());
  // Qt's Wayland window takes the keyboard with the token it finds here.
  if (!activationToken.empty()) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(activationToken));
  ShowAndActivate(*this);
}

void CMainDlg::OnOpenWith(const std::vector<std::string>& paths) {
  Q_ASSERT(tl::IsUiThread());
  if (paths.empty() || !g_hConvertDlg) return;
  // The converter stands over the main window, both back from minimised.
  if (isMinimized()) ShowAndActivate(*this);
  // A running batch keeps its format, an open folder browser its window.
  if (g_hConvertDlg->IsBatchRunning() || g_hConvertDlg->IsBrowsing()) {
    ShowAndActivate(*g_hConvertDlg);
  } else {
    OnOpenConverter(kConvertModeVideo, kConvertVideoText);
  }
  g_hConvertDlg->OnDropFiles(paths);
  ShowAndActivate(*g_hConvertDlg);
}

void CMainDlg::OnUnfinishedBatch() {
  Q_ASSERT(tl::IsUiThread());
  OfferUnfinishedBatch(
      g_strBatchJournal, [this](int missing) { return AskToResumeBatch(missing); },
      [this](const BatchJournal& journal) {
        if (journal.mode == kConvertModeAudio) {
          OnOpenConverter(kConvertModeAudio, kExtractAudioText);
        } else {
          OnOpenConverter(kConvertModeVideo, kConvertVideoText);
        }
        if (g_hConvertDlg) g_hConvertDlg->ResumeBatch(journal);
      });
}

bool CMainDlg::AskToResumeBatch(int missing) {
  Q_ASSERT(tl::IsUiThread());
  const QString text = missing == 1 ? tr("1 file of the last batch was not converted. Go on?")
                                    : tr("%1 files of the last batch were not converted. Go on?").arg(missing);
  // On the heap and owned by this window, as the program's other boxes.
  QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Question, QStringLiteral("Tesselink"), text,
                                              QMessageBox::Yes | QMessageBox::No, this);
  box->setDefaultButton(QMessageBox::Yes);
  const bool yes = box->exec() == QMessageBox::Yes;
  delete box.data();
  return yes;
}

void CMainDlg::OnOK() {}

void CMainDlg::OnCancel() {
  Q_ASSERT(tl::IsUiThread());
  // The tools must not outlive the program, nor the workers the windows and
  // globals they report to: stop them while every window still exists.
  // Files that arrive from now on have no window left to go to: they are
  // refused, so that a later start says so instead of confirming them.
  tl::CloseOpenWith();
  tl::SetOpenWithReceiver({});
  tl::SetRaiseReceiver({});
  if (m_pConvertDlg != nullptr) m_pConvertDlg->hide();
  if (m_pDvdRipDlg != nullptr) m_pDvdRipDlg->hide();
  hide();
  StopAllWorkServingEvents();
  CSkinnedDialog::OnCancel();
  PostQuitMessage(0);
}
