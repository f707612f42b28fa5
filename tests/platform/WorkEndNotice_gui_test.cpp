// What the desktop hears when a batch or a rip ends, on a session bus of
// this test's own (the program re-runs itself under dbus-run-session) with
// a notification service of its own (tests/support/NotifyService.cpp) that
// records every Notify call and every taskbar-entry Update signal. Real
// conversions with FFmpeg through the converter window; the ripper's end
// with stand-in tools.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "convert/ConvertWorker.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "dvd/DvdRipJob.h"
#include "platform/Paths.h"
#include "platform/widgets/MainWindowHandle.h"
#include "skin/widgets/JobProgressView.h"
#include "tests/dvd/DvdRipDlgTestSupport.h"
#include "tests/support/GuiApp.h"
#include "tests/support/MissingTool.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr const char* kOwnBusMark = "TL_TEST_OWN_BUS";
constexpr const char* kNotifications = "org.freedesktop.Notifications";
constexpr int kMsMpeg4Avi = 1;  // "Microsoft MPEG-4 (AVI)"

bool OnOwnBus() { return !qEnvironmentVariableIsEmpty(kOwnBusMark); }

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) {
    fields.push_back(field);
  }
  return fields;
}

// The service's record, split into its notify and update lines.
struct Heard {
  std::vector<std::vector<std::string>> notices, updates;
};

class WorkEndNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnOwnBus())
      TL_MISSING_TOOL("dbus-run-session is missing (package dbus-daemon): no session bus of the test's own");
    tl::test::GuiApp("WorkEndNotice_gui_test");
    tl::test::PopulateAppDir(m_app.path(), /*copy=*/true);
    g_strAppDir = m_app.path();
    g_strWorkDir = m_app.path();
    m_main = std::make_unique<QWidget>();
    m_main->setWindowTitle("Tesselink v2.1");
    g_hMainWnd = m_main.get();
  }
  void TearDown() override {
    tl::test::WriteFile(m_app / "go", "");
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return !(g_hConvertDlg && g_hConvertDlg->IsBatchWorking()) && !IsDvdJobRunning(); }, 120000));
    WaitConvertBatches();
    WaitDvdJob();
    m_converter.reset();
    m_ripper.reset();
    g_hMainWnd = nullptr;
    m_main.reset();
    if (m_service.state() != QProcess::NotRunning) {
      m_service.kill();
      m_service.waitForFinished();
    }
  }

  void StartService() {
    m_service.setProcessChannelMode(QProcess::ForwardedChannels);
    m_service.start(QStringLiteral(TESSELINK_NOTIFY_SERVICE), {QString::fromStdString(m_record)});
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    ASSERT_NE(bus, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus->isServiceRegistered(QString::fromLatin1(kNotifications)); }, 10000));
  }
  // Returns once the service has handled every message this process sent
  // before: the bus keeps one sender's messages in order.
  Heard HeardSoFar() {
    const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        kNotifications, "/org/freedesktop/Notifications", kNotifications, "GetServerInformation"));
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    Heard heard;
    std::istringstream in(tl::test::FileExists(m_record) ? tl::test::ReadFile(m_record) : std::string());
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields = Fields(line);
      (fields.front() == "notify" ? heard.notices : heard.updates).push_back(std::move(fields));
    }
    return heard;
  }

  // A converter with a file that converts (seconds long) and one that is
  // no media.
  void RunBatch(bool hideWindow, double seconds = 2) {
    m_converter = std::make_unique<CConvertDlg>();
    m_converter->Create(nullptr);
    g_nConvertMode = kConvertModeVideo;
    m_converter->OnConverterMode();
    m_converter->show();
    m_converter->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_converter.get()));
    const std::string good = m_src / "a clip.avi";
    const std::string broken = m_src / "b broken.avi";
    tl::test::MakeSample(good, seconds, "640x480");
    tl::test::WriteFile(broken, "this is no video\n");
    std::filesystem::create_directories(m_out);  // no message box about it
    m_converter->OnDropFiles({good, broken});
    m_converter->SetDlgItemText(ConvertId::kFolder, m_out);
    m_converter->GetDlgItemAs<QComboBox>(ConvertId::kFormat)->setCurrentIndex(kMsMpeg4Avi);
    QElapsedTimer batch;
    batch.start();
    m_converter->OnOK();
    ASSERT_TRUE((g_hConvertDlg && g_hConvertDlg->IsBatchWorking()));
    if (hideWindow) {
      m_converter->hide();
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return !(g_hConvertDlg && g_hConvertDlg->IsBatchWorking()); }, 120000));
    m_msBatch = batch.elapsed();
    QElapsedTimer sinceEnd;
    sinceEnd.start();
    // The window sees the end at its next poll, and tells the desktop then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_converter->Progress()->IsShowing(); }, 5000));
    m_msFromEndToNotice = sinceEnd.elapsed();
  }
  void ExpectBatchEndedAsBefore() {
    const std::string log = m_converter->GetDlgItemText(ConvertId::kLog);
    // The summary keeps the failed file's reason readable.
    EXPECT_NE(log.find("1 converted, 1 failed"), std::string::npos) << log;
    EXPECT_NE(log.find("b broken.avi: "), std::string::npos) << log;
    EXPECT_TRUE(tl::test::Probe(m_out + "th_a clip.avi").ok) << log;
    EXPECT_FALSE(tl::test::FileExists(m_out + "th_b broken.avi"));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      EXPECT_FALSE(qobject_cast<QMessageBox*>(widget) && widget->isVisible());
    }
    // One poll of the progress view and a little: nothing waited on the bus.
    EXPECT_LT(m_msFromEndToNotice, tl::CJobProgressView::kPollMs + 800);
  }

  tl::test::TempDir m_app, m_src, m_dir;
  std::string m_out = m_src / "out/";
  std::string m_record = m_dir / "heard.txt";
  std::unique_ptr<QWidget> m_main;
  std::unique_ptr<CConvertDlg> m_converter;
  std::unique_ptr<CDvdRipDlg> m_ripper;
  QProcess m_service;
  qint64 m_msFromEndToNotice = 0;
  qint64 m_msBatch = 0;
};

