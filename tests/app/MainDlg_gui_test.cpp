// The windows' start and the main window over real widgets (offscreen): the
// splash then the main window, a second instance of the real program, Enter,
// the converter and ripper buttons, the ways to end, and the large-font
// layout correction.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <functional>

#include "skin/DisplayMetrics.h"
#include "app/InstanceLock.h"
#include "app/widgets/ConverterApp.h"
#include "app/widgets/MainDlg.h"
#include "app/widgets/MainTemplate.h"
#include "app/widgets/SplashDlg.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "dvd/widgets/DvdRipDlg.h"
#include "platform/ChildProcess.h"
#include "platform/CommandLine.h"
#include "platform/DialogUnits.h"
#include "platform/widgets/MainWindowHandle.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::TempDir;

// A private runtime folder for the single-instance lock, so that the
// tests never meet a Tesselink the user is running.
const TempDir& RuntimeDir() {
  static TempDir* dir = new TempDir();
  return *dir;
}

QApplication& App() {
  static int argc = 1;
  static char name[] = "MainDlg_gui_test";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("XDG_RUNTIME_DIR", RuntimeDir().path().c_str());
  // Settings of our own, never the user's.
  qputenv("XDG_CONFIG_HOME", (RuntimeDir() / "config").c_str());
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return a;
  }();
  return *app;
}

// After the main window's quit message every later modal loop would return
// at once; the application's own loop clears that, as a new run would.
void ClearQuit() {
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// Runs fn on the UI thread once the modal loop that the caller enters is
// running.
void Later(int ms, std::function<void()> fn) { QTimer::singleShot(ms, App().instance(), std::move(fn)); }

bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
  return QTest::qWaitFor(condition, ms);
}

CMainDlg* MainWindow() { return qobject_cast<CMainDlg*>(g_hMainWnd.data()); }

CSplashDlg* VisibleSplash() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* splash = qobject_cast<CSplashDlg*>(w); splash != nullptr && splash->isVisible()) return splash;
  }
  return nullptr;
}

// A main window of its own for the button tests, modeless (no quit).
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(96, 96));
    m_main = std::make_unique<CMainDlg>();
    m_main->Create(nullptr);
    ASSERT_TRUE(m_main->isVisible());
    // The converter's own first tick selects its first format.
    QTest::qWait(150);
  }
  void TearDown() override { m_main.reset(); }

  std::unique_ptr<CMainDlg> m_main;
};

TEST_F(MainWindowTest, BuildsItsWindowsHiddenAndPublishesItself) {
  EXPECT_EQ(g_hMainWnd, m_main.get());
  EXPECT_EQ(m_main->GetWindowText(), "Tesselink v2.1");
  ASSERT_NE(m_main->m_pConvertDlg, nullptr);
  ASSERT_NE(m_main->m_pDvdRipDlg, nullptr);
  EXPECT_EQ(g_hConvertDlg, m_main->m_pConvertDlg);
  EXPECT_FALSE(m_main->m_pConvertDlg->isVisible());
  EXPECT_FALSE(m_main->m_pDvdRipDlg->isVisible());
  EXPECT_EQ(m_main->m_pConvertDlg->parentWidget(), m_main.get());
  EXPECT_EQ(m_main->m_pDvdRipDlg->parentWidget(), m_main.get());
  EXPECT_EQ(m_main->size(), QSize(640, 480));
  // The four curved corners are cut away, the rest of the face is not.
  EXPECT_FALSE(m_main->mask().contains(QPoint(0, 0)));
  EXPECT_FALSE(m_main->mask().contains(QPoint(639, 479)));
  EXPECT_TRUE(m_main->mask().contains(QPoint(320, 240)));
  EXPECT_FALSE(m_main->windowIcon().isNull());
  // The template's order is the tab order.
  EXPECT_EQ(m_main->TabOrder(), (std::vector<int>{1102, 1104, 1106, 1109, 2}));
}

TEST_F(MainWindowTest, EnterDoesNothing) {
  m_main->activateWindow();
  QTest::keyClick(m_main.get(), Qt::Key_Return);
  QTest::keyClick(&m_main->m_btnExit, Qt::Key_Return);
  QTest::qWait(50);
  EXPECT_TRUE(m_main->isVisible());
  EXPECT_EQ(m_main->Result(), 0);
  EXPECT_FALSE(m_main->m_pConvertDlg->isVisible());
}

