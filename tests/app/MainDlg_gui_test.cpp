// The windows' start and the main window over real widgets (offscreen): the
// splash then the main window, a second instance of the real program, Enter,
// the converter and ripper buttons, the ways to end, and the large-font
// layout correction.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "app/InstanceLock.h"
#include "app/widgets/ConverterApp.h"
#include "app/widgets/MainDlg.h"
#include "app/widgets/MainTemplate.h"
#include "app/widgets/SplashDlg.h"
#include "convert/BatchJournal.h"
#include "convert/BatchJournalStore.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "dvd/widgets/DvdRipDlg.h"
#include "platform/ChildProcess.h"
#include "platform/CommandLine.h"
#include "platform/DialogUnits.h"
#include "platform/widgets/MainWindowHandle.h"
#include "skin/DisplayMetrics.h"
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

// Runs act once ready holds, looked at from the modal loops the caller
// enters. Past the deadline the test fails and every open window is
// cancelled, so the loops end instead of hanging the run.
class WhenReady {
 public:
  WhenReady(std::function<bool()> ready, std::function<void()> act, int deadlineMs = 20000)
      : m_ready(std::move(ready)), m_act(std::move(act)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      if (!m_ready()) return;
      m_poll.stop();
      m_watchdog.stop();
      m_act();
    });
    m_watchdog.setSingleShot(true);
    QObject::connect(&m_watchdog, &QTimer::timeout, [this, deadlineMs] {
      m_poll.stop();
      ADD_FAILURE() << "not ready within " << deadlineMs << " ms";
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog != nullptr && dialog->isVisible()) dialog->reject();
      }
    });
    m_poll.start(10);
    m_watchdog.start(deadlineMs);
  }

 private:
  std::function<bool()> m_ready;
  std::function<void()> m_act;
  QTimer m_poll;
  QTimer m_watchdog;
};

bool WaitFor(const std::function<bool()>& condition, int ms = 5000) { return QTest::qWaitFor(condition, ms); }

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_main->m_pConvertDlg->HasTimer(0); }, 10000));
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
  // Tab follows the buttons as they stand, top to bottom.
  EXPECT_EQ(m_main->TabOrder(), (std::vector<int>{1106, 1104, 1109, 2, 1102}));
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
  tl::test::InstallFakeTool(browser, {{"args", browser + ".args"}});
  const std::string oldPath = getenv("PATH");
  setenv("PATH", (bin.path() + ":" + oldPath).c_str(), 1);
  struct Case {
    const char* setting;  // nullptr: no setting
    const char* opened;
  };
  for (const Case& c : {Case{nullptr, "https://tesselink.example/"},
                        Case{"https://home.example/a?b=1", "https://home.example/a?b=1"}}) {
    SCOPED_TRACE(c.opened);
    {
      QSettings settings(QStringLiteral("Tesselink"), QStringLiteral("Tesselink"));
      if (c.setting != nullptr)
        settings.setValue(QStringLiteral("HomePage"), QString::fromUtf8(c.setting));
      else
        settings.remove(QStringLiteral("HomePage"));
    }
    std::filesystem::remove(browser + ".args");
    QTest::mouseClick(&m_main->m_btnHome, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return tl::test::FileExists(browser + ".args"); }));
    EXPECT_EQ(tl::test::ReadFile(browser + ".args"), std::string(c.opened) + "\n");
  }
  setenv("PATH", oldPath.c_str(), 1);
  QSettings(QStringLiteral("Tesselink"), QStringLiteral("Tesselink")).remove(QStringLiteral("HomePage"));
}

QMessageBox* ShownMessageBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

