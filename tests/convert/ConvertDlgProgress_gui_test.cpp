// The converter's progress while a real batch runs through the window: the
// bar along the lower edge of its log panel and the main window's title,
// checked in a grab taken mid-conversion (written to faces/ in the build
// folder for review), and both gone once the batch is over.
#include <gtest/gtest.h>

#include <signal.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/widgets/MainDlg.h"
#include "convert/ConvertWorker.h"
#include "convert/ToolRunner.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "platform/Paths.h"
#include "platform/ToolRelay.h"
#include "platform/widgets/MainWindowHandle.h"
#include "skin/widgets/JobProgressView.h"
#include "skin/widgets/ProgressStrip.h"
#include "skin/widgets/SkinnedDialog.h"
#include "tests/support/GuiApp.h"
#include "tests/support/HeldInput.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace ConvertId;

constexpr int kIpadFormat = 9;  // x264
const QString kMainTitle = QStringLiteral("Tesselink v2.1");

// Holds a running tool where it is: stops its process group (the adapter
// and the real tool under it) and lets it go on when it goes out of scope.
class HeldTool {
 public:
  explicit HeldTool(pid_t pid) : m_pid(pid) { m_held = pid > 0 && kill(-pid, SIGSTOP) == 0; }
  ~HeldTool() {
    if (m_held) {
      kill(-m_pid, SIGCONT);
    }
  }
  HeldTool(const HeldTool&) = delete;
  HeldTool& operator=(const HeldTool&) = delete;
  bool Held() const { return m_held; }

 private:
  pid_t m_pid;
  bool m_held = false;
};

class ConvertDlgProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tl::test::GuiApp("ConvertDlgProgress_gui_test");
    tl::test::PopulateAppDir(m_app.path(), /*copy=*/true);
    g_strAppDir = m_app.path();
    g_strWorkDir = m_app.path();
    m_main = std::make_unique<CMainDlg>();
    m_main->Create(nullptr);
    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
    // The converter's first-format tick (timer 0).
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_main->m_pConvertDlg->HasTimer(0); }, 10000));
    m_main->OnOpenConverter(kConvertModeVideo, "Video File Converter");
    m_dlg = m_main->m_pConvertDlg;
    ASSERT_NE(m_dlg, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg));
    QObject::connect(m_main.get(), &QWidget::windowTitleChanged,
                     [this](const QString& title) { m_titles.push_back(title); });
  }
  void TearDown() override {
    EXPECT_TRUE(QTest::qWaitFor([] { return !(g_hConvertDlg && g_hConvertDlg->IsBatchWorking()); }, 180000));
    WaitConvertBatches();
    m_main.reset();
  }
  tl::CProgressStrip& Strip() { return m_dlg->Progress()->Strip(); }
  std::vector<std::string> ListedFiles() const {
    std::vector<std::string> files;
    const auto* list = m_dlg->GetDlgItemAs<QListWidget>(kFiles);
    for (int i = 0; i < list->count(); ++i) {
      files.push_back(list->item(i)->text().toStdString());
    }
    return files;
  }

  tl::test::TempDir m_app, m_src, m_tools;
  const tl::test::HeldInputTools m_heldTools{m_tools.path()};  // FFmpeg reads the held inputs' pipes
  std::unique_ptr<CMainDlg> m_main;
  CConvertDlg* m_dlg = nullptr;
  std::vector<QString> m_titles;
};

// "42% - Tesselink v2.1" or "42%, 0:07 left - Tesselink v2.1" -> 42; -2 for
// the plain title; -3 for anything else.
int ReadTitle(const QString& title) {
  static const QRegularExpression unknown(QStringLiteral("^Converting(?: \\([12]/2\\))? - Tesselink v2\\.1$"));
  if (title == kMainTitle || unknown.match(title).hasMatch()) {
    return -2;  // no percentage yet
  }
  static const QRegularExpression form(QStringLiteral(
      "^Converting (\\d{1,3})% \\([12]/2\\)(?:, (?:\\d+:\\d\\d left|almost done))? - Tesselink v2\\.1$"));
  const QRegularExpressionMatch match = form.match(title);
  return match.hasMatch() ? match.captured(1).toInt() : -3;
}