TEST_F(MainWindowTest, TheConverterButtonsSetModeTextAndFormatAndKeepTheRest) {
  CConvertDlg* conv = m_main->m_pConvertDlg;
  TempDir files;
  tl::test::WriteFile(files / "b.avi", "x");
  tl::test::WriteFile(files / "a.mov", "x");
  conv->OnDropFiles({files / "b.avi", files / "a.mov"});
  conv->SetDlgItemText(ConvertId::kFolder, files.path() + "/out/");
  auto* list = conv->GetDlgItemAs<QListWidget>(ConvertId::kFiles);
  auto* format = conv->GetDlgItemAs<QComboBox>(ConvertId::kFormat);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(format, nullptr);
  ASSERT_EQ(list->count(), 2);

  struct Case {
    CSkinButton* button;
    int mode;
    const char* text;
  };
  // Video, then audio right after it, then video again over an open converter.
  const Case cases[] = {
      {&m_main->m_btnConvert, 0, "Video File Converter"},
      {&m_main->m_btnExtractAudio, 23, "Extract Audio from Video"},
      {&m_main->m_btnConvert, 0, "Video File Converter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    conv->CheckDlgButton(ConvertId::kPartCheck, 1);
    QTest::mouseClick(c.button, Qt::LeftButton);
    EXPECT_EQ(g_nConvertMode, c.mode);
    EXPECT_TRUE(conv->isVisible());
    EXPECT_EQ(conv->GetWindowText(), c.text);
    EXPECT_EQ(format->currentIndex(), c.mode);
    EXPECT_EQ(conv->IsDlgButtonChecked(ConvertId::kPartCheck), 0);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(conv->GetDlgItemText(ConvertId::kFolder), files.path() + "/out/");
    EXPECT_TRUE(m_main->isVisible());
  }
  EXPECT_FALSE(m_main->m_pDvdRipDlg->isVisible());
}

TEST_F(MainWindowTest, TheRipperButtonShowsTheRipper) {
  QTest::mouseClick(&m_main->m_btnDvdRip, Qt::LeftButton);
  EXPECT_TRUE(m_main->m_pDvdRipDlg->isVisible());
  EXPECT_FALSE(m_main->m_pConvertDlg->isVisible());
  EXPECT_TRUE(m_main->isVisible());
}

// The home-page button opens the address of the setting, here in a fake
// iexplore.exe found on PATH that writes down its arguments.
TEST_F(MainWindowTest, TheHomePageButtonOpensTheSettingsAddress) {
  TempDir bin;
  const std::string browser = bin / "iexplore.exe";
  tl::test::WriteFile(browser, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\"; mv \"$0.tmp\" \"$0.args\"\n");
  chmod(browser.c_str(), 0755);
  const std::string oldPath = getenv("PATH");
  setenv("PATH", (bin.path() + ":" + oldPath).c_str(), 1);
  struct Case {
    const char* setting;  // nullptr: no setting
    const char* opened;
  };
  for (const Case& c : {Case{nullptr, "https://tesselink.example/"}, Case{"https://home.example/a?b=1", "https://home.example/a?b=1"}}) {
    SCOPED_TRACE(c.opened);
    {
      QSettings settings(QStringLiteral("Tesselink"), QStringLiteral("Tesselink"));
      if (c.setting != nullptr) settings.setValue(QStringLiteral("HomePage"), QString::fromUtf8(c.setting));
      else settings.remove(QStringLiteral("HomePage"));
    }
    std::filesystem::remove(browser + ".args");
    QTest::mouseClick(&m_main->m_btnHome, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return tl::test::FileExists(browser + ".args"); }));
    EXPECT_EQ(tl::test::ReadFile(browser + ".args"), std::string(c.opened) + "\n");
  }
  setenv("PATH", oldPath.c_str(), 1);
  QSettings(QStringLiteral("Tesselink"), QStringLiteral("Tesselink")).remove(QStringLiteral("HomePage"));
}

// The layout correction at the given resolution: each button's template
// rectangle in pixels, and where the correction must leave it. The window's
// font is set in pixels, so its template never grows and the pass leaves it
// on its picture; a window given the font at the screen's size grows and is
// corrected back.
TEST(MainWindowLayout, CorrectsTheButtonsOnlyWhereTheTemplateGrewWithTwoPixelsMore) {
  App();
  for (const int dpi : {96, 120, 144}) {
    for (const bool grown : {false, true}) {
      SCOPED_TRACE(testing::Message() << dpi << (grown ? " grown" : " as built"));
      const tl::DisplayMetrics metrics = tl::DecideDisplayMetrics(dpi, dpi);
      tl::ApplyDisplayMetrics(metrics);
      CMainDlg main;
      if (grown) {
        QFont font = main.font();
        font.setPixelSize(qRound(11.0 * dpi / 96));
        main.setFont(font);
      }
      main.Create(nullptr);
      std::map<int, QRect> before;
      for (int id : {1102, 1104, 1106, 1109, 2}) before[id] = main.GetDlgItem(id)->geometry();
      QTest::qWait(60);
      for (const auto& [id, r] : before) {
        SCOPED_TRACE(id);
        QRect expected = r;
        if (metrics.largeFonts && grown) {
          expected = QRect(int(r.left() * metrics.scaleX), int(r.top() * metrics.scaleX),
                           int(r.width() * metrics.scaleX) + 2, int(r.height() * metrics.scaleY) + 2);
        }
        EXPECT_EQ(main.GetDlgItem(id)->geometry(), expected);
      }
      if (dpi == 120 && !grown) {
        // 1102 at 283, 230 dialog units: 425, 403 pixels, 179 x 21, where its picture is.
        EXPECT_EQ(main.GetDlgItem(1102)->geometry(), QRect(425, 403, 179, 21));
      }
      if (dpi == 120 && grown) {
        // Each raised over the ones before: the last is first in the tab order.
        EXPECT_EQ(main.TabOrder().front(), 2);
      }
    }
  }
  tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(96, 96));
}

