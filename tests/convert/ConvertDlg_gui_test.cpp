// The converter window driven as a user would (QTest input on a real
// CConvertDlg, offscreen): its two modes, drops, Browse, the keyboard, the
// part check box, the title-bar marks, minimise forwarding and the
// large-font correction. Batches started here stop before any tool runs (no
// format, or no tool in the application folder); ConvertDlgRun_gui_test
// runs real ones.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "convert/ConvertPipelines.h"
#include "convert/ConvertWorker.h"
#include "convert/ToolRunner.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "platform/ChildProcess.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "platform/widgets/MainWindowHandle.h"
#include "platform/widgets/UiThread.h"
#include "skin/DisplayMetrics.h"
#include "skin/SkinTables.h"
#include "tests/support/FolderDialogScript.h"
#include "tests/support/GuiApp.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::OpenFolderDialog;
using tl::test::WhenShown;

using namespace ConvertId;

// The window's timer ids: the first-format tick and the large-font pass.
constexpr int kFirstFormatTimer = 0;
constexpr int kLayoutTimer = 7;

// Counts the folder browsers on screen now. A QFileDialog that has closed but still waits for its
// deletion is hidden, so it does not count.
int OpenFolderDialogs() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    n += qobject_cast<QFileDialog*>(w) != nullptr && w->isVisible();
  }
  return n;
}

// Passes at once when the window is gone, since a null g_hConvertDlg counts as idle; TearDown
// relies on this after a test that deleted the window. The wait is an EXPECT, so
// WaitConvertBatches() is still reached after a timeout.
void WaitBatchEnd() {
  // The worker calls into the UI thread: keep serving it while waiting.
  EXPECT_TRUE(QTest::qWaitFor([] { return !(g_hConvertDlg && g_hConvertDlg->IsBatchWorking()); }, 20000));
  WaitConvertBatches();
}

// Each test gets a real window and a fresh application folder, into which the fixture puts no
// tools. The window is a raw pointer because some tests delete it, or replace it with one built
// under other globals.
class ConvertDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tl::test::GuiApp("ConvertDlg_gui_test");
    g_strAppDir = m_app.path();
    m_dlg = new CConvertDlg();
    m_dlg->Create(nullptr);
    // Past the window's first-format tick, as when the main window opens it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_dlg->HasTimer(kFirstFormatTimer); }, 10000));
  }
  // The batch ends first, because its worker calls into the window deleted next. Either pointer
  // may be null here, which delete accepts. The font flag and the scales are globals that outlive
  // the test, so they go back to their normal values for the next one.
  void TearDown() override {
    WaitBatchEnd();
    delete m_dlg;
    delete m_main;
    g_bLargeFonts = false;
    g_dSkinScaleX = g_dSkinScaleY = 1.0;
  }
  // What the main window does to open the converter.
  void Open(int mode, const std::string& text) {
    g_nConvertMode = mode;
    // show() does nothing on a window already visible. Hiding first makes every call a real
    // opening, also when a test opens the window several times.
    m_dlg->hide();
    m_dlg->OnConverterMode();
    m_dlg->SetWindowText(text);
    m_dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg));
  }
  // Sends the enter and the drop straight to the window. sendEvent returns only when the event has
  // been handled, so the mime data may live on this stack frame and the caller can read the list
  // right away.
  void Drop(const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& p : paths) {
      urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    }
    data.setUrls(urls);
    const QPointF at(m_dlg->GetDlgItem(kFiles)->geometry().center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_dlg, &enter);
    // In a real drag, a widget that refuses the enter gets no drop. Sending the drop by hand would
    // skip that rule, so the acceptance is checked here.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_dlg, &drop);
  }
  // Returns the rows in the order shown, so comparing with a vector checks the sorting as well as
  // the contents.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    auto* list = m_dlg->GetDlgItemAs<QListWidget>(kFiles);
    for (int i = 0; i < list->count(); ++i) {
      out.push_back(list->item(i)->text().toStdString());
    }
    return out;
  }
  QComboBox* Formats() const { return m_dlg->GetDlgItemAs<QComboBox>(kFormat); }
  // Gives the converter a plain widget to act on as the main window. A test that calls this sets
  // g_hMainWnd back to null before it ends, because TearDown deletes the widget without touching
  // that global.
  void PublishMainWindow() {
    m_main = new QWidget();
    m_main->resize(200, 100);
    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main));
    g_hMainWnd = m_main;
  }

  tl::test::TempDir m_app;
  CConvertDlg* m_dlg = nullptr;
  QWidget* m_main = nullptr;
};

