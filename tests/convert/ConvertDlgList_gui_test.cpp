// The converter's list as the user edits it (Insert and its chooser,
// Delete, the list's menu by pointer and keys), what the window keeps for
// the next start, and the output folder's check at Start: a real
// CConvertDlg, offscreen, driven with QTest input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "convert/ConvertWorker.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "platform/widgets/UiThread.h"
#include "tests/support/FolderDialogScript.h"
#include "tests/support/GuiApp.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace ConvertId;
using Strings = std::vector<std::string>;
using tl::test::TempDir;
using tl::test::WhenShown;

constexpr int kFirstFormatTimer = 0;

// The file chooser on screen, or nullptr.
QFileDialog* OpenChooser() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (dialog != nullptr && dialog->isVisible() && dialog->objectName() == QLatin1String("AddFilesDialog"))
      return dialog;
  }
  return nullptr;
}

// The list's menu on screen, or nullptr.
QMenu* OpenListMenu() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* menu = qobject_cast<QMenu*>(w);
    if (menu != nullptr && menu->isVisible() && menu->objectName() == QLatin1String("FileListMenu")) return menu;
  }
  return nullptr;
}

class ConvertDlgListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tl::test::GuiApp("ConvertDlgList_gui_test");
    g_strAppDir = m_app.path();
    Reopen();
  }
  void TearDown() override {
    WaitBatchEnd();
    delete m_dlg;
  }
  // A new window, as at the program's next start.
  void Reopen() {
    delete m_dlg;
    m_dlg = new CConvertDlg();
    m_dlg->Create(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_dlg->HasTimer(kFirstFormatTimer); }, 10000));
  }
  void Open(int mode) {
    g_nConvertMode = mode;
    m_dlg->hide();
    m_dlg->OnConverterMode();
    m_dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg));
  }
  void WaitBatchEnd() {
    EXPECT_TRUE(QTest::qWaitFor([] { return !(g_hConvertDlg && g_hConvertDlg->IsBatchWorking()); }, 20000));
    WaitConvertBatches();
  }
  QListWidget* List() const { return m_dlg->GetDlgItemAs<QListWidget>(kFiles); }
  Strings Files() const {
    Strings out;
    for (int i = 0; i < List()->count(); ++i) out.push_back(List()->item(i)->text().toStdString());
    return out;
  }
  void Select(const Strings& names) {
    List()->clearSelection();
    for (int i = 0; i < List()->count(); ++i)
      if (std::find(names.begin(), names.end(), List()->item(i)->text().toStdString()) != names.end())
        List()->item(i)->setSelected(true);
  }
  // The files given, as a user picks them in the chooser (one name typed,
  // several as quoted names), or the chooser cancelled (none); returns
  // where the chooser opened and who owned it.
  std::pair<QString, QWidget*> ChooseWithInsert(const Strings& names) {
    QString openedAt;
    QWidget* owner = nullptr;
    int presses = 0;
    bool done = false;
    QTimer poll;
    // Runs inside the chooser's own loop. The name field's completion list,
    // when it opens, takes the first Return (or Esc), as it does for a user,
    // who then presses the key again: so the key is pressed until the
    // chooser has gone.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QFileDialog* chooser = OpenChooser();
      if (chooser == nullptr) {
        if (presses > 0) {
          poll.stop();
          done = true;
        }
        return;
      }
      auto* field = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (presses == 0) {
        openedAt = chooser->directory().absolutePath();
        owner = chooser->parentWidget();
        EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_TRUE(chooser->nameFilters().front().contains(QLatin1String("*.avi")));
        EXPECT_TRUE(chooser->nameFilters().front().contains(QLatin1String("*.webm")));
        QString typed;
        for (const std::string& name : names) typed += (names.size() > 1 ? "\"" + name + "\" " : name).c_str();
        if (!names.empty()) QTest::keyClicks(field, typed.trimmed());
      } else if (presses > 20) {
        ADD_FAILURE() << "the chooser stays open";
        chooser->reject();
        return;
      }
      ++presses;
      if (names.empty())
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : chooser, Qt::Key_Escape);
      else
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : field, Qt::Key_Return);
    });
    poll.start(50);
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Insert);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done && OpenChooser() == nullptr; }, 10000));
    QTest::qWait(20);  // the chosen files reach the list
    return {openedAt, owner};
  }

  TempDir m_app;
  TempDir m_files;
  CConvertDlg* m_dlg = nullptr;
};

