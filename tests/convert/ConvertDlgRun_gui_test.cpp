// Whole conversions through the converter window with the real tools:
// files dropped on it (one with a hostile name), a format picked, Start;
// and Close while a tool runs, which must leave no tool process behind
// and no cut file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "convert/ConvertPipelines.h"
#include "convert/ConvertWorker.h"
#include "convert/ToolRunner.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "platform/OutputLedger.h"
#include "platform/Paths.h"
#include "tests/convert/ConvertDlgTestSupport.h"
#include "tests/support/BackgroundRun.h"
#include "tests/support/GuiApp.h"
#include "tests/support/HeldInput.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace ConvertId;

constexpr const char* kBanner = "====================\nDone !\n====================";
constexpr int kMsMpeg4Avi = 1;  // "Microsoft MPEG-4 (AVI)"

class ConvertDlgRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tl::test::GuiApp("ConvertDlgRun_gui_test");
    tl::test::PopulateAppDir(m_app.path(), /*copy=*/true);
    g_strAppDir = m_app.path();
    g_strWorkDir = m_app.path();
    m_dlg = std::make_unique<CConvertDlg>();
    ASSERT_NO_FATAL_FAILURE(tl::test::ShowConverter(*m_dlg, "Video File Converter"));
    AnswerMessageBoxes();
  }
  void TearDown() override {
    WaitForBatchEnd();
    m_dlg.reset();
  }
  void WaitForBatchEnd() {
    // The worker calls into this thread: serve it while waiting.
    EXPECT_TRUE(QTest::qWaitFor([] { return !(g_hConvertDlg && g_hConvertDlg->IsBatchWorking()); }, 120000));
    WaitConvertBatches();
  }
  void Drop(const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& p : paths) {
      urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    }
    data.setUrls(urls);
    const QPoint at = m_dlg->GetDlgItem(kFiles)->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_dlg.get(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_dlg.get(), &drop);
  }
  int Listed() const { return m_dlg->GetDlgItemAs<QListWidget>(kFiles)->count(); }

  // Answers the message boxes the worker shows (with OK, as a user
  // would) and keeps their texts.
  void AnswerMessageBoxes() {
    QObject::connect(&m_boxPoll, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
          m_boxTexts.push_back(box->text().toStdString());
          box->accept();
        }
      }
    });
    m_boxPoll.start(20);
  }

  tl::test::TempDir m_app, m_src;
  std::unique_ptr<CConvertDlg> m_dlg;
  QTimer m_boxPoll;
  std::vector<std::string> m_boxTexts;
};

// The number of files a test's batches run at once; the remembered
// setting comes back afterwards.
class JobsFor {
 public:
  JobsFor(CConvertDlg& dlg, int jobs) : m_dlg(dlg), m_before(dlg.JobsSetting()) { dlg.SetJobsSetting(jobs); }
  ~JobsFor() { m_dlg.SetJobsSetting(m_before); }

 private:
  CConvertDlg& m_dlg;
  const int m_before;
};