// The mode doubles as the row expected in the format list: the test compares currentIndex() with
// it.
struct ModeCase {
  int mode;
  const char* windowText;
  const char* format;
};

// Video comes round twice, so the last row shows that returning from audio restores the video
// format. The controls are changed before every opening, so a reset value can only come from that
// opening.
TEST_F(ConvertDlgTest, EachOpeningSelectsItsFormatAndResetsTheModeControls) {
  const ModeCase cases[] = {
      {kConvertModeVideo, "Video File Converter", "Windows Media Video (WMV)"},
      {kConvertModeAudio, "Extract Audio from Video", "MP3 (Best Quality)"},
      {kConvertModeVideo, "Video File Converter", "Windows Media Video (WMV)"},
  };
  ASSERT_EQ(Formats()->count(), 28);
  for (const ModeCase& c : cases) {
    // Left over from the last opening: all of it is reset.
    m_dlg->CheckDlgButton(kPartCheck, 1);
    m_dlg->CheckDlgButton(kToITunes, 1);
    m_dlg->ShowDlgItem(kToITunes, true);
    m_dlg->SetDlgItemText(kPartLabel, "something else");
    Open(c.mode, c.windowText);
    EXPECT_EQ(Formats()->currentIndex(), c.mode);
    EXPECT_EQ(Formats()->currentText().toStdString(), c.format);
    EXPECT_EQ(m_dlg->GetWindowText(), c.windowText);
    EXPECT_EQ(m_dlg->windowTitle().toStdString(), c.windowText);
    EXPECT_EQ(m_dlg->IsDlgButtonChecked(kPartCheck), 0);
    EXPECT_EQ(m_dlg->IsDlgButtonChecked(kToITunes), 0);
    EXPECT_FALSE(m_dlg->GetDlgItem(kToITunes)->isVisible());
    EXPECT_FALSE(m_dlg->GetDlgItem(kToITunesLabel)->isVisible());
    EXPECT_EQ(m_dlg->GetDlgItemText(kPartLabel), "Convert a part of video (in second)");
  }
}

// Each inner vector is one drop and the outer one holds the drops in order. The folder is what the
// output field shows after the last of them.
struct DropCase {
  const char* name;
  std::vector<std::vector<std::string>> drops;
  std::vector<std::string> listed;
  std::string folder;
};

// The folder follows the first path of the latest drop, not the first row of the sorted list:
// dropping /other/two.avi and then /in/x/three.avi gives "/other/", although /other/two.avi is
// listed last. A dropped folder counts like a file, so /in/folder gives its parent, "/in/".
TEST_F(ConvertDlgTest, DropsAreListedSortedAndTheFirstNamesFolderBecomesTheOutput) {
  const DropCase cases[] = {
      {"three from one folder",
       {{"/in/clips/b.avi", "/in/clips/A.mov", "/in/clips/c.flv"}},
       {"/in/clips/A.mov", "/in/clips/b.avi", "/in/clips/c.flv"},
       "/in/clips/"},
      // Listed once: a second copy would only make a "(2)" of one output.
      {"the same file twice", {{"/in/a.avi"}, {"/in/a.avi", "/in/a.avi"}}, {"/in/a.avi"}, "/in/"},
      {"a later drop from another folder",
       {{"/in/x/one.avi"}, {"/other/two.avi", "/in/x/three.avi"}},
       {"/in/x/one.avi", "/in/x/three.avi", "/other/two.avi"},
       "/other/"},
      {"a folder and any file type", {{"/in/folder", "/in/notes.txt"}}, {"/in/folder", "/in/notes.txt"}, "/in/"},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the list is emptied. The output field still holds the previous case's folder, so the
    // drops must also replace a folder already there.
    m_dlg->GetDlgItemAs<QListWidget>(kFiles)->clear();
    for (const auto& drop : c.drops) {
      Drop(drop);
    }
    EXPECT_EQ(Files(), c.listed);
    EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), c.folder);
  }
}

