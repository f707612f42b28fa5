#include "app/widgets/ConverterApp.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "app/AppFolder.h"
#include "app/BrowserLauncher.h"
#include "app/DisplayMetrics.h"
#include "app/OpenWith.h"
#include "app/widgets/OpenWithQueue.h"
#include "app/widgets/SplashDlg.h"
#include "platform/widgets/UiThread.h"

namespace {

// The files among the arguments Qt left, as a file manager's "Open with"
// gives them; relative names are the starting directory's.
std::vector<std::string> CommandLineFiles() {
  const QStringList args = QCoreApplication::arguments();
  std::vector<std::string> list;
  for (qsizetype i = 1; i < args.size(); ++i) list.push_back(args[i].toStdString());
  return tl::OpenWithPaths(list, ReadCurrentFolder());
}

}  // namespace

void CConverterApp::MeasureDisplay() {
  Q_ASSERT(tl::IsUiThread());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpiX = screen != nullptr ? qRound(screen->logicalDotsPerInchX()) : 96;
  const int dpiY = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
  tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(dpiX, dpiY));
}

void CConverterApp::AcquireInstanceOrHandOver(const std::vector<std::string>& files) {
  if (m_hMutex.TryAcquire() != tl::CInstanceLock::HeldElsewhere) return;
  if (files.empty() || tl::HandFilesToRunningInstance(files)) std::exit(0);
  // Files silently lost would look like success.
  std::fprintf(stderr, "tesselink: the running instance did not take the files\n");
  std::exit(1);
}

bool CConverterApp::InitInstance() {
  Q_ASSERT(tl::IsUiThread());
  MeasureDisplay();
  const std::vector<std::string> files = CommandLineFiles();
  AcquireInstanceOrHandOver(files);
  RecordAppFolder();
  m_channel = std::make_unique<tl::CInstanceChannel>();
  if (m_hMutex.Held()) m_channel->Listen();
  tl::PostOpenWith(files);
  {
    CSplashDlg splash;
    splash.DoModal();
  }
  return false;
}

int CConverterApp::ExitInstance() {
  m_channel.reset();
  m_hMutex.Release();
  return 0;
}

int CConverterApp::OpenUrl(const std::string& url, int showMode) { return tl::OpenUrl(url, showMode); }

int CConverterApp::ReadRegDefaultValue(const std::string& subkey, std::string& value) {
  return tl::ReadRegDefaultValue(tl::DesktopDirs::FromEnvironment(), subkey, value);
}
