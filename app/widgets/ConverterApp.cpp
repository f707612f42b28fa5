#include "app/widgets/ConverterApp.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "app/AppFolder.h"
#include "app/BrowserLauncher.h"
#include "app/OpenWith.h"
#include "app/widgets/OpenWithQueue.h"
#include "app/widgets/SplashDlg.h"
#include "convert/BatchJournalStore.h"
#include "convert/widgets/ConvertDlg.h"
#include "platform/Paths.h"
#include "platform/WorkFolder.h"
#include "platform/widgets/UiThread.h"
#include "skin/DisplayMetrics.h"

namespace {

// The files among the arguments Qt left, as a file manager's "Open with"
// gives them; relative names are the starting directory's.
std::vector<std::string> CommandLineFiles() {
  const QStringList args = QCoreApplication::arguments();
  std::vector<std::string> list;
  // Index 0 is the program's own name.
  for (qsizetype i = 1; i < args.size(); ++i) list.push_back(args[i].toStdString());
  return tl::OpenWithPaths(list, ReadCurrentFolder());
}

}  // namespace

void CConverterApp::MeasureDisplay() {
  Q_ASSERT(tl::IsUiThread());
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, 96 dots per inch is assumed.
  const int dpiX = screen != nullptr ? qRound(screen->logicalDotsPerInchX()) : 96;
  const int dpiY = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
  tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(dpiX, dpiY));
}

void CConverterApp::AcquireInstanceOrHandOver(const std::vector<std::string>& files) {
  if (m_hMutex.TryAcquire() != tl::CInstanceLock::HeldElsewhere) return;
  if (files.empty()) BringRunningInstanceForward();
  std::size_t taken = 0;
  const tl::HandOverResult result = tl::HandFilesToRunningInstance(files, 10000, tl::InstanceChannelPath(), &taken);
  if (result == tl::HandOverResult::Taken) std::exit(0);
  // Files silently lost would look like success.
  if (result == tl::HandOverResult::Refused) {
    std::fprintf(stderr,
                 "tesselink: the running window is closing and takes no more files; %zu of %zu not opened: "
                 "start tesselink again once it has ended\n",
                 files.size() - taken, files.size());
  } else {
    std::fprintf(stderr, "tesselink: the running instance did not take the files (%zu of %zu not opened)\n",
                 files.size() - taken, files.size());
  }
  std::exit(1);
}

void CConverterApp::BringRunningInstanceForward() {
  // The desktop's token for this start lets the running window take the
  // keyboard under Wayland; it is that window's now, not this process's.
  const std::string token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN").toStdString();
  switch (tl::AskRunningInstanceToRaise(token, 10000, tl::InstanceChannelPath())) {
    case tl::HandOverResult::Taken:
      std::exit(0);
    case tl::HandOverResult::Refused:
      std::fprintf(stderr, "tesselink: the running window is closing: start tesselink again once it has ended\n");
      break;
    case tl::HandOverResult::Failed:
      std::fprintf(stderr, "tesselink: another instance holds the lock but did not answer\n");
      break;
  }
  std::exit(1);
}

bool CConverterApp::InitInstance() {
  Q_ASSERT(tl::IsUiThread());
  MeasureDisplay();
  const std::vector<std::string> files = CommandLineFiles();
  AcquireInstanceOrHandOver(files);
  RecordAppFolder();
  // What runs killed before they could clean up left behind (working
  // folders of this program's and of command-line runs) goes now; a live
  // run's stays.
  tl::RemoveDeadWorkFolders(tl::WorkFolderCache());
  tl::RemoveDeadWorkFolders(g_strAppDir);
  m_channel = std::make_unique<tl::CInstanceChannel>();
  if (m_hMutex.Held()) {
    m_channel->Listen();
    // Only the one instance keeps the converter's journal: without the
    // lock another instance might be writing it.
    g_strBatchJournal = BatchJournalPath();
  }
  if (!tl::PostOpenWith(files)) {
    std::fprintf(stderr, "tesselink: %zu files are more than the converter takes at once (%zu); none opened\n",
                 files.size(), tl::kMaxOpenWithWaiting);
  }
  {
    CSplashDlg splash;
    splash.DoModal();
  }
  return false;
}

int CConverterApp::ExitInstance() {
  m_channel.reset();
  g_strBatchJournal.clear();  // goes with the lock
  m_hMutex.Release();
  return 0;
}

int CConverterApp::OpenUrl(const std::string& url, int showMode) { return tl::OpenUrl(url, showMode); }

int CConverterApp::ReadRegDefaultValue(const std::string& subkey, std::string& value) {
  return tl::ReadRegDefaultValue(tl::DesktopDirs::FromEnvironment(), subkey, value);
}
