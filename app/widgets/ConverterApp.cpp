#include "app/widgets/ConverterApp.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/AppFolder.h"
#include "app/BrowserLauncher.h"
#include "app/DisplayMetrics.h"
#include "app/widgets/SplashDlg.h"
#include "platform/widgets/UiThread.h"

namespace {

void MeasureDisplay() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpiX = screen != nullptr ? qRound(screen->logicalDotsPerInchX()) : 96;
  const int dpiY = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
  tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(dpiX, dpiY));
}

}  // namespace

bool CConverterApp::InitInstance() {
  Q_ASSERT(tl::IsUiThread());
  MeasureDisplay();
  tl::AcquireSingleInstanceOrExit(m_hMutex);
  RecordAppFolder();
  {
    CSplashDlg splash;
    splash.DoModal();
  }
  return false;
}

int CConverterApp::ExitInstance() {
  m_hMutex.Release();
  return 0;
}

int CConverterApp::OpenUrl(const std::string& url, int showMode) { return tl::OpenUrl(url, showMode); }

int CConverterApp::ReadRegDefaultValue(const std::string& subkey, std::string& value) {
  return tl::ReadRegDefaultValue(tl::DesktopDirs::FromEnvironment(), subkey, value);
}
