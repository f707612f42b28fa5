// The program's windows come back: a second start without files brings the
// running main window forward (the request over the instance's socket, with
// the start's activation token), a file handed over brings the main window
// and the converter back from minimised, and closing a tool window never
// leaves the program without a window on the screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <future>
#include <string>
#include <vector>

#include "app/OpenWith.h"
#include "app/widgets/InstanceChannel.h"
#include "app/widgets/MainDlg.h"
#include "app/widgets/OpenWithQueue.h"
#include "convert/widgets/ConvertDlg.h"
#include "dvd/widgets/DvdRipDlg.h"
#include "skin/DisplayMetrics.h"
#include "tests/support/GuiApp.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::TempDir;

QApplication& App() {
  static TempDir* runtime = new TempDir();
  qputenv("XDG_RUNTIME_DIR", runtime->path().c_str());
  qputenv("XDG_CONFIG_HOME", (runtime->path() + "/config").c_str());
  QApplication& app = tl::test::GuiApp("BringForward_gui_test");
  QApplication::setQuitOnLastWindowClosed(false);
  return app;
}

TEST(RaiseMessage, CarriesAPrintableTokenAndNothingElse) {
  struct Case {
    std::string message;
    tl::COpenWithReader::State state;
    std::string token;
  };
  const std::string marker = tl::EncodeRaiseMessage("").substr(0, 4);
  const auto withLength = [&](std::uint32_t n, const std::string& bytes) {
    std::string m = marker;
    for (int shift = 24; shift >= 0; shift -= 8) m.push_back(static_cast<char>((n >> shift) & 0xff));
    return m + bytes;
  };
  const Case cases[] = {
      {tl::EncodeRaiseMessage("weston-1234_TOKEN"), tl::COpenWithReader::Done, "weston-1234_TOKEN"},
      {tl::EncodeRaiseMessage(""), tl::COpenWithReader::Done, ""},
      // What cannot be a token is not sent.
      {tl::EncodeRaiseMessage("two words"), tl::COpenWithReader::Done, ""},
      {tl::EncodeRaiseMessage(std::string(tl::kMaxActivationToken + 1, 'a')), tl::COpenWithReader::Done, ""},
      // ... and not taken.
      {withLength(3, "a\nb"), tl::COpenWithReader::Bad, ""},
      {withLength(2, "abc"), tl::COpenWithReader::Bad, ""},
      {withLength(static_cast<std::uint32_t>(tl::kMaxActivationToken + 1), ""), tl::COpenWithReader::Bad, ""},
      {withLength(4, "ab"), tl::COpenWithReader::NeedMore, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.size());
    tl::COpenWithReader reader;
    // In pieces of one byte, as a socket may deliver them.
    for (char byte : c.message) reader.Feed(&byte, 1);
    EXPECT_EQ(reader.Current(), c.state);
    EXPECT_TRUE(reader.IsRaise());
    EXPECT_TRUE(reader.Paths().empty());
    if (c.state == tl::COpenWithReader::Done) EXPECT_EQ(reader.ActivationToken(), c.token);
  }
}

class BringForward : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(96, 96));
    m_main = std::make_unique<CMainDlg>();
    m_main->Create(nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
  }
  void TearDown() override { m_main.reset(); }

  void Minimise(QWidget& window) {
    window.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMinimized(); }, 5000));
  }
  bool OnScreen(QWidget& window) { return window.isVisible() && !window.isMinimized(); }

  std::unique_ptr<CMainDlg> m_main;
};

// The second start's side runs on a thread of its own (it blocks) while
// this one serves the running instance's socket.
TEST_F(BringForward, ASecondStartWithoutFilesBringsTheMinimisedMainWindowBack) {
  TempDir dir;
  chmod(dir.path().c_str(), 0700);
  const std::string path = dir / "tesselink.sock";
  tl::CInstanceChannel channel;
  ASSERT_TRUE(channel.Listen(path));
  Minimise(*m_main);
  qunsetenv("XDG_ACTIVATION_TOKEN");

  auto asked =
      std::async(std::launch::async, [&] { return tl::AskRunningInstanceToRaise("compositor-token-42", 5000, path); });
  while (asked.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) QTest::qWait(10);
  EXPECT_EQ(asked.get(), tl::HandOverResult::Taken);
  EXPECT_TRUE(QTest::qWaitFor([&] { return OnScreen(*m_main); }, 5000));
  // Where Qt's Wayland window takes it from when it asks for the keyboard.
  EXPECT_EQ(qgetenv("XDG_ACTIVATION_TOKEN"), "compositor-token-42");
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == m_main.get(); }, 5000));
  qunsetenv("XDG_ACTIVATION_TOKEN");
}

TEST_F(BringForward, AHandedOverFileBringsTheMainWindowAndTheConverterBack) {
  TempDir dir;
  const std::string file = dir / "clip.avi";
  tl::test::WriteFile(file, "x");
  m_main->OnOpenConverter(kConvertModeVideo, "Video File Converter");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main->m_pConvertDlg));
  // The converter's minimise takes the main window (and on Wayland both).
  m_main->m_pConvertDlg->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_main->isMinimized(); }, 5000));

  ASSERT_TRUE(tl::PostOpenWith({file}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return OnScreen(*m_main) && OnScreen(*m_main->m_pConvertDlg); }, 5000));
  auto* list = m_main->m_pConvertDlg->GetDlgItemAs<QListWidget>(1014);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text().toStdString(), file);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == m_main->m_pConvertDlg; }, 5000));
}

TEST_F(BringForward, ClosingTheLastToolWindowOnTheScreenBringsTheMainWindowBack) {
  struct Case {
    const char* what;
    bool ripperShownToo;
    bool mainBack;
  };
  const Case cases[] = {
      {"the converter alone", false, true},
      {"the converter, the ripper still shown", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_main->OnOpenConverter(kConvertModeVideo, "Video File Converter");
    if (c.ripperShownToo) m_main->OnDvdRipper();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main->m_pConvertDlg));
    m_main->setWindowState(m_main->windowState() | Qt::WindowMinimized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_main->isMinimized(); }, 5000));

    QTest::keyClick(m_main->m_pConvertDlg, Qt::Key_Escape);  // Close
    EXPECT_FALSE(m_main->m_pConvertDlg->isVisible());
    EXPECT_EQ(OnScreen(*m_main), c.mainBack);
    m_main->m_pDvdRipDlg->hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return OnScreen(*m_main); }, 5000));
  }
}

}  // namespace
