// What the converter window's Start refuses, and what its batch refuses,
// before any tool runs: an empty output field, and inputs that are not
// regular files among real ones (real tools, offscreen).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "convert/ConvertWorker.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "tests/convert/ConvertDlgTestSupport.h"
#include "tests/support/GuiApp.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace ConvertId;

constexpr int kMsMpeg4Avi = 1;  // "Microsoft MPEG-4 (AVI)"

class ConvertDlgStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tl::test::GuiApp("ConvertDlgStart_gui_test");
    tl::test::PopulateAppDir(m_app.path(), /*copy=*/true);
    g_strAppDir = m_app.path();
    g_strWorkDir = m_app.path();
    m_dlg = std::make_unique<CConvertDlg>();
    ASSERT_NO_FATAL_FAILURE(tl::test::ShowConverter(*m_dlg));
    m_windowBox = m_dlg->SetMessageBox(&m_box);
  }
  void TearDown() override {
    WaitForBatchEnd();
    m_dlg->SetMessageBox(m_windowBox);
    m_dlg.reset();
    g_strWorkDir.clear();
  }
  void WaitForBatchEnd() {
    // The worker calls into this thread: serve it while waiting.
    EXPECT_TRUE(QTest::qWaitFor([] { return !(g_hConvertDlg && g_hConvertDlg->IsBatchWorking()); }, 120000));
    WaitConvertBatches();
  }

  tl::test::TempDir m_app, m_src;
  std::unique_ptr<CConvertDlg> m_dlg;
  // The window's message boxes, answered at once; the worker's too.
  std::vector<std::string> m_said;
  tl::CallbackMessageBox m_box{[this](const std::string& text) { m_said.push_back(text); }};
  tl::IMessageBox* m_windowBox = nullptr;
};

// An empty output field would be the root folder: Start says why, and
// nothing starts.
TEST_F(ConvertDlgStartTest, AnEmptyOutputFieldIsSaidAndNothingStarts) {
  tl::test::MakeSample(m_src / "a.avi", 1, "160x120");
  m_dlg->OnDropFiles({m_src / "a.avi"});
  m_dlg->SetDlgItemText(kFolder, "");
  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  EXPECT_FALSE(g_hConvertDlg && g_hConvertDlg->IsBatchWorking());
  EXPECT_EQ(m_said, std::vector<std::string>{kNoOutputFolderText});
  EXPECT_EQ(m_dlg->LastBatch(), nullptr);
}

// A pipe among the dropped files fails with a word and no tool reads it;
// the real file after it is converted.
TEST_F(ConvertDlgStartTest, APipeAmongTheFilesFailsAndTheBatchGoesOn) {
  const std::string pipe = m_src / "a pipe.avi";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  tl::test::MakeSample(m_src / "b good.avi", 1, "160x120");
  m_dlg->OnDropFiles({pipe, m_src / "b good.avi"});
  const std::string out = m_src / "out/";
  std::filesystem::create_directory(out);
  m_dlg->SetDlgItemText(kFolder, out);
  m_dlg->GetDlgItemAs<QComboBox>(kFormat)->setCurrentIndex(kMsMpeg4Avi);
  // Each file's run replaces the log: keep whether it ever said why.
  const std::string why = pipe + " is a named pipe (FIFO), not a regular file";
  bool saidWhy = false;
  auto* logBox = m_dlg->GetDlgItemAs<QPlainTextEdit>(kLog);
  QObject watch;
  QObject::connect(logBox, &QPlainTextEdit::textChanged, &watch,
                   [&] { saidWhy = saidWhy || logBox->toPlainText().toStdString().find(why) != std::string::npos; });

  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  WaitForBatchEnd();
  EXPECT_TRUE(saidWhy) << logBox->toPlainText().toStdString();
  EXPECT_EQ(tl::test::ListDir(out), std::vector<std::string>{"th_b good.avi"});
  EXPECT_EQ(tl::test::Probe(out + "th_b good.avi").formatName, "avi");
}

}  // namespace
