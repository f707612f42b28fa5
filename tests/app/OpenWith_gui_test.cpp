// "Open with" inside the program (offscreen): files handed over through the
// instance channel reach the receiver, a peer that sends nonsense is cut off
// without spoiling the next, and the main window opens the converter in
// video mode with the files in its list, as a drop would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QListWidget>
#include <QLocalSocket>
#include <QTest>
#include <atomic>
#include <future>
#include <thread>

#include "app/widgets/InstanceChannel.h"
#include "app/widgets/MainDlg.h"
#include "app/widgets/OpenWithQueue.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "skin/DisplayMetrics.h"
#include "tests/support/GuiApp.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::TempDir;

QApplication& App() {
  QApplication& app = tl::test::GuiApp("OpenWith_gui_test");
  QApplication::setQuitOnLastWindowClosed(false);
  return app;
}

// A channel listening in a private folder of its own, and what reaches the
// receiver.
class ChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    chmod(m_dir.path().c_str(), 0700);
    m_path = m_dir / "tesselink.sock";
    ASSERT_TRUE(m_channel.Listen(m_path));
    tl::SetOpenWithReceiver([this](const std::vector<std::string>& paths) {
      m_received.insert(m_received.end(), paths.begin(), paths.end());
    });
  }
  void TearDown() override { tl::SetOpenWithReceiver({}); }

  // The sending side blocks, so it runs on a thread of its own while this
  // one serves the channel.
  bool Hand(const std::vector<std::string>& paths) {
    auto sent = std::async(std::launch::async, [&] { return tl::HandFilesToRunningInstance(paths, 5000, m_path); });
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) QTest::qWait(10);
    return sent.get() == tl::HandOverResult::Taken;
  }

  TempDir m_dir;
  std::string m_path;
  tl::CInstanceChannel m_channel;
  std::vector<std::string> m_received;
};

TEST_F(ChannelTest, HandsFilesToTheReceiver) {
  ASSERT_TRUE(Hand({"/v/b.mov", "/v/a.avi"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_received.size() == 2; }, 5000));
  EXPECT_EQ(m_received, (std::vector<std::string>{"/v/b.mov", "/v/a.avi"}));
  ASSERT_TRUE(Hand({"/v/c.mkv"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_received.size() == 3; }, 5000));
  EXPECT_EQ(m_received.back(), "/v/c.mkv");
}

TEST_F(ChannelTest, HandsOverMoreFilesThanOneMessageHolds) {
  std::vector<std::string> paths;
  for (int i = 0; i < 5000; ++i) paths.push_back("/v/clip " + std::to_string(i) + ".avi");
  ASSERT_TRUE(Hand(paths));
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_received.size() == paths.size(); }, 5000)) << m_received.size();
  EXPECT_EQ(m_received, paths);
}

TEST_F(ChannelTest, CutsOffNonsenseAndServesTheNextPeer) {
  std::atomic<bool> done{false};
  bool cutOff = false;
  std::thread peer([&] {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(m_path));
    if (socket.waitForConnected(5000)) {
      // Over the bound on the count: the channel reads no further.
      socket.write(QByteArray("\xff\xff\xff\xff", 4));
      socket.waitForBytesWritten(5000);
      cutOff = !socket.waitForReadyRead(5000) && socket.bytesAvailable() == 0;
    }
    done = true;
  });
  QTest::qWaitFor([&] { return done.load(); }, 10000);
  peer.join();
  EXPECT_TRUE(cutOff) << "the channel answered nonsense";
  EXPECT_TRUE(m_received.empty());
  ASSERT_TRUE(Hand({"/v/a.avi"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_received.size() == 1; }, 5000));
}

TEST(InstanceChannel, NobodyListeningIsAFailedHandOver) {
  App();
  TempDir dir;
  chmod(dir.path().c_str(), 0700);
  EXPECT_EQ(tl::HandFilesToRunningInstance({"/v/a.avi"}, 300, dir / "none.sock"), tl::HandOverResult::Failed);
  // A folder others may write is never used for the names of the user's files.
  chmod(dir.path().c_str(), 0777);
  tl::CInstanceChannel channel;
  EXPECT_FALSE(channel.Listen(dir / "open.sock"));
  EXPECT_EQ(tl::HandFilesToRunningInstance({"/v/a.avi"}, 300, dir / "open.sock"), tl::HandOverResult::Failed);
}

TEST(OpenWithMainWindow, OpensTheConverterInVideoModeWithTheFiles) {
  App();
  tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(96, 96));
  TempDir files;
  tl::test::WriteFile(files / "b.mov", "x");
  tl::test::WriteFile(files / "a.avi", "x");
  CMainDlg main;
  main.Create(nullptr);
  // Start-up has run: the calls it posted, then its layout timer.
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !main.HasTimer(CMainDlg::kLayoutTimer); }, 5000));
  CConvertDlg* conv = main.m_pConvertDlg;
  ASSERT_NE(conv, nullptr);
  // Left in audio mode: "Open with" still means video.
  main.OnOpenConverter(kConvertModeAudio, "Extract Audio from Video");
  conv->hide();

  tl::PostOpenWith({files / "b.mov", files / "a.avi"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return conv->isVisible(); }, 5000));
  EXPECT_EQ(g_nConvertMode, kConvertModeVideo);
  EXPECT_EQ(conv->GetWindowText(), "Video File Converter");
  auto* list = conv->GetDlgItemAs<QListWidget>(ConvertId::kFiles);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text().toStdString(), files / "a.avi");
  EXPECT_EQ(list->item(1)->text().toStdString(), files / "b.mov");
  // As a drop: the output folder is the first file's.
  EXPECT_EQ(conv->GetDlgItemText(ConvertId::kFolder).rfind(files.path(), 0), 0u)
      << conv->GetDlgItemText(ConvertId::kFolder);

  // Later files join the list.
  tl::test::WriteFile(files / "c.mkv", "x");
  tl::PostOpenWith({files / "c.mkv"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 3; }, 5000));
}

}  // namespace
