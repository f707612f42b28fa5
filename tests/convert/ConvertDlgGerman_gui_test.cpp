// The converter window on a German desktop (LANG=de_DE.UTF-8): a real
// batch whose first file is refused, and the log's summary and reason in
// German around the English banner.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "convert/ConvertWorker.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "platform/Paths.h"
#include "platform/ToolRelay.h"
#include "tests/convert/ConvertDlgTestSupport.h"
#include "tests/support/GermanDesktop.h"
#include "tests/support/GuiApp.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace ConvertId;

class ConvertDlgGerman : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tl::test::SetGermanDesktopLanguage();
    tl::test::GuiApp("ConvertDlgGerman_gui_test");
    ASSERT_EQ(tl::test::InstallDesktopLanguage(), QStringLiteral("de"));
  }
  void SetUp() override {
    tl::test::PopulateAppDir(m_app.path(), /*copy=*/true);
    g_strAppDir = m_app.path();
    g_strWorkDir = m_app.path();
    m_dlg = std::make_unique<CConvertDlg>();
    ASSERT_NO_FATAL_FAILURE(tl::test::ShowConverter(*m_dlg));
    // Answers the message boxes the worker shows, as a user would, and
    // keeps their texts.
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
  void TearDown() override {
    WaitForBatchEnd();
    m_dlg.reset();
  }
  void WaitForBatchEnd() {
    EXPECT_TRUE(QTest::qWaitFor([] { return !(g_hConvertDlg && g_hConvertDlg->IsBatchWorking()); }, 120000));
    WaitConvertBatches();
  }
  void Drop(const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    data.setUrls(urls);
    const QPoint at = m_dlg->GetDlgItem(kFiles)->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_dlg.get(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_dlg.get(), &drop);
  }

  tl::test::TempDir m_app, m_src;
  std::unique_ptr<CConvertDlg> m_dlg;
  QTimer m_boxPoll;
  std::vector<std::string> m_boxTexts;
};

// The missing output folder is announced, the look refuses the clip that
// starts past the short file's end, the other file converts. What the
// program says is German; the banner, the folder and the names stay.
TEST_F(ConvertDlgGerman, AClipPastTheEndIsRefusedInGerman) {
  m_dlg->SetJobsSetting(1);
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
            tl::FailureBanner("Failed !", "1 konvertiert, 1 fehlgeschlagen") + "\n" + out +
                "\nshort.avi: th_short.wmv: Der Ausschnitt beginnt bei 10,0 s, nach dem Ende von short.avi (2,0 s)");
  EXPECT_EQ(tl::test::ListDir(out), std::vector<std::string>{"th_tall.wmv"});
  EXPECT_EQ(m_boxTexts, std::vector<std::string>{out + " existiert nicht.\nTesselink legt diesen Ordner an.\n\n"});
}

}  // namespace