TEST_F(WorkEndNotice, AHiddenConverterTellsTheCountsAndFolderOnce) {
  StartService();
  // Long enough for FFmpeg to report its progress over a second or so.
  RunBatch(/*hideWindow=*/true, 40);
  ExpectBatchEndedAsBefore();
  const Heard heard = HeardSoFar();
  ASSERT_EQ(heard.notices.size(), 1u);
  const std::vector<std::string>& notice = heard.notices.front();
  ASSERT_EQ(notice.size(), 7u);
  EXPECT_EQ(notice[1], "Tesselink");
  EXPECT_EQ(notice[3], "Conversion finished");
  EXPECT_EQ(notice[4], "1 converted, 1 failed\\n" + m_out);
  EXPECT_EQ(notice[5], "io.github.tesselink.Tesselink");
  EXPECT_EQ(notice[6], "-1");

  // The taskbar entry: the bar rises through the batch, one signal per
  // shown percentage at most every 250 ms, and is hidden at the end.
  ASSERT_GE(heard.updates.size(), 3u) << tl::test::ReadFile(m_record);
  EXPECT_LE(heard.updates.size(), static_cast<std::size_t>(m_msBatch / 250 + 2)) << m_msBatch << " ms";
  std::ostringstream seen;
  double last = -1;
  for (std::size_t i = 0; i + 1 < heard.updates.size(); ++i) {
    const std::vector<std::string>& update = heard.updates[i];
    ASSERT_EQ(update.size(), 5u);
    EXPECT_EQ(update[1], "application://io.github.tesselink.Tesselink.desktop");
    EXPECT_EQ(update[3], "true");
    const double progress = std::stod(update[2]);
    EXPECT_GT(progress, last);
    EXPECT_LE(progress, 1.0);
    last = progress;
    seen << update[2] << " ";
  }
  EXPECT_EQ(heard.updates.back(),
            (std::vector<std::string>{"update", "application://io.github.tesselink.Tesselink.desktop", "-", "false",
                                      "false"}));
  std::cout << "taskbar updates: " << heard.updates.size() << " in " << m_msBatch << " ms (progress " << seen.str()
            << "then hidden)\n";
}