TEST_F(ConvertDlgRunTest, DroppedFilesAreConvertedIntoTheOutputFolder) {
  const std::string plain = m_src / "plain clip.avi";
  const std::string hostile = m_src / "-y \"odd\" $$PART$$ name.mp4";
  tl::test::MakeSample(plain, 1, "160x120");
  tl::test::MakeSample(hostile, 1, "160x120");
  Drop({hostile, plain});
  ASSERT_EQ(Listed(), 2);
  EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), m_src.path() + "/");
  const std::string out = m_src / "out/";
  m_dlg->SetDlgItemText(kFolder, out);
  m_dlg->GetDlgItemAs<QComboBox>(kFormat)->setCurrentIndex(kMsMpeg4Avi);

  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  EXPECT_TRUE((g_hConvertDlg && g_hConvertDlg->IsBatchWorking()));
  // A second Start while the batch runs starts nothing and says so.
  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  WaitForBatchEnd();

  EXPECT_EQ(Listed(), 0);
  // The log says what the batch did under its banner, and where.
  const std::string log = m_dlg->GetDlgItemText(kLog);
  EXPECT_EQ(log, tl::kDoneBanner + "\n2 converted, 0 failed\n" + out);
  for (const std::string& name : {std::string("th_plain clip.avi"), std::string("th_-y \"odd\" $$PART$$ name.avi")}) {
    const tl::test::ProbeInfo info = tl::test::Probe(out + name);
    ASSERT_TRUE(info.ok) << name << "\n" << log;
    EXPECT_EQ(info.formatName, "avi") << name;
    EXPECT_FALSE(info.videoCodec.empty()) << name;
    EXPECT_GT(info.duration, 0.5) << name;
  }
  // Nothing else was written beside them.
  EXPECT_EQ(tl::test::ListDir(out).size(), 2u);
  // The messages: the second Start's, and the missing output folder is
  // made (in either order: the worker asks while the first is open).
  std::sort(m_boxTexts.begin(), m_boxTexts.end());
  std::vector<std::string> expected{kBatchRunningText, MissingFolderText(out)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(m_boxTexts, expected);
}

// A file whose clip starts past its end is refused before any tool runs;
// the log's banner says the batch failed and the file's line says why.
TEST_F(ConvertDlgRunTest, AClipPastTheEndFailsAndTheLogSaysWhy) {
  const JobsFor jobs(*m_dlg, 1);
  tl::test::MakeSample(m_src / "short.avi", 2, "160x120");
  tl::test::MakeSample(m_src / "tall.avi", 12, "160x120");
  Drop({m_src / "short.avi", m_src / "tall.avi"});
  const std::string out = m_src / "out/";
  m_dlg->SetDlgItemText(kFolder, out);
  m_dlg->CheckDlgButton(kPartCheck, 1);
  m_dlg->SetDlgItemText(kClipStart, "10");
  m_dlg->SetDlgItemText(kClipDuration, "5");
  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  WaitForBatchEnd();
  EXPECT_EQ(m_dlg->GetDlgItemText(kLog),
            tl::FailureBanner("Failed !", "1 converted, 1 failed") + "\n" + out +
                "\nshort.avi: th_short.wmv: the clip starts at 10.0 s, past the end of short.avi (2.0 s)");
  EXPECT_EQ(tl::test::ListDir(out), std::vector<std::string>{"th_tall.wmv"});
  EXPECT_NEAR(tl::test::Probe(out + "th_tall.wmv").duration, 2.0, 0.3);
}

// The Start button's menu sets how the next batch checks its files: with
// "Decode each file to check it" each output is decoded whole (and the
// setting is kept); the batch's files still convert.
TEST_F(ConvertDlgRunTest, TheStartMenuTurnsOnDecodingEachFile) {
  const bool before = m_dlg->VerifyDecodeSetting();
  m_dlg->SetVerifyDecodeSetting(false);
  QWidget* start = m_dlg->GetDlgItem(kStart);
  ASSERT_NE(start, nullptr);
  QStringList seen;
  QTimer::singleShot(100, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* action : menu->actions()) {
      seen << action->text();
      if (action->text() == "Decode each file to check it") action->trigger();
    }
    menu->close();
  });
  QContextMenuEvent press(QContextMenuEvent::Keyboard, QPoint(5, 5), start->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(start, &press);
  EXPECT_TRUE(seen.contains("Files at once")) << seen.join("|").toStdString();
  EXPECT_TRUE(m_dlg->VerifyDecodeSetting());

  tl::test::MakeSample(m_src / "a.avi", 1, "160x120");
  Drop({m_src / "a.avi"});
  const std::string out = m_src / "out/";
  m_dlg->SetDlgItemText(kFolder, out);
  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  ASSERT_NE(m_dlg->LastBatch(), nullptr);
  EXPECT_TRUE(m_dlg->LastBatch()->verifyDecode);
  WaitForBatchEnd();
  EXPECT_TRUE(tl::test::Probe(out + "th_a.wmv").ok);
  m_dlg->SetVerifyDecodeSetting(before);
}

