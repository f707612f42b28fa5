// "Open with" while the main window ends (offscreen): this test holds the
// single-instance lock and serves the instance channel as the running
// program does, and the built program is started a second time with a
// file. Before the window's end it hands the file over and ends with 0;
// once the end has begun the channel takes no more files, and the second
// start says so and ends with 1 instead of confirming files that would be
// lost. A program of its own: the refusal lasts for the rest of the run.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <future>

#include "app/InstanceLock.h"
#include "app/widgets/InstanceChannel.h"
#include "app/widgets/MainDlg.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "skin/DisplayMetrics.h"
#include "tests/support/GuiApp.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::TempDir;

QApplication& App() {
  QApplication& app = tl::test::GuiApp("OpenWithClosing_gui_test");
  QApplication::setQuitOnLastWindowClosed(false);
  return app;
}

// The built program started with file while this one serves the channel.
tl::test::CommandResult StartAgainWith(const std::string& file, const std::string& runtime) {
  auto run = std::async(std::launch::async, [&] {
    return tl::test::RunProgram({tl::test::BuiltAppDir() + "/tesselink", file}, tl::test::BuiltAppDir(),
                                {"XDG_RUNTIME_DIR=" + runtime, "QT_QPA_PLATFORM=offscreen"});
  });
  while (run.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) QTest::qWait(10);
  return run.get();
}

TEST(OpenWithClosing, ASecondStartAfterTheEndBeganSaysSoAndEndsWithOne) {
  App();
  tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(96, 96));
  TempDir runtime, files;
  chmod(runtime.path().c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  tl::test::WriteFile(files / "a.avi", "x");
  tl::test::WriteFile(files / "b.avi", "x");

  tl::CInstanceLock lock;
  ASSERT_EQ(lock.TryAcquire(), tl::CInstanceLock::Acquired);
  tl::CInstanceChannel channel;
  ASSERT_TRUE(channel.Listen());
  CMainDlg main;
  main.Create(nullptr);
  // Start-up has run: the calls it posted, then its layout timer.
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !main.HasTimer(CMainDlg::kLayoutTimer); }, 5000));
  auto* list = main.m_pConvertDlg->GetDlgItemAs<QListWidget>(ConvertId::kFiles);
  ASSERT_NE(list, nullptr);

  const auto before = StartAgainWith(files / "a.avi", runtime.path());
  EXPECT_EQ(before.exitCode, 0) << before.output;
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 1; }, 5000));

  main.OnCancel();
  const auto after = StartAgainWith(files / "b.avi", runtime.path());
  EXPECT_EQ(after.exitCode, 1) << after.output;
  EXPECT_NE(after.output.find("tesselink: the running window is closing and takes no more files; 1 of 1 not opened"),
            std::string::npos)
      << after.output;
  // The refused start sent nothing: whatever the channel holds is read now.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(list->count(), 1);
}

}  // namespace
