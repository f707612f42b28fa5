// Exit while the converter runs a real tool: the program is run from start
// to end as main() runs it (RunTesselink, offscreen, from an application
// folder of the built tools) in a child process; the test drives its windows
// from inside (open the converter, add a 20 s video, Start, and Exit while
// FFmpeg works). The program must end with exit code 0, the conversion cut
// short, and no tool process left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/widgets/MainDlg.h"
#include "app/widgets/TesselinkRun.h"
#include "convert/ToolRunner.h"
#include "convert/widgets/ConvertDlg.h"
#include "platform/widgets/MainWindowHandle.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::TempDir;

std::string g_strSample;
std::string g_strPidFile;

// Runs in the program's process once its application object exists: a
// small script of user actions, one step per tick.
void ScriptUserActions() {
  auto* timer = new QTimer(QCoreApplication::instance());
  const auto start = std::chrono::steady_clock::now();
  auto step = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, start, step] {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) std::_Exit(3);
    auto* main = qobject_cast<CMainDlg*>(g_hMainWnd.data());
    switch (*step) {
      case 0:  // the main window is up and the converter has had its first tick
        if (main != nullptr && main->isVisible() &&
            std::chrono::steady_clock::now() - start > std::chrono::milliseconds(500)) {
          QTest::mouseClick(&main->m_btnConvert, Qt::LeftButton);
          ++*step;
        }
        break;
      case 1:
        if (g_hConvertDlg && g_hConvertDlg->isVisible()) {
          g_hConvertDlg->OnDropFiles({g_strSample});
          QTest::mouseClick(&g_hConvertDlg->m_btnStart, Qt::LeftButton);
          ++*step;
        }
        break;
      case 2:  // FFmpeg runs: Exit now
        if (const pid_t pid = (g_hConvertDlg ? g_hConvertDlg->RunningTool() : 0); pid > 0) {
          std::ofstream(g_strPidFile) << pid << "\n";
          ++*step;
          timer->stop();
          QTest::mouseClick(&main->m_btnExit, Qt::LeftButton);
        }
        break;
    }
  });
  timer->start(10);
}

bool ProcessGroupExists(pid_t group) { return kill(-group, 0) == 0 || errno != ESRCH; }

TEST(ExitDuringConversion, StopsTheToolAndEndsWithZero) {
  TempDir appDir;
  TempDir runtime;
  chmod(runtime.path().c_str(), 0700);
  tl::test::PopulateAppDir(appDir.path());
  const std::string sample = appDir / "sample.avi";
  tl::test::MakeSample(sample, 20, "640x480");
  g_strSample = sample;
  g_strPidFile = appDir / "tool.pid";

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(appDir.path().c_str()) != 0) std::_Exit(4);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    qAddPreRoutine(ScriptUserActions);
    static char name[] = "tesselink";
    char* argv[] = {name, nullptr};
    // exit() rather than _exit(): the program's globals go as they would
    // after main, with no worker left to touch them.
    std::exit(RunTesselink(1, argv));
  }

  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  pid_t done = 0;
  while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the program did not end";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const std::string pidText = tl::test::ReadFile(g_strPidFile);
  ASSERT_FALSE(pidText.empty()) << "the conversion's tool was never seen running";
  const pid_t tool = static_cast<pid_t>(std::stol(pidText));
  // The tool runs in a process group of its own, with FFmpeg under it.
  const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ProcessGroupExists(tool) && std::chrono::steady_clock::now() < gone) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(ProcessGroupExists(tool)) << "tool process group " << tool << " is still there";

  // Cut short, and not finished after the program ended either: the
  // output (beside the dropped file) is gone or holds less than the 20 s of
  // the input. A tool left running would have written all of it.
  const std::string output = appDir / "th_sample.wmv";
  if (tl::test::FileExists(output)) {
    const tl::test::ProbeInfo info = tl::test::Probe(output);
    EXPECT_TRUE(!info.ok || info.duration < 19.0) << info.duration;
  }
}

}  // namespace