// Close while two files run: both stop (their tools and everything the tools
// started are gone, nothing of theirs is left under a final name or as a
// temporary) and the batch goes on with the third.
TEST_F(ConvertDlgRunTest, CloseWithTwoFilesRunningStopsBothAndTheBatchGoesOn) {
  const JobsFor jobs(*m_dlg, 2);
  tl::test::MakeSample(m_src / "a.avi", 20, "640x480");
  tl::test::MakeSample(m_src / "b.avi", 20, "640x480");
  tl::test::MakeSample(m_src / "c.avi", 1, "160x120");
  Drop({m_src / "a.avi", m_src / "b.avi", m_src / "c.avi"});
  const std::string out = m_src / "out/";
  m_dlg->SetDlgItemText(kFolder, out);

  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  std::vector<pid_t> tools;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        tools = m_dlg->BatchView() != nullptr ? m_dlg->RunningTools() : std::vector<pid_t>{};
        return tools.size() == 2 && tools[0] > 0 && tools[1] > 0;
      },
      60000));

  QTest::mouseClick(&m_dlg->m_btnClose, Qt::LeftButton);
  EXPECT_FALSE(m_dlg->isVisible());
  WaitForBatchEnd();
  EXPECT_EQ(Listed(), 0);
  for (const pid_t tool : tools) {
    EXPECT_EQ(kill(tool, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_FALSE(tl::test::GroupHasLiveProcess(tool));
  }
  EXPECT_EQ(tl::test::ListDir(out), std::vector<std::string>{"th_c.wmv"});
  EXPECT_TRUE(tl::test::Probe(out + "th_c.wmv").ok);
}

// Close while the second of three files is being written: its FFmpeg is
// held in the middle of its input (it reads a pipe holding only the first
// part of the file), so the stop surely comes while its temporary is open.
TEST_F(ConvertDlgRunTest, CloseDuringTheSecondFileLeavesNoCutFileAndTheBatchGoesOn) {
  // One file at a time: Close stops every file that runs.
  const JobsFor jobs(*m_dlg, 1);
  const tl::test::TempDir samples, tools;
  const tl::test::HeldInputTools heldTools(tools.path());
  tl::test::MakeSample(m_src / "a.avi", 1, "160x120");
  tl::test::MakeSample(m_src / "c.avi", 1, "160x120");
  tl::test::MakeSample(samples / "whole.avi", 2, "160x120");
  const std::string held = m_src / "b.avi";
  tl::test::HeldInput input(held, tl::test::ReadFile(samples / "whole.avi"));
  input.Pump();  // its first half; no more follows
  Drop({m_src / "a.avi", held, m_src / "c.avi"});
  ASSERT_EQ(Listed(), 3);
  const std::string out = m_src / "out/";
  m_dlg->SetDlgItemText(kFolder, out);
  // Each file's run replaces the log: keep whether it ever said so.
  const std::string stopped = tl::StoppedFileText(out + "th_b.wmv");
  bool saidStopped = false;
  auto* logBox = m_dlg->GetDlgItemAs<QPlainTextEdit>(kLog);
  QObject watch;
  QObject::connect(logBox, &QPlainTextEdit::textChanged, &watch, [&] {
    saidStopped = saidStopped || logBox->toPlainText().toStdString().find(stopped) != std::string::npos;
  });

  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  const auto writingB = [&] {
    for (const std::string& name : tl::test::ListDir(out))
      if (tl::IsPartFileOf(name, out + "th_b.wmv", nullptr)) return true;
    return false;
  };
  const auto heldTool = [&] {
    const std::vector<pid_t> found = tl::test::DescendantsRunning(getpid(), ".th_b.tesselink-part-");
    for (pid_t pid : found)
      if (tl::test::CommandLineOf(pid).rfind("ffmpeg ", 0) == 0) return pid;
    return pid_t{0};
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return writingB() && heldTool() > 0; }, 60000)) << m_dlg->GetDlgItemText(kLog);
  ASSERT_TRUE(tl::test::Probe(out + "th_a.wmv").ok);

  QTest::mouseClick(&m_dlg->m_btnClose, Qt::LeftButton);
  WaitForBatchEnd();
  const std::string log = m_dlg->GetDlgItemText(kLog);
  EXPECT_TRUE(saidStopped) << stopped;
  // Only the two whole files are there: no th_b.wmv, cut or under a
  // temporary name.
  EXPECT_EQ(tl::test::ListDir(out), (std::vector<std::string>{"th_a.wmv", "th_c.wmv"})) << log;
  for (const char* name : {"th_a.wmv", "th_c.wmv"}) {
    const tl::test::ProbeInfo info = tl::test::Probe(out + name);
    EXPECT_EQ(info.videoCodec, "wmv2") << name;
    EXPECT_NEAR(info.duration, 1.0, 0.25) << name;
  }
}