// Browse opens at the field's folder (the nearest one there, for a folder
// still to be made); Esc keeps the field as it was, a choice ends with "/".
TEST_F(ConvertDlgTest, BrowseOpensAtTheFieldAndCancelKeepsIt) {
  Open(kConvertModeVideo, "Video File Converter");
  tl::test::TempDir picked;
  // This subfolder is never created, so the browser is expected to open at its parent,
  // picked.path().
  const std::string field = picked / "to be made/";
  struct {
    const char* what;
    std::function<void(QFileDialog&)> script;
    std::string expected;
  } cases[] = {
      {"Esc", [](QFileDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, field},
      {"Cancel", [](QFileDialog& d) { d.reject(); }, field},
      {"a choice",
       [&](QFileDialog& d) {
         d.setDirectory(QString::fromStdString(picked.path()));
         // QFileDialog makes accept() protected, while QDialog has it public. The call through the
         // base class is virtual, so the file dialog's own accept() still runs.
         static_cast<QDialog&>(d).accept();
       },
       picked.path() + "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_dlg->SetDlgItemText(kFolder, field);
    QString openedAt;
    bool ran = false;
    WhenShown script([&](QFileDialog& d) {
      // Read before the case's script, which may move the browser to another folder.
      openedAt = d.directory().absolutePath();
      c.script(d);
      ran = true;
    });
    QTest::mouseClick(&m_dlg->m_btnBrowse, Qt::LeftButton);
    // The script sets its flag while the browser is still open, so the flag alone is not enough:
    // the field is read only once the window has finished browsing as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !m_dlg->IsBrowsing(); }, 10000));
    EXPECT_EQ(openedAt.toStdString(), picked.path());
    EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), c.expected);
  }
}

TEST_F(ConvertDlgTest, BrowsePressedAgainWhileOpenOpensNoSecondBrowser) {
  Open(kConvertModeVideo, "Video File Converter");
  // Stays -1 until the second press has been made and counted, so the wait below cannot pass
  // before the script has run.
  int openWhilePressedAgain = -1;
  WhenShown script([&](QFileDialog& d) {
    QTest::mouseClick(&m_dlg->m_btnBrowse, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();  // a browser the press queued is open now
    openWhilePressedAgain = OpenFolderDialogs();
    d.reject();
  });
  QTest::mouseClick(&m_dlg->m_btnBrowse, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return openWhilePressedAgain >= 0 && !m_dlg->IsBrowsing(); }, 10000));
  EXPECT_EQ(openWhilePressedAgain, 1);
  QCoreApplication::sendPostedEvents();  // nor does one open after the first closes
  EXPECT_EQ(OpenFolderDialogs(), 0);
  EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), "");
}