TEST_F(WorkEndNotice, TheActiveConverterTellsNothing) {
  StartService();
  RunBatch(/*hideWindow=*/false);
  ASSERT_TRUE(m_converter->isActiveWindow());
  ExpectBatchEndedAsBefore();
  EXPECT_TRUE(HeardSoFar().notices.empty());
}

TEST_F(WorkEndNotice, WithoutAServiceTheBatchEndsAsBefore) {
  ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(QString::fromLatin1(kNotifications)));
  RunBatch(/*hideWindow=*/true);
  ExpectBatchEndedAsBefore();
}

// Stand-ins for MEncoder (which waits for the file "go") and FFmpeg.
void WriteRipTools(const std::string& dir) {
  // Ten minutes' wait for "go" is past any test's run.
  tl::test::InstallFakeTool(dir + "/excodec.dll", {{"waitfile", dir + "/go", "600000"}, {"output", "avi"}});
  tl::test::InstallFakeTool(dir + "/codec.dll", {{"output", "mp4"}});
  tl::test::InstallMediaCheckStandIn(dir);
}

TEST_F(WorkEndNotice, AnInactiveRipperTellsTheRipsEnd) {
  StartService();
  WriteRipTools(m_app.path());
  m_ripper = std::make_unique<CDvdRipDlg>();
  m_ripper->Create(nullptr);
  ASSERT_TRUE(tl::test::WaitUntil([&] { return !m_ripper->GetDlgItemText(DvdRipId::kFolder).empty(); }, 2000));
  m_ripper->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_ripper.get()));
  const std::string folder = m_ripper->GetDlgItemText(DvdRipId::kFolder);
  tl::test::UseDrive(*m_ripper, "/fake/drive");
  tl::test::SelectWithKeys(*m_ripper, DvdRipId::kFormat, 0);  // post-converted
  // Another window is the active one while the rip runs.
  m_main->show();
  m_main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
  ASSERT_TRUE(tl::test::PressEnterAndPick(*m_ripper, 1).shown);  // "Rip 1 minute for test"
  m_main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
  tl::test::WriteFile(m_app / "go", "");
  ASSERT_TRUE(tl::test::WaitUntil([] { return !IsDvdJobRunning(); }, 10000));
  ASSERT_TRUE(tl::test::WaitUntil([&] { return !m_ripper->Progress()->IsShowing(); }, 5000));
  ASSERT_TRUE(LastDvdJobOk()) << m_ripper->GetDlgItemText(DvdRipId::kLog);

  const Heard heard = HeardSoFar();
  ASSERT_EQ(heard.notices.size(), 1u);
  EXPECT_EQ(heard.notices.front()[3], "DVD rip finished");
  EXPECT_EQ(heard.notices.front()[4], "1 converted, 0 failed\\n" + folder);
}

}  // namespace

// Every run gets a session bus of its own: the program is started again
// under dbus-run-session, which ends the bus with it.
int main(int argc, char** argv) {
  // Listing the tests needs no bus.
  const bool listing = std::any_of(
      argv, argv + argc, [](const char* arg) { return std::string_view(arg).starts_with("--gtest_list_tests"); });
  if (!OnOwnBus() && !listing) {
    setenv(kOwnBusMark, "1", 1);
    std::vector<char*> args{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
    args.insert(args.end(), argv, argv + argc);
    args.push_back(nullptr);
    execvp(args.front(), args.data());
    unsetenv(kOwnBusMark);  // no dbus-run-session: the tests say so
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
