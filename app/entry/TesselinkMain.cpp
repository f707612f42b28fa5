// The windowed program: start-up in the order the application object has it
// (display metrics, single instance, application folder). The windows are
// not built yet; until they are, it says so and ends.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include "app/AppFolder.h"
#include "app/DisplayMetrics.h"
#include "app/InstanceLock.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpiX = screen ? qRound(screen->logicalDotsPerInchX()) : 96;
  const int dpiY = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
  tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(dpiX, dpiY));

  tl::CInstanceLock lock;
  tl::AcquireSingleInstanceOrExit(lock);
  RecordAppFolder();

  QMessageBox::information(nullptr, "Tesselink",
                           "The Tesselink windows are not built yet.\n"
                           "Use tesselink-cli in this folder to convert files and rip discs.");
  return 0;
}