TEST_F(ConvertDlgListTest, InsertOpensTheWindowsOwnChooserAndItsFilesAreListedAsDroppedOnes) {
  Open(kConvertModeVideo);
  for (const char* name : {"b.avi", "a.mov", "c.mp4"}) tl::test::WriteFile(m_files / name, "x");
  m_dlg->SetDlgItemText(kFolder, m_files.path() + "/");

  // Opened at the output field's folder; one name typed, then two.
  const auto [openedAt, owner] = ChooseWithInsert({m_files / "b.avi"});
  EXPECT_EQ(openedAt.toStdString(), m_files.path());
  EXPECT_EQ(owner, m_dlg);
  EXPECT_EQ(Files(), Strings{m_files / "b.avi"});
  ChooseWithInsert({"a.mov", "c.mp4"});
  EXPECT_EQ(Files(), (Strings{m_files / "a.mov", m_files / "b.avi", m_files / "c.mp4"}));
  EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), m_files.path() + "/");
  // Cancelled, and a file listed already: nothing changes.
  ChooseWithInsert({});
  ChooseWithInsert({"b.avi"});
  EXPECT_EQ(Files(), (Strings{m_files / "a.mov", m_files / "b.avi", m_files / "c.mp4"}));
}

TEST_F(ConvertDlgListTest, DeleteAndTheMenuTakeFilesOff) {
  Open(kConvertModeVideo);
  m_dlg->OnDropFiles({"/in/a.avi", "/in/b.avi", "/in/c.avi", "/in/d.avi"});
  // Delete: the selected files, several at once.
  Select({"/in/a.avi", "/in/c.avi"});
  List()->setFocus();
  QTest::keyClick(List(), Qt::Key_Delete);
  EXPECT_EQ(Files(), (Strings{"/in/b.avi", "/in/d.avi"}));

  // The menu, by each way there is to it; "Remove", then "Clear".
  struct {
    const char* how;
    std::function<void()> open;
    int pick;  // entries down from the first: 1 Remove, 2 Clear
    Strings left;
  } cases[] = {
      {"the pointer's right button",
       [&] {
         const QPoint at = List()->visualItemRect(List()->item(0)).center();
         QContextMenuEvent menu(QContextMenuEvent::Mouse, at, List()->viewport()->mapToGlobal(at));
         QApplication::sendEvent(List()->viewport(), &menu);
       },
       1, Strings{"/in/d.avi"}},
      // What the window system makes of the menu key.
      {"the menu key",
       [&] {
         QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(0, 0), List()->mapToGlobal(QPoint(0, 0)));
         QApplication::sendEvent(List(), &menu);
       },
       1, Strings{}},
      {"Shift+F10", [&] { QTest::keyClick(List(), Qt::Key_F10, Qt::ShiftModifier); }, 2, Strings{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    if (Files().empty()) m_dlg->OnDropFiles({"/in/e.avi", "/in/f.avi"});
    Select({Files().front()});
    List()->setFocus();
    QStringList seen;
    QTimer::singleShot(0, [&] {
      ASSERT_TRUE(QTest::qWaitFor([] { return OpenListMenu() != nullptr; }, 5000));
      QMenu* menu = OpenListMenu();
      for (QAction* action : menu->actions()) seen.append(action->text().section(QLatin1Char('\t'), 0, 0));
      for (int i = 0; i <= c.pick; ++i) QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    c.open();
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenListMenu() == nullptr; }, 5000));
    EXPECT_EQ(seen, (QStringList{"Add files ...", "Remove", "Clear"}));
    EXPECT_EQ(Files(), c.left);
  }
}

// A running batch (held at its "will create this folder" message) keeps
// its files: Delete and Clear leave them, files added join its end once.
TEST_F(ConvertDlgListTest, ARunningBatchKeepsItsFilesAndTakesNewOnesOnce) {
  Open(kConvertModeVideo);
  std::atomic<bool> release{false};
  std::atomic<int> held{0};
  tl::CallbackMessageBox box([&](const std::string&) {
    ++held;
    while (!tl::IsUiThread() && !release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  tl::IMessageBox* const windowBox = m_dlg->SetMessageBox(&box);
  m_dlg->OnDropFiles({"/in/a.avi", "/in/b.avi"});
  m_dlg->SetDlgItemText(kFolder, m_app / "out/");
  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return held == 1; }, 10000));
  ASSERT_TRUE(m_dlg->IsBatchRunning());

  Select({"/in/a.avi"});
  List()->setFocus();
  QTest::keyClick(List(), Qt::Key_Delete);
  m_dlg->OnClearFiles();
  EXPECT_EQ(Files(), (Strings{"/in/a.avi", "/in/b.avi"}));
  EXPECT_NE(m_dlg->GetDlgItemText(kLog).find("running batch keeps its files"), std::string::npos)
      << m_dlg->GetDlgItemText(kLog);
  m_dlg->OnDropFiles({"/in/b.avi", "/in/c.avi", "/in/c.avi"});
  EXPECT_EQ(Files(), (Strings{"/in/a.avi", "/in/b.avi", "/in/c.avi"}));
  ASSERT_NE(m_dlg->LastBatch(), nullptr);
  release = true;
  WaitBatchEnd();
  m_dlg->SetMessageBox(windowBox);
}

