#include "app/widgets/TesselinkRun.h"

#include <QApplication>
#include <clocale>
#include <cstdio>

#include "app/AppFolder.h"
#include "app/DisplayCheck.h"
#include "app/widgets/ConverterApp.h"
#include "app/widgets/StopWork.h"
#include "platform/Paths.h"
#include "platform/widgets/Translations.h"
#include "res/SkinResources.h"

int RunTesselink(int argc, char** argv) {
  if (!tl::HasDisplay(tl::DisplayEnvironment::FromProcess(argc, argv))) {
    std::fprintf(stderr, "%s\n", tl::kNoDisplayMessage);
    return 1;
  }
  // Before Qt starts any thread: the environment changes only now.
  if (const std::string start = ReadCurrentFolder(); !start.empty()) tl::AnchorRelativeFolders(start);
  QApplication app(argc, argv);
  // Qt took the desktop's locale for the C library as a whole; its numbers
  // stay C's. The helpers answer "1.800", the tools are given "-ss 1.5" and
  // the logic reads and writes numbers with the C library, so on a desktop
  // that writes "1,8" each length would lose its fraction. What the user
  // reads is the catalogues' to write.
  std::setlocale(LC_NUMERIC, "C");
  // The program ends when the main window says so, not when the splash hides.
  QApplication::setQuitOnLastWindowClosed(false);
  QCoreApplication::setOrganizationName(QStringLiteral("Tesselink"));
  QCoreApplication::setApplicationName(QStringLiteral("Tesselink"));
  // Docks and Wayland compositors match the windows to the menu entry by it.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tesselink.Tesselink"));
  tl::SetSkinLanguage(tl::InstallTranslations());

  CConverterApp theApp;
  theApp.InitInstance();
  // The main window stopped everything as it closed; whatever way the run
  // ended, no worker may outlive this function's objects.
  StopAllWorkServingEvents();
  return theApp.ExitInstance();
}
