// The main window's title while jobs run: the latest job's prefix in front
// of the window's own title, which comes back exactly when no job is left.
#include "platform/widgets/TitleProgress.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/widgets/MainWindowHandle.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "TitleProgress_gui_test";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

TEST(TitleProgress, TheLatestJobShowsAndTheOwnTitleComesBack) {
  App();
  QWidget main;
  main.setWindowTitle("Tesselink v2.1");
  g_hMainWnd = &main;
  const int converter = 0, ripper = 0;

  struct Step {
    const int* job;
    const char* prefix;  // nullptr: the job ends
    const char* title;
  };
  const Step steps[] = {
      {&converter, "", "Tesselink v2.1"},
      {&converter, "(1/2) - ", "(1/2) - Tesselink v2.1"},
      {&converter, "10% (1/2) - ", "10% (1/2) - Tesselink v2.1"},
      {&ripper, "", "Tesselink v2.1"},  // started last: its (empty) prefix shows
      {&ripper, "20% (1/2) - ", "20% (1/2) - Tesselink v2.1"},
      {&converter, "30% (1/2) - ", "20% (1/2) - Tesselink v2.1"},
      {&ripper, nullptr, "30% (1/2) - Tesselink v2.1"},
      {&ripper, nullptr, "30% (1/2) - Tesselink v2.1"},
      {&converter, nullptr, "Tesselink v2.1"},
  };
  for (const Step& step : steps) {
    if (step.prefix != nullptr) {
      tl::SetTitleProgress(step.job, step.prefix);
    } else {
      tl::EndTitleProgress(step.job);
    }
    EXPECT_EQ(main.windowTitle().toStdString(), step.title);
  }

  // A title the program sets while a job runs is the one restored.
  tl::SetTitleProgress(&converter, "5% - ");
  main.setWindowTitle("Renamed");
  tl::SetTitleProgress(&converter, "6% - ");
  EXPECT_EQ(main.windowTitle().toStdString(), "6% - Renamed");
  tl::EndTitleProgress(&converter);
  EXPECT_EQ(main.windowTitle().toStdString(), "Renamed");

  // Without a main window nothing is shown, and nothing breaks.
  g_hMainWnd = nullptr;
  tl::SetTitleProgress(&converter, "7% - ");
  tl::EndTitleProgress(&converter);
  EXPECT_EQ(main.windowTitle().toStdString(), "Renamed");
}

}  // namespace