// The log gives each failed file the reason the command line gives it: the
// tool's error line, not MEncoder's "Exiting..."; the rename's own error with
// its path. A QuickTime file that holds sound only converts.
TEST_F(ConvertDlgRunTest, EachFailedFileGetsTheLineThatSaysWhy) {
  const JobsFor jobs(*m_dlg, 1);
  tl::test::WriteFile(m_src / "junk.mov", std::string(100000, '\x5a'));
  tl::test::MakeSample(m_src / "tone.wav", 1, "160x120", true, {"-vn"});
  tl::test::MakeSample(m_src / "tune.mov", 1, "160x120", true, {"-vn", "-c:a", "pcm_s16le"});
  const std::string out = m_src / "out/";
  std::filesystem::create_directories(out + "th_tone.mp3/kept");
  Drop({m_src / "junk.mov", m_src / "tone.wav", m_src / "tune.mov"});
  m_dlg->SetDlgItemText(kFolder, out);
  m_dlg->GetDlgItemAs<QComboBox>(kFormat)->setCurrentIndex(10);  // iPod Nano (MP3)
  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  WaitForBatchEnd();
  const std::string log = m_dlg->GetDlgItemText(kLog);
  const std::string head = tl::FailureBanner("Failed !", "1 converted, 2 failed") + "\n" + out +
                           "\njunk.mov: Cannot open demuxer.\ntone.wav: cannot rename " + out +
                           ".th_tone.tesselink-part-";
  EXPECT_EQ(log.rfind(head, 0), 0u) << log;
  const std::string tail = ".mp3 to " + out + "th_tone.mp3: Is a directory";
  EXPECT_TRUE(log.size() > tail.size() && log.compare(log.size() - tail.size(), tail.size(), tail) == 0) << log;
  const tl::test::ProbeInfo tune = tl::test::Probe(out + "th_tune.mp3");
  EXPECT_EQ(tune.audioCodec, "mp3");
  EXPECT_NEAR(tune.duration, 1.0, 0.25);
}

}  // namespace

// Each file leaves the list as it ends, even when the batch has closed (its
// last job let go of its file) while the last ends are still on their way
// to the window: the window looks whether a batch runs at any moment (a
// drop, its timer), and the list must not lose track of the files then.
TEST_F(ConvertDlgRunTest, EveryFileLeavesTheListThoughItsEndCameAfterTheBatchClosed) {
  JobsFor jobs(*m_dlg, 3);
  std::vector<std::string> inputs;
  for (const char* name : {"a.avi", "b.avi", "c.avi"}) {
    inputs.push_back(m_src / name);
    tl::test::MakeSample(inputs.back(), 1, "160x120");
  }
  Drop(inputs);
  const std::string out = m_src / "out";
  std::filesystem::create_directories(out);  // no "will create" box: the worker waits for nothing here
  m_dlg->SetDlgItemText(kFolder, out + "/");
  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  // The whole batch ends while this thread serves none of its events, so
  // every file's end is still queued when the window next looks.
  WaitConvertBatches();
  m_dlg->OnDropFiles({});
  WaitForBatchEnd();
  EXPECT_EQ(tl::test::ListDir(out).size(), 3u);
  EXPECT_EQ(Listed(), 0) << "a file that ended is still listed";
}