// The folder Browse chose or a batch took, and the format of each mode,
// come back at the next start; a folder gone since gives way to the
// default, and the log says so.
TEST_F(ConvertDlgListTest, FolderAndEachModesFormatAreKeptForTheNextStart) {
  Open(kConvertModeVideo);
  TempDir picked;
  WhenShown script([&](QFileDialog& d) {
    d.setDirectory(QString::fromStdString(picked.path()));
    static_cast<QDialog&>(d).accept();
  });
  QTest::mouseClick(&m_dlg->m_btnBrowse, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_dlg->GetDlgItemText(kFolder) == picked.path() + "/"; }, 10000));
  auto* formats = m_dlg->GetDlgItemAs<QComboBox>(kFormat);
  formats->setFocus();
  QTest::keyClick(formats, Qt::Key_Down);  // WMV to the next
  const int videoChoice = formats->currentIndex();
  ASSERT_NE(videoChoice, kConvertModeVideo);

  Reopen();
  Open(kConvertModeVideo);
  EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), picked.path() + "/");
  EXPECT_EQ(m_dlg->GetDlgItemAs<QComboBox>(kFormat)->currentIndex(), videoChoice);
  Open(kConvertModeAudio);  // the other button's own format
  EXPECT_EQ(m_dlg->GetDlgItemAs<QComboBox>(kFormat)->currentIndex(), kConvertModeAudio);
  EXPECT_EQ(m_dlg->GetDlgItemText(kLog), "");

  const std::string gone = picked.path() + "/";
  std::filesystem::remove_all(picked.path());
  Reopen();
  Open(kConvertModeVideo);
  const std::string fallback = m_app.path() + "/video/";
  EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), fallback);
  EXPECT_EQ(m_dlg->GetDlgItemText(kLog),
            "The output folder used last, " + gone + ", is not there any more: " + fallback + " is used instead.");
}

// Start looks at the output folder before any file runs: what cannot take
// files is said once, naming the folder, and nothing starts.
TEST_F(ConvertDlgListTest, StartRefusesAFolderThatCannotTakeFiles) {
  Open(kConvertModeVideo);
  std::filesystem::create_directories(m_files / "locked");
  tl::test::WriteFile(m_files / "notes.txt", "x");
  tl::test::ReadOnlyFolder locked(m_files / "locked");
  ASSERT_TRUE(locked.ReadOnly()) << "no read-only folder can be made here";
  std::mutex mutex;
  Strings said;
  tl::CallbackMessageBox box([&](const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    said.push_back(text);
  });
  tl::IMessageBox* const windowBox = m_dlg->SetMessageBox(&box);
  struct {
    std::string folder;
    std::string says;
  } cases[] = {
      {m_files / "locked/", "The output folder " + (m_files / "locked/") + " cannot be written to (it is read-only)."},
      {m_files / "notes.txt", "The output folder " + (m_files / "notes.txt") + " is a file, not a folder."},
      {m_files / "notes.txt/new/", "The output folder " + (m_files / "notes.txt/new/") +
                                       " cannot be created: " + (m_files / "notes.txt") + " is a file."},
      {m_files / "locked/new/", "The output folder " + (m_files / "locked/new/") +
                                    " cannot be created: " + (m_files / "locked") + " cannot be written to."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    m_dlg->OnDropFiles({m_files / "notes.txt"});
    m_dlg->SetDlgItemText(kFolder, c.folder);
    {
      std::lock_guard<std::mutex> lock(mutex);
      said.clear();
    }
    QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
    QTest::qWait(50);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(said, Strings{c.says + "\nNothing was started. Choose another output folder."});
    EXPECT_EQ(m_dlg->LastBatch(), nullptr);
    EXPECT_FALSE(m_dlg->IsBatchWorking());
  }
  EXPECT_EQ(tl::test::ListDir(m_files / "locked"), Strings{});

  // The window's own box: owned by the window, over it.
  m_dlg->SetMessageBox(windowBox);
  QWidget* boxOwner = nullptr;
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 5000));
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    boxOwner = shown->parentWidget();
    shown->accept();
  });
  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  EXPECT_EQ(boxOwner, m_dlg);
  EXPECT_EQ(m_dlg->LastBatch(), nullptr);
}

}  // namespace