TEST_F(ConvertDlgProgressTest, BarAndTitleShowTheBatchWhileItRunsAndGoAfter) {
  const std::string shortClip = m_src / "a short.avi";
  const std::string longClip = m_src / "b long.avi";
  tl::test::MakeSample(shortClip, 1, "160x120");
  const tl::test::TempDir samples;
  tl::test::MakeSample(samples / "long.avi", 10, "640x480");
  // FFmpeg reads the second file from a pipe held half-way, so that the run
  // is seen mid-way however fast the encoder is.
  tl::test::HeldInput held(longClip, tl::test::ReadFile(samples / "long.avi"));
  m_dlg->OnDropFiles({longClip, shortClip});
  m_dlg->GetDlgItemAs<QComboBox>(kFormat)->setCurrentIndex(kIpadFormat);
  const QRect logBox = m_dlg->GetDlgItem(kLog)->geometry();
  const QImage picture = m_dlg->m_bmpBackground.toImage();
  EXPECT_FALSE(Strip().isVisible());

  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  ASSERT_TRUE((g_hConvertDlg && g_hConvertDlg->IsBatchWorking()));
  EXPECT_TRUE(Strip().isVisible());

  // Mid-way through the batch: the short file done, the long one held.
  const bool seen = QTest::qWaitFor(
      [&] {
        held.Pump();
        const auto fraction = Strip().Fraction();
        return fraction && *fraction > 0.02 && *fraction < 0.98 && ReadTitle(m_main->windowTitle()) >= 0;
      },
      90000);
  ASSERT_TRUE(seen) << m_main->windowTitle().toStdString() << "\n" << m_dlg->GetDlgItemText(kLog);
  const double fraction = *Strip().Fraction();
  const QImage grab = m_dlg->grab().toImage();
  const QString faces = QStringLiteral(TESSELINK_BINARY_DIR "/faces");
  QDir().mkpath(faces);
  EXPECT_TRUE(grab.save(faces + "/converter-progress.png"));
  std::printf("mid-run: title \"%s\", bar %d of %d px\n", m_main->windowTitle().toUtf8().constData(),
              Strip().FilledWidth(), Strip().width());

  EXPECT_EQ(ReadTitle(m_main->windowTitle()), static_cast<int>(std::floor(fraction * 100)))
      << m_main->windowTitle().toStdString();
  // The title counts the batch's files: the short one done, the long one runs.
  EXPECT_TRUE(m_main->windowTitle().contains(QStringLiteral("% (2/2)"))) << m_main->windowTitle().toStdString();

  // The bar lies on the log panel's grey, below the log box, and is filled
  // as far as the run has come.
  const QRect bar = Strip().geometry();
  EXPECT_EQ(bar.height(), tl::CProgressStrip::kThickness);
  EXPECT_EQ(bar.left(), logBox.left());
  EXPECT_EQ(bar.width(), logBox.width());
  EXPECT_GT(bar.top(), logBox.bottom());
  for (const QPoint corner : {bar.topLeft(), bar.topRight(), bar.bottomLeft(), bar.bottomRight()}) {
    EXPECT_EQ(picture.pixel(corner), tl::kControlGrey.rgb()) << corner.x() << "," << corner.y();
  }
  const int filled = Strip().FilledWidth();
  EXPECT_NEAR(filled, fraction * bar.width(), 1.0);
  int fillPixels = 0, trackPixels = 0;
  for (int y = bar.top(); y <= bar.bottom(); ++y) {
    for (int x = bar.left(); x <= bar.right(); ++x) {
      const QRgb expected = (x - bar.left() < filled ? tl::CProgressStrip::kFill : tl::CProgressStrip::kTrack).rgb();
      ASSERT_EQ(grab.pixel(x, y), expected) << x << "," << y;
      ++(x - bar.left() < filled ? fillPixels : trackPixels);
    }
  }
  EXPECT_GT(fillPixels, 0);
  EXPECT_GT(trackPixels, 0);
  // Around the bar the face is the picture's.
  for (int x = bar.left(); x <= bar.right(); ++x) {
    EXPECT_EQ(grab.pixel(x, bar.bottom() + 1), picture.pixel(x, bar.bottom() + 1)) << x;
    EXPECT_EQ(grab.pixel(x, bar.top() - 1), picture.pixel(x, bar.top() - 1)) << x;
  }

  // After the batch: the title is the window's own and the bar is gone.
  held.Release();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        held.Pump();
        return !(g_hConvertDlg && g_hConvertDlg->IsBatchWorking());
      },
      180000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_dlg->Progress()->IsShowing(); }, 2000));
  EXPECT_EQ(m_main->windowTitle(), kMainTitle);
  EXPECT_FALSE(Strip().isVisible());
  EXPECT_EQ(m_dlg->GetDlgItemAs<QListWidget>(kFiles)->count(), 0);
  const QImage after = m_dlg->grab().toImage();
  for (int x = bar.left(); x <= bar.right(); ++x) {
    EXPECT_EQ(after.pixel(x, bar.center().y()), picture.pixel(x, bar.center().y())) << x;
  }

  // Every title on the way: the whole batch's percentage, never going
  // back, and the plain title last.
  ASSERT_FALSE(m_titles.empty());
  EXPECT_EQ(m_titles.back(), kMainTitle);
  int previous = -1;
  for (std::size_t i = 0; i + 1 < m_titles.size(); ++i) {
    const int percent = ReadTitle(m_titles[i]);
    if (percent == -2) {
      continue;  // before the first percentage
    }
    ASSERT_GE(percent, 0) << m_titles[i].toStdString();
    EXPECT_GE(percent, previous) << m_titles[i].toStdString();
    previous = percent;
  }
  for (const std::string name : {"th_a short.mp4", "th_b long.mp4"}) {
    EXPECT_TRUE(tl::test::Probe(m_src / name).ok) << name;
  }
}

