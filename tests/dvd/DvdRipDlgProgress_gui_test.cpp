// The ripper's progress while a one-minute test rip with post-conversion
// runs through the window: stand-ins for MEncoder and FFmpeg print status
// lines and wait for the test's word, so the bar and the main window's title
// are seen at each step (the rip, then its conversion) and after the end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QPlainTextEdit>
#include <memory>

#include "dvd/DvdRipJob.h"
#include "dvd/widgets/DvdRipTemplate.h"
#include "platform/Paths.h"
#include "platform/widgets/MainWindowHandle.h"
#include "skin/widgets/JobProgressView.h"
#include "skin/widgets/ProgressStrip.h"
#include "tests/dvd/DvdRipDlgTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace DvdRipId;
using namespace tl::test;

// The stand-ins wait for the test's word; ten minutes is past any test's run.
const char* const kGoWaitMs = "600000";

// MEncoder at 30 s of the minute, until the file "go" exists.
FakeSteps FakeExcodec(const std::string& dir) {
  return {{"print", "MEncoder 1.5-12.2.0 (C) 2000-2022 MPlayer Team"},
          {"raw", "Pos:  30.0s    750f ( 1%)  25.00fps Trem:   0min   0mb  A-V:0.000 [0:0]\r"},
          {"waitfile", dir + "/go", kGoWaitMs},
          {"output", "avi"}};
}

// FFmpeg at 15 s of the rip's minute, until the file "go2" exists.
FakeSteps FakeCodec(const std::string& dir) {
  return {{"print", "ffmpeg version 5.1.6-0+deb12u1 Copyright (c) 2000-2024 the FFmpeg developers"},
          {"print", "Input #0, avi, from 'r.avi':"},
          {"print", "  Duration: 00:01:00.00, start: 0.000000, bitrate: 1 kb/s"},
          {"raw", "frame=  375 fps=0.0 q=2.0 size=     256kB time=00:00:15.00 bitrate= 139.8kbits/s speed=2.0x    \r"},
          {"waitfile", dir + "/go2", kGoWaitMs},
          {"output", "mp4"}};
}

void InstallTool(const std::string& path, const FakeSteps& steps) {
  InstallFakeTool(path, steps);
  // The stand-ins write no media.
  tl::test::InstallMediaCheckStandIn(std::filesystem::path(path).parent_path().string());
}

class DvdRipDlgProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    RipperApp();
    g_strAppDir = m_app.path();
    g_strWorkDir = m_app.path();
    InstallTool(m_app / "excodec.dll", FakeExcodec(m_app.path()));
    InstallTool(m_app / "codec.dll", FakeCodec(m_app.path()));
    m_main = std::make_unique<QWidget>();
    m_main->setWindowTitle("Tesselink v2.1");
    g_hMainWnd = m_main.get();
    m_dlg = std::make_unique<CDvdRipDlg>();
    m_dlg->Create(nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !m_dlg->GetDlgItemText(kFolder).empty(); }, 2000));
    m_dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
  }
  void TearDown() override {
    WriteFile(m_app / "go", "");
    WriteFile(m_app / "go2", "");
    CancelDvdJob();
    WaitDvdJob();
    m_dlg.reset();
    g_hMainWnd = nullptr;
    m_main.reset();
  }
  std::string Title() const { return m_main->windowTitle().toStdString(); }
  tl::CProgressStrip& Strip() { return m_dlg->Progress()->Strip(); }
  // The bar's pixels in a grab: filled up to FilledWidth, the track after.
  void ExpectBarPainted() {
    const QImage grab = m_dlg->grab().toImage();
    const QRect bar = Strip().geometry();
    const int filled = Strip().FilledWidth();
    ASSERT_GT(filled, 0);
    ASSERT_LT(filled, bar.width());
    for (int x = bar.left(); x <= bar.right(); ++x) {
      const QColor expected = x - bar.left() < filled ? tl::CProgressStrip::kFill : tl::CProgressStrip::kTrack;
      ASSERT_EQ(grab.pixel(x, bar.center().y()), expected.rgb()) << x;
    }
    QDir().mkpath(QStringLiteral(TESSELINK_BINARY_DIR "/faces"));
    grab.save(QStringLiteral(TESSELINK_BINARY_DIR "/faces/ripper-progress.png"));
  }

  TempDir m_app;
  std::unique_ptr<QWidget> m_main;  // stands for the main window
  std::unique_ptr<CDvdRipDlg> m_dlg;
};

TEST_F(DvdRipDlgProgress, TheRipThenItsConversionShowInTheBarAndTheTitle) {
  tl::test::UseDrive(*m_dlg, "/fake/drive");
  SelectWithKeys(*m_dlg, kFormat, 0);  // post-converted
  EXPECT_FALSE(Strip().isVisible());

  ASSERT_TRUE(PressEnterAndPick(*m_dlg, 1).shown);  // "Rip 1 minute for test"
  ASSERT_TRUE(IsDvdJobRunning());
  // The rip: 30 s of the test's 60.
  ASSERT_TRUE(WaitUntil([&] { return Title() == "Ripping 50% (1/2) - Tesselink v2.1"; }, 5000)) << Title();
  EXPECT_TRUE(Strip().isVisible());
  EXPECT_NEAR(Strip().FilledWidth(), Strip().width() / 2.0, 1.0);
  ExpectBarPainted();

  // Its conversion: 15 s of the rip's minute.
  WriteFile(m_app / "go", "");
  ASSERT_TRUE(WaitUntil([&] { return Title() == "Ripping 25% (2/2) - Tesselink v2.1"; }, 5000)) << Title();
  EXPECT_NEAR(Strip().FilledWidth(), Strip().width() / 4.0, 1.0);
  ExpectBarPainted();

  WriteFile(m_app / "go2", "");
  ASSERT_TRUE(WaitUntil([] { return !IsDvdJobRunning(); }, 5000));
  ASSERT_TRUE(WaitUntil([&] { return !m_dlg->Progress()->IsShowing(); }, 2000));
  EXPECT_EQ(Title(), "Tesselink v2.1");
  EXPECT_FALSE(Strip().isVisible());
  EXPECT_EQ(m_dlg->GetDlgItemText(kLog), "====================\nDone !\n====================");
}

// The disc probe writes into the same log: outside a job it moves nothing.
TEST_F(DvdRipDlgProgress, LogTextsOutsideAJobShowNothing) {
  tl::ILogWindow* log = m_dlg->Log();
  ASSERT_NE(log, nullptr);
  const std::string status = "Pos:  30.0s    750f (50%)  25.00fps Trem:   0min   0mb  A-V:0.000 [0:0]\r";
  log->ToolOutput(status);
  log->SetText(status);
  log->SetText("====================\nParsing DVD Info ... Done !\n====================");
  EXPECT_FALSE(Strip().isVisible());
  EXPECT_FALSE(m_dlg->Progress()->IsShowing());
  EXPECT_EQ(Title(), "Tesselink v2.1");
}

}  // namespace