TEST_F(ConvertDlgTest, WindowDestroyedWhileBrowsingIsLeftAlone) {
  Open(kConvertModeVideo, "Video File Converter");
  bool ran = false;
  WhenShown script([&](QFileDialog&) {
    // The browser belongs to the window and goes with it.
    delete m_dlg;
    // TearDown deletes m_dlg, so it must be null once the window is gone. The wait below likewise
    // looks only at the dialogs and never at the window.
    m_dlg = nullptr;
    ran = true;
  });
  QTest::mouseClick(&m_dlg->m_btnBrowse, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran && OpenFolderDialogs() == 0; }, 10000));
  // What was queued for the window and its browser meets no dangling window.
  QCoreApplication::sendPostedEvents();
  // Deferred deletions are asked for by type, as a plain sendPostedEvents() can leave them queued.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(g_hConvertDlg.isNull());
}

// Esc reaches the converter while its browser is open. It only hides the window: the browser can
// still be accepted, and its folder lands in the hidden window's field, which was empty until
// then.
TEST_F(ConvertDlgTest, ClosedWhileBrowsingStillTakesTheFolder) {
  Open(kConvertModeVideo, "Video File Converter");
  tl::test::TempDir picked;
  WhenShown script([&](QFileDialog& d) {
    QTest::keyClick(m_dlg, Qt::Key_Escape);
    d.setDirectory(QString::fromStdString(picked.path()));
    static_cast<QDialog&>(d).accept();
  });
  QTest::mouseClick(&m_dlg->m_btnBrowse, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_dlg->GetDlgItemText(kFolder) != ""; }, 10000));
  EXPECT_FALSE(m_dlg->isVisible());
  EXPECT_EQ(m_dlg->GetDlgItemText(kFolder), picked.path() + "/");
}

TEST_F(ConvertDlgTest, EnterInTheOutputFieldStartsWithTheClipDefaults) {
  Open(kConvertModeVideo, "Video File Converter");
  // Without a format each batch stops at once, saying so, and keeps its file.
  Drop({"/in/a.avi"});
  // Must follow Open(), which selects a format of its own.
  Formats()->setCurrentIndex(-1);
  // Atomic because the message box may be called on the worker's thread while the test runs on
  // this one. Only the expected text is counted, so the total of 3 means one such message per
  // case.
  std::atomic<int> said{0};
  tl::CallbackMessageBox box([&](const std::string& text) { said += text == kNoFormatText; });
  tl::IMessageBox* const windowBox = m_dlg->SetMessageBox(&box);
  struct {
    const char* start;
    const char* duration;
    const char* expectStart;
    const char* expectDuration;
  } cases[] = {{"", "", "0", "30"}, {"12", "", "12", "30"}, {"", "7", "0", "7"}};
  for (const auto& c : cases) {
    m_dlg->SetDlgItemText(kFolder, m_app / "out/here/");
    m_dlg->SetDlgItemText(kClipStart, c.start);
    m_dlg->SetDlgItemText(kClipDuration, c.duration);
    auto* folder = m_dlg->GetDlgItemAs<QLineEdit>(kFolder);
    folder->setFocus();
    QTest::keyClick(folder, Qt::Key_Return);
    WaitBatchEnd();
    ASSERT_NE(m_dlg->LastBatch(), nullptr);
    EXPECT_EQ(m_dlg->LastBatch()->outDir, m_app / "out/here/");
    EXPECT_EQ(m_dlg->LastBatch()->clipStart, c.expectStart);
    EXPECT_EQ(m_dlg->LastBatch()->clipDuration, c.expectDuration);
    EXPECT_TRUE(m_dlg->isVisible());
  }
  EXPECT_EQ(said, 3);
  // The box is a local and the window lives on until TearDown, so the window gets its own box back
  // before this one goes.
  m_dlg->SetMessageBox(windowBox);
}

