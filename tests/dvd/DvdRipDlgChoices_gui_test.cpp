// What the ripper keeps for the next start (its source, folder and format),
// where Browse opens and what Esc leaves, and the output folder's check
// before a rip: a real CDvdRipDlg, offscreen. No rip runs here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <filesystem>

#include "dvd/DvdRipJob.h"
#include "dvd/widgets/DvdRipTemplate.h"
#include "platform/Paths.h"
#include "tests/dvd/DvdRipDlgTestSupport.h"
#include "tests/support/FolderDialogScript.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace DvdRipId;
using namespace tl::test;
using Strings = std::vector<std::string>;

struct RecordingMessageBox : tl::IMessageBox {
  Strings shown;
  void Show(const std::string& text) override { shown.push_back(text); }
};

class DvdRipDlgChoices : public ::testing::Test {
 protected:
  void SetUp() override {
    RipperApp();
    g_strAppDir = m_app.path();
    Reopen();
  }
  void TearDown() override {
    CancelDvdJob();
    WaitDvdJob();
    m_dlg.reset();
  }
  // A new window, as at the program's next start.
  void Reopen() {
    m_dlg.reset();
    m_dlg = std::make_unique<CDvdRipDlg>();
    m_dlg->SetMessageBox(&m_box);
    m_dlg->Create(nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !m_dlg->GetDlgItemText(kFolder).empty(); }, 2000));
    m_dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
  }
  // A DVD-Video folder as the drive list takes it.
  std::string MakeDisc(const std::string& name) {
    const std::string disc = m_files / name;
    std::filesystem::create_directories(disc + "/VIDEO_TS");
    WriteFile(disc + "/VIDEO_TS/VIDEO_TS.IFO", "ifo");
    return disc;
  }

  TempDir m_app;
  TempDir m_files;
  RecordingMessageBox m_box;
  std::unique_ptr<CDvdRipDlg> m_dlg;
};

TEST_F(DvdRipDlgChoices, SourceFolderAndFormatComeBackAndWhatIsGoneGivesWayWithAWord) {
  const std::string disc = MakeDisc("Holiday disc");
  const std::string out = m_files / "rips";
  std::filesystem::create_directories(out);
  ASSERT_TRUE(DropPath(*m_dlg, kDrive, disc));
  ASSERT_TRUE(WaitUntil([&] { return Selected(*m_dlg, kDrive) == disc; }, 2000));
  SelectWithKeys(*m_dlg, kFormat, 7);  // an iPod format: offers the library
  WhenShown script([&](QFileDialog& d) {
    d.setDirectory(QString::fromStdString(out));
    static_cast<QDialog&>(d).accept();
  });
  QWidget* browse = m_dlg->GetDlgItem(kBrowse);
  QTest::mouseClick(browse, Qt::LeftButton, {}, browse->rect().center());
  ASSERT_EQ(m_dlg->GetDlgItemText(kFolder), out + "/");

  Reopen();
  EXPECT_EQ(Selected(*m_dlg, kDrive), disc);
  EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), out + "/");
  EXPECT_EQ(Combo(*m_dlg, kFormat)->currentIndex(), 7);
  EXPECT_TRUE(m_dlg->GetDlgItem(kToITunes)->isVisibleTo(m_dlg.get()));
  EXPECT_EQ(m_dlg->GetDlgItemText(kLog), "");

  std::filesystem::remove_all(disc);
  std::filesystem::remove_all(out);
  Reopen();
  const std::string fallback = m_app.path() + "/dvd/";
  EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), fallback);
  EXPECT_NE(Selected(*m_dlg, kDrive), disc);
  EXPECT_EQ(Combo(*m_dlg, kDrive)->findText(QString::fromStdString(disc)), -1);
  EXPECT_EQ(m_dlg->GetDlgItemText(kLog), "The DVD source used last, " + disc +
                                             ", is not there any more.\nThe output folder used last, " + out +
                                             "/, is not there any more: " + fallback + " is used instead.");
  EXPECT_TRUE(m_box.shown.empty());
}

TEST_F(DvdRipDlgChoices, BrowseOpensAtTheFieldsFolderAndEscKeepsTheField) {
  const std::string field = m_files / "later/";
  m_dlg->SetDlgItemText(kFolder, field);
  QString openedAt;
  WhenShown script([&](QFileDialog& d) {
    openedAt = d.directory().absolutePath();
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  QWidget* browse = m_dlg->GetDlgItem(kBrowse);
  QTest::mouseClick(browse, Qt::LeftButton, {}, browse->rect().center());
  EXPECT_EQ(openedAt.toStdString(), m_files.path());
  EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), field);
}

// The Rip menu's commands look at the folder first: one that cannot take
// the rip is said once, naming it, and no rip starts or claims a name.
TEST_F(DvdRipDlgChoices, RipRefusesAFolderThatCannotTakeIt) {
  UseDrive(*m_dlg, MakeDisc("disc"));
  std::filesystem::create_directories(m_files / "locked");
  WriteFile(m_files / "notes.txt", "x");
  ReadOnlyFolder locked(m_files / "locked");
  ASSERT_TRUE(locked.ReadOnly()) << "no read-only folder can be made here";
  const std::string end = "\nNothing was started. Choose another output folder.";
  struct {
    std::string field;
    std::string says;
  } cases[] = {
      {m_files / "locked/", "The output folder " + (m_files / "locked") + " cannot be written to (it is read-only)."},
      {m_files / "notes.txt/", "The output folder " + (m_files / "notes.txt") + " is a file, not a folder."},
      {m_files / "locked/new/", "The output folder " + (m_files / "locked/new") +
                                    " cannot be created: " + (m_files / "locked") + " cannot be written to."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    m_box.shown.clear();
    m_dlg->SetDlgItemText(kFolder, c.field);
    ASSERT_TRUE(PressEnterAndPick(*m_dlg, 1).shown);  // "Rip 1 minute for test"
    EXPECT_EQ(m_box.shown, Strings{c.says + end});
    EXPECT_FALSE(IsDvdJobRunning());
  }
  EXPECT_EQ(ListDir(m_files / "locked"), Strings{});

  // The window's own box: owned by the window.
  m_dlg->SetMessageBox(nullptr);
  // Polled: the box opens only once the Rip menu's own loop has ended.
  QWidget* owner = nullptr;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      poll.stop();
      owner = shown->parentWidget();
      shown->accept();
    }
  });
  poll.start(10);
  ASSERT_TRUE(PressEnterAndPick(*m_dlg, 1).shown);
  EXPECT_EQ(owner, m_dlg.get());
  EXPECT_FALSE(IsDvdJobRunning());
}

}  // namespace