// A batch is fixed at Start. While its first file converts, a file from
// another folder is handed over as a second start of the program does, and
// the main window's audio-extraction button is pressed: the file joins the
// end and is converted with the batch's format into the batch's folder; the
// button changes nothing of the batch. (The window used to read its live
// list and format for every file: the list re-sorted under the worker, which
// converted the first file twice and the handed-over one never, and the
// button switched the remaining files to MP3.)
TEST_F(ConvertDlgProgressTest, FilesHandedOverDuringABatchJoinItsEndAndTheModeButtonsChangeNothing) {
  tl::test::TempDir other, chosen;
  const std::string longClip = m_src / "long.avi";
  const std::string mid = m_src / "mid1.avi";
  const std::string late = other / "a.avi";
  tl::test::MakeSample(longClip, 10, "320x240");
  tl::test::MakeSample(mid, 1, "160x120");
  tl::test::MakeSample(late, 1, "160x120");
  m_main->OnOpenWith({longClip, mid});
  const std::string folder = chosen.path() + "/";
  m_dlg->SetDlgItemText(kFolder, folder);
  auto* formats = m_dlg->GetDlgItemAs<QComboBox>(kFormat);
  ASSERT_EQ(formats->currentIndex(), kConvertModeVideo);
  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  ASSERT_TRUE((g_hConvertDlg && g_hConvertDlg->IsBatchWorking()));

  // While the first file's tool runs, held stopped so that it cannot end
  // before the hand-over however fast it is.
  ASSERT_TRUE(QTest::qWaitFor([] { return (g_hConvertDlg ? g_hConvertDlg->RunningTool() : 0) > 0; }, 60000));
  const pid_t firstRun = (g_hConvertDlg ? g_hConvertDlg->RunningTool() : 0);
  {
    const HeldTool held(firstRun);
    ASSERT_TRUE(held.Held());
    m_main->OnOpenWith({late});
    QTest::mouseClick(&m_main->m_btnExtractAudio, Qt::LeftButton);
    EXPECT_EQ(m_dlg->GetDlgItemText(kLog), kBatchKeepsItsSettingsText);
    EXPECT_EQ((g_hConvertDlg ? g_hConvertDlg->RunningTool() : 0), firstRun);
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{longClip, mid, late}));
    EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), folder);
    EXPECT_EQ(formats->currentIndex(), kConvertModeVideo);
    EXPECT_EQ(m_dlg->GetWindowText(), "Video File Converter");
    EXPECT_TRUE(m_dlg->isVisible());
  }

  ASSERT_TRUE(QTest::qWaitFor([] { return !(g_hConvertDlg && g_hConvertDlg->IsBatchWorking()); }, 180000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_dlg->Progress()->IsShowing(); }, 2000));
  EXPECT_TRUE(ListedFiles().empty());
  const std::string log = m_dlg->GetDlgItemText(kLog);
  EXPECT_EQ(log, tl::kDoneBanner + "\n3 converted, 0 failed\n" + folder);
  EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), folder);
  // Each file once, in the chosen folder, as WMV.
  const std::vector<std::string> outputs{"th_a.wmv", "th_long.wmv", "th_mid1.wmv"};
  EXPECT_EQ(tl::test::ListDir(folder), outputs);
  for (const std::string& name : outputs) {
    const tl::test::ProbeInfo info = tl::test::Probe(folder + name);
    ASSERT_TRUE(info.ok) << name << "\n" << log;
    EXPECT_EQ(info.formatName, "asf") << name;
    EXPECT_EQ(info.videoCodec, "wmv2") << name;
  }
  EXPECT_TRUE(tl::test::ListDir(other.path()) == std::vector<std::string>{"a.avi"});
}

}  // namespace