// Start says why it starts nothing: with an empty list, and while a batch
// runs (held here by the worker's own message about the missing folder).
TEST_F(ConvertDlgTest, StartThatStartsNothingSaysWhy) {
  Open(kConvertModeVideo, "Video File Converter");
  // The texts are added on both the UI thread and the worker's, so each access takes the lock, and
  // Said() hands out a copy.
  std::mutex mutex;
  std::vector<std::string> said;
  std::atomic<bool> release{false};
  tl::CallbackMessageBox box([&](const std::string& text) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      said.push_back(text);
    }
    // Only the worker is held here. The messages of Start itself come on the UI thread, which must
    // return at once: that same thread sets the release flag later, so holding it would hang the
    // test.
    while (!tl::IsUiThread() && !release) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const auto Said = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    return said;
  };
  tl::IMessageBox* const windowBox = m_dlg->SetMessageBox(&box);
  const std::string missing = m_app / "out/";

  m_dlg->SetDlgItemText(kFolder, missing);
  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  EXPECT_FALSE((g_hConvertDlg && g_hConvertDlg->IsBatchWorking()));
  EXPECT_EQ(Said(), std::vector<std::string>{kNoFilesText});

  Drop({"/in/a.avi"});
  // The drop has just put "/in/" into the field, so the missing folder is entered again.
  m_dlg->SetDlgItemText(kFolder, missing);
  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  // The second message comes from the worker, which then stays inside the box. From here the batch
  // is certain to be running when Start is pressed again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Said().size() == 2; }, 10000));
  QTest::mouseClick(&m_dlg->m_btnStart, Qt::LeftButton);
  EXPECT_EQ(Said(), (std::vector<std::string>{kNoFilesText, MissingFolderText(missing), kBatchRunningText}));
  EXPECT_TRUE((g_hConvertDlg && g_hConvertDlg->IsBatchWorking()));
  EXPECT_EQ(Files(), std::vector<std::string>{"/in/a.avi"});
  // Has to come before the wait, or the worker would stay in its message box and the batch could
  // not end.
  release = true;
  WaitBatchEnd();
  m_dlg->SetMessageBox(windowBox);
}

TEST_F(ConvertDlgTest, EscHides) {
  Open(kConvertModeVideo, "Video File Converter");
  auto* folder = m_dlg->GetDlgItemAs<QLineEdit>(kFolder);
  folder->setFocus();
  QTest::keyClick(folder, Qt::Key_Escape);
  EXPECT_FALSE(m_dlg->isVisible());
  EXPECT_FALSE((g_hConvertDlg && g_hConvertDlg->IsBatchWorking()));
}

TEST_F(ConvertDlgTest, PartCheckBoxSetsBothClipFieldsToZeroEitherWay) {
  Open(kConvertModeVideo, "Video File Converter");
  auto* check = m_dlg->GetDlgItemAs<QCheckBox>(kPartCheck);
  // The first click ticks the box and the second clears it. The fields are refilled before each,
  // so a "0" is the work of that click.
  for (int expectedCheck : {1, 0}) {
    m_dlg->SetDlgItemText(kClipStart, "12");
    m_dlg->SetDlgItemText(kClipDuration, "34");
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(m_dlg->IsDlgButtonChecked(kPartCheck), expectedCheck);
    EXPECT_EQ(m_dlg->GetDlgItemText(kClipStart), "0");
    EXPECT_EQ(m_dlg->GetDlgItemText(kClipDuration), "0");
  }
}

TEST_F(ConvertDlgTest, AMinimiseOfTheWindowMinimisesTheMainWindow) {
  PublishMainWindow();
  Open(kConvertModeVideo, "Video File Converter");
  m_dlg->setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(QTest::qWaitFor([&] { return m_main->isMinimized(); }, 2000));
  // The request is passed on rather than shared: the converter itself must not stay minimised.
  EXPECT_FALSE(m_dlg->isMinimized());
  g_hMainWnd = nullptr;
}

struct PressCase {
  const char* name;
  QPoint where;
  bool hides;
  bool minimisesMain;
};