// A batch that a crash cut short, offered once the main window is up: the
// question counts the files still to convert, Yes is its default; No
// forgets the batch, Return opens the converter as the batch had it and
// goes on with the batch under its names, the ended file done.
TEST_F(MainWindowTest, ABatchCutShortIsOfferedAndGoesOnAsItWas) {
  TempDir state, files;
  g_strBatchJournal = state / "tesselink/batch-journal";
  const std::string out = files / "out/";
  std::filesystem::create_directories(out);
  constexpr int kWav = 25;
  BatchJournal journal;
  journal.mode = kConvertModeAudio;
  journal.format = kWav;
  journal.part = true;
  journal.clipStart = "1";
  journal.clipDuration = "2";
  journal.outDir = out;
  journal.toLibrary = true;
  journal.jobs = 2;
  for (const char* name : {"a", "b", "c"})
    journal.files.push_back({files / (name + std::string(".avi")), out + "th_" + name + ".wav", false});
  CConvertDlg* conv = m_main->m_pConvertDlg;

  struct Case {
    std::vector<bool> ended;
    const char* question;
    std::function<void(QMessageBox*)> answer;
    bool resumed;
  };
  const Case cases[] = {
      {{true, true, false},
       "1 file of the last batch was not converted. Go on?",
       [](QMessageBox* box) { box->button(QMessageBox::No)->click(); },
       false},
      {{true, false, false},
       "2 files of the last batch were not converted. Go on?",
       [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    for (std::size_t i = 0; i < c.ended.size(); ++i) journal.files[i].ended = c.ended[i];
    ASSERT_TRUE(WriteBatchJournal(g_strBatchJournal, journal));
    QString question;
    bool yesByDefault = false;
    WhenReady boxUp([] { return ShownMessageBox() != nullptr; },
                    [&] {
                      QMessageBox* box = ShownMessageBox();
                      question = box->text();
                      yesByDefault =
                          box->defaultButton() != nullptr && box->defaultButton() == box->button(QMessageBox::Yes);
                      c.answer(box);
                    });
    m_main->OnUnfinishedBatch();
    EXPECT_EQ(question.toStdString(), c.question);
    EXPECT_TRUE(yesByDefault);
    EXPECT_EQ(conv->isVisible(), c.resumed);
    if (!c.resumed) EXPECT_FALSE(tl::test::FileExists(g_strBatchJournal)) << "No did not forget the batch";
  }

  EXPECT_EQ(conv->GetWindowText(), "Extract Audio from Video");
  EXPECT_EQ(conv->GetDlgItemAs<QComboBox>(ConvertId::kFormat)->currentIndex(), kWav);
  EXPECT_EQ(conv->GetDlgItemText(ConvertId::kFolder), out);
  EXPECT_EQ(conv->IsDlgButtonChecked(ConvertId::kPartCheck), 1);
  EXPECT_EQ(conv->GetDlgItemText(ConvertId::kClipStart), "1");
  EXPECT_EQ(conv->GetDlgItemText(ConvertId::kClipDuration), "2");
  EXPECT_EQ(conv->IsDlgButtonChecked(ConvertId::kToITunes), 1);
  const ConvertBatch* batch = conv->LastBatch();
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->format, kWav);
  EXPECT_TRUE(batch->part);
  EXPECT_EQ(batch->clipStart, "1");
  EXPECT_EQ(batch->clipDuration, "2");
  EXPECT_EQ(batch->outDir, out);
  EXPECT_TRUE(batch->toLibrary);
  EXPECT_EQ(batch->jobs, 2);
  ASSERT_EQ(batch->files.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(batch->files[i].input, journal.files[i].input);
    EXPECT_EQ(batch->files[i].output, journal.files[i].output);
    EXPECT_EQ(batch->files[i].alreadyDone, i == 0) << i;
  }
  // However its files end (these inputs do not exist), the ended batch
  // leaves nothing to offer.
  EXPECT_TRUE(WaitFor([&] { return !conv->IsBatchWorking(); }, 60000));
  EXPECT_FALSE(tl::test::FileExists(g_strBatchJournal));
  g_strBatchJournal.clear();
}

// The layout correction at the given resolution. The window's font is set
// in pixels, so its template never grows and the pass leaves each button on
// its picture; a window given the font at the screen's size grows and is
// corrected by the large-font factors with two pixels more. The rectangles
// were measured once and checked against the face.
TEST(MainWindowLayout, CorrectsTheButtonsOnlyWhereTheTemplateGrewWithTwoPixelsMore) {
  App();
  using Places = std::map<int, QRect>;
  const Places asBuilt = {{2, {125, 240, 60, 21}},
                          {1102, {425, 403, 179, 21}},
                          {1104, {110, 168, 75, 23}},
                          {1106, {30, 142, 155, 21}},
                          {1109, {24, 198, 161, 21}}};
  const struct {
    int dpi;
    bool grown;
    Places places;
  } cases[] = {
      {96, false, asBuilt},
      {96, true, asBuilt},
      {120, false, asBuilt},
      {120,
       true,
       {{2, {135, 261, 67, 25}},
        {1102, {462, 438, 196, 25}},
        {1104, {119, 183, 83, 27}},
        {1106, {32, 154, 170, 25}},
        {1109, {26, 215, 176, 25}}}},
      {144, false, asBuilt},
      {144,
       true,
       {{2, {128, 247, 64, 23}},
        {1102, {437, 414, 186, 23}},
        {1104, {112, 173, 79, 25}},
        {1106, {30, 146, 161, 23}},
        {1109, {24, 204, 167, 23}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << (c.grown ? " grown" : " as built"));
    tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(c.dpi, c.dpi));
    CMainDlg main;
    if (c.grown) {
      QFont font = main.font();
      font.setPixelSize(qRound(11.0 * c.dpi / 96));
      main.setFont(font);
    }
    main.Create(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main.HasTimer(CMainDlg::kLayoutTimer); }, 10000));
    for (const auto& [id, place] : c.places) EXPECT_EQ(main.GetDlgItem(id)->geometry(), place) << id;
    if (c.dpi == 120 && c.grown) {
      // Moved, the buttons keep their reading order for Tab.
      EXPECT_EQ(main.TabOrder(), (std::vector<int>{1106, 1104, 1109, 2, 1102}));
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
    WhenReady modal([&main] { return main.isVisible(); }, [&main, end = end] { end(main); });
    EXPECT_EQ(main.DoModal(), tl::IDCANCEL);
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(main.m_pConvertDlg->isVisible());
    // The quit message is pending: a modal loop entered now ends at once.
    // Its own tick taken away, nothing else would end it but the watchdog,
    // however long the machine takes.
    CSplashDlg probe;
    probe.Create(nullptr);
    probe.KillTimer(CSplashDlg::kShowMainTimer);
    bool endedByWatchdog = false;
    QTimer::singleShot(30000, &probe, [&] {
      endedByWatchdog = true;
      probe.reject();
    });
    probe.DoModal();
    EXPECT_FALSE(endedByWatchdog) << "no quit was pending";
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
  WhenReady splashUp([] { return VisibleSplash() != nullptr || MainWindow() != nullptr; },
                     [&] {
                       CSplashDlg* splash = VisibleSplash();
                       splashFirst = splash != nullptr && MainWindow() == nullptr;
                       if (splash != nullptr) {
                         if (auto* label = splash->findChild<QLabel*>()) splashText = label->text();
                       }
                     });
  WhenReady mainUp([] { return MainWindow() != nullptr && MainWindow()->isVisible(); },
                   [&] {
                     CMainDlg* main = MainWindow();
                     mainShown = true;
                     splashHiddenUnderMain = VisibleSplash() == nullptr;
                     // A second lock cannot be had while the program runs.
                     tl::CInstanceLock other;
                     EXPECT_EQ(other.TryAcquire(), tl::CInstanceLock::HeldElsewhere);
                     QTest::mouseClick(&main->m_btnExit, Qt::LeftButton);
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
    WhenReady splashUp([] { return VisibleSplash() != nullptr; }, [key] { QTest::keyClick(VisibleSplash(), key); });
    // Looked at all through the loop; once it has ended, the splash and its
    // tick are gone and nothing is left to make the main window.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] { mainEverShown |= MainWindow() != nullptr; });
    look.start(5);
    EXPECT_FALSE(app.InitInstance());
    look.stop();
    EXPECT_EQ(MainWindow(), nullptr);
    app.ExitInstance();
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
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("second instance: %.3f s\n", seconds);
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.output, "");
  // A later start waits at most 10 s for the running one to take its
  // request: a start that waited that out, or any other wait of that
  // length, fails here; a busy machine's start-up stays far below it.
  EXPECT_LT(seconds, 8.0);

  EXPECT_EQ(kill(first.Pid(), 0), 0) << "the first instance must carry on";
  kill(first.Pid(), SIGTERM);
  first.WaitForEnd();
  first.Reap();
  setenv("XDG_RUNTIME_DIR", RuntimeDir().path().c_str(), 1);
}

}  // namespace