// The ways to end the main window: each leaves its modal loop with the
// cancel result and posts the quit message.
TEST(MainWindowEnd, ExitEscAndCloseEndTheWindowAndQuit) {
  App();
  const std::vector<std::pair<const char*, std::function<void(CMainDlg&)>>> ways = {
      {"Exit", [](CMainDlg& m) { QTest::mouseClick(&m.m_btnExit, Qt::LeftButton); }},
      {"Esc", [](CMainDlg& m) { QTest::keyClick(&m, Qt::Key_Escape); }},
      {"close", [](CMainDlg& m) { m.close(); }},
  };
  for (const auto& [name, end] : ways) {
    SCOPED_TRACE(name);
    CMainDlg main;
    Later(200, [&main, end = end] { end(main); });
    EXPECT_EQ(main.DoModal(), tl::IDCANCEL);
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(main.m_pConvertDlg->isVisible());
    // The quit message is pending: a modal loop entered now ends at once.
    CSplashDlg probe;
    const auto start = std::chrono::steady_clock::now();
    probe.DoModal();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ClearQuit();
  }
}

// The whole start-up in process: the splash shows first, its tick runs the
// main window modally, Exit ends both, and the lock is given back.
TEST(StartUp, SplashThenMainWindowThenExitReleasesTheLock) {
  App();
  CConverterApp app;
  bool splashFirst = false, mainShown = false, splashHiddenUnderMain = false;
  QString splashText;
  Later(20, [&] {
    CSplashDlg* splash = VisibleSplash();
    splashFirst = splash != nullptr && MainWindow() == nullptr;
    if (splash != nullptr) {
      if (auto* label = splash->findChild<QLabel*>()) splashText = label->text();
    }
  });
  Later(600, [&] {
    CMainDlg* main = MainWindow();
    mainShown = main != nullptr && main->isVisible();
    splashHiddenUnderMain = VisibleSplash() == nullptr;
    // A second lock cannot be had while the program runs.
    tl::CInstanceLock other;
    EXPECT_EQ(other.TryAcquire(), tl::CInstanceLock::HeldElsewhere);
    if (main != nullptr) QTest::mouseClick(&main->m_btnExit, Qt::LeftButton);
  });
  EXPECT_FALSE(app.InitInstance());
  EXPECT_TRUE(splashFirst);
  EXPECT_EQ(splashText, "Initializing...");
  EXPECT_TRUE(mainShown);
  EXPECT_TRUE(splashHiddenUnderMain);
  EXPECT_EQ(MainWindow(), nullptr);
  EXPECT_EQ(app.ExitInstance(), 0);
  tl::CInstanceLock again;
  EXPECT_EQ(again.TryAcquire(), tl::CInstanceLock::Acquired);
  ClearQuit();
}

TEST(StartUp, EnterOrEscOnTheSplashEndsWithoutTheMainWindow) {
  App();
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    SCOPED_TRACE(key);
    CConverterApp app;
    bool mainEverShown = false;
    Later(20, [key] {
      if (CSplashDlg* splash = VisibleSplash()) QTest::keyClick(splash, key);
    });
    Later(300, [&] { mainEverShown = MainWindow() != nullptr; });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(app.InitInstance());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(MainWindow(), nullptr);
    app.ExitInstance();
    QTest::qWait(350);  // the late check runs outside the loop
    EXPECT_FALSE(mainEverShown);
  }
}

// The real program twice: the second finds the first and ends at once with
// 0, showing nothing; the first carries on.
TEST(StartUp, ASecondInstanceOfTheProgramEndsAtOnceWithZero) {
  TempDir runtime;
  chmod(runtime.path().c_str(), 0700);
  const std::string appDir = tl::test::BuiltAppDir();
  const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + runtime.path()};
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);

  tl::ChildProcess first;
  std::string error;
  const std::string oldDir = std::filesystem::current_path();
  std::filesystem::current_path(appDir);
  ASSERT_TRUE(first.Start("./tesselink", false, &error)) << error;
  std::filesystem::current_path(oldDir);
  // The first instance holds the lock once it has started.
  ASSERT_TRUE(WaitFor([&] {
    tl::CInstanceLock probe;
    return probe.TryAcquire() == tl::CInstanceLock::HeldElsewhere;
  }));

  const auto start = std::chrono::steady_clock::now();
  const tl::test::CommandResult second = tl::test::RunProgram({appDir + "/tesselink"}, appDir, env);
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.output, "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

  EXPECT_EQ(kill(first.Pid(), 0), 0) << "the first instance must carry on";
  kill(first.Pid(), SIGTERM);
  first.WaitForEnd();
  first.Reap();
  setenv("XDG_RUNTIME_DIR", RuntimeDir().path().c_str(), 1);
}

}  // namespace