// Points of the converter's picture, read off it: the title bar's two marks
// are 22-pixel squares from (340, 4) and (368, 4), a gap between them.
TEST_F(ConvertDlgTest, TitleMarksActAsButtonsAndTheRestOfTheFaceDoesNot) {
  // The first two points are the centres of the marks: 368 + 11 = 379 and 340 + 11 = 351, both at
  // y = 4 + 11 = 15. The minimise mark ends at x = 361 and the close mark begins at 368, so 364
  // lies in the gap.
  const PressCase cases[] = {
      {"close mark", {379, 15}, true, false},
      {"minimise mark", {351, 15}, false, true},
      {"title bar beside the marks", {150, 12}, false, false},
      {"between the marks", {364, 15}, false, false},
  };
  PublishMainWindow();
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the minimising of an earlier case, which would otherwise be taken for the work of
    // this press.
    m_main->showNormal();
    Open(kConvertModeVideo, "Video File Converter");
    QTest::mousePress(m_dlg, Qt::LeftButton, Qt::NoModifier, c.where);
    QTest::mouseRelease(m_dlg, Qt::LeftButton, Qt::NoModifier, c.where);
    (void)QTest::qWaitFor(
        [&] { return (!c.hides || !m_dlg->isVisible()) && (!c.minimisesMain || m_main->isMinimized()); }, 5000);

    // The result of the wait is dropped because these checks report a timeout too. Both effects
    // are checked in every case, so a mark that did the other one's work would fail.
    EXPECT_EQ(!m_dlg->isVisible(), c.hides);
    EXPECT_EQ(m_main->isMinimized(), c.minimisesMain);
  }
  g_hMainWnd = nullptr;
}

TEST_F(ConvertDlgTest, LargeFontsMoveTheControlsOntoThePicture) {
  struct {
    bool large;
    double sx, sy;
  } cases[] = {{false, 1.0, 1.0}, {true, 0.8571, 0.8744}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.large);
    // The window from SetUp was built with normal fonts. The flag and scales are set before a new
    // one is constructed, and the font before Create(), which lays out the controls by it.
    delete m_dlg;
    g_bLargeFonts = c.large;
    g_dSkinScaleX = c.sx;
    g_dSkinScaleY = c.sy;
    m_dlg = new CConvertDlg();
    if (c.large) {
      // The font at a 120-dpi screen's size: the template grows with it.
      QFont font = m_dlg->font();
      font.setPixelSize(14);
      m_dlg->setFont(font);
    }
    m_dlg->Create(nullptr);
    // No events are served between Create() and this read, so the layout timer cannot have fired
    // yet and these are the uncorrected positions.
    const QRect before = m_dlg->GetDlgItem(kFiles)->geometry();
    const QRect beforeLog = m_dlg->GetDlgItem(kLog)->geometry();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_dlg->HasTimer(kLayoutTimer); }, 10000));
    const QRect after = m_dlg->GetDlgItem(kFiles)->geometry();
    const QRect afterLog = m_dlg->GetDlgItem(kLog)->geometry();
    if (!c.large) {
      EXPECT_EQ(after, before);
      EXPECT_EQ(afterLog, beforeLog);
      continue;
    }
    // Measured once against the picture: x and y both by the horizontal
    // factor, sizes by their own, cut.
    EXPECT_EQ(before, QRect(50, 160, 403, 82));
    // For the list, 50 * 0.8571 = 42.86 gives 42, 160 * 0.8571 = 137.1 gives 137, 403 * 0.8571 =
    // 345.4 gives 345, and 82 * 0.8744 = 71.7 gives 71. Rounding instead of cutting would give 43
    // and 72.
    EXPECT_EQ(after, QRect(42, 137, 345, 71));
    EXPECT_EQ(beforeLog, QRect(36, 575, 433, 80));
    EXPECT_EQ(afterLog, QRect(30, 492, 371, 69));
    // Moved, the controls keep their reading order for Tab.
    EXPECT_EQ(m_dlg->TabOrder().front(), kFiles);
    EXPECT_EQ(m_dlg->TabOrder().back(), kClose);
  }
}

}  // namespace
