// The ripper window driven as a user drives it, offscreen: its state after
// start-up, the library box, the two modes, Browse, the Rip menu and what
// its commands start, Close and the minimise. The rip tool is a stand-in
// script here; the real disc and tools are in DvdRipDlgDisc_gui_test.cpp.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QCursor>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>

#include "dvd/DvdDiscInfo.h"
#include "dvd/DvdDrives.h"
#include "dvd/DvdFormatProfiles.h"
#include "dvd/DvdProbe.h"
#include "dvd/DvdRipJob.h"
#include "dvd/widgets/DvdRipTemplate.h"
#include "platform/Paths.h"
#include "platform/widgets/MainWindowHandle.h"
#include "skin/DisplayMetrics.h"
#include "tests/dvd/DvdRipDlgTestSupport.h"
#include "tests/support/FolderDialogScript.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace DvdRipId;
using namespace tl::test;
using Strings = std::vector<std::string>;

const char* kDoneBanner = "====================\nDone !\n====================";

// Notes what the window would show in a message box.
struct RecordingMessageBox : tl::IMessageBox {
  std::vector<std::string> shown;
  void Show(const std::string& text) override { shown.push_back(text); }
};

// A stand-in for MEncoder: notes its arguments in the application folder
// (it runs in the job's working folder), writes the file that -o names, or
// waits to be stopped when the file "hang" exists there.
tl::test::FakeSteps FakeExcodec(const std::string& app) {
  return {{"args", app + "/excodec-args.txt"},
          {"when-exists", app + "/hang"},
          {"sleep", "30000"},
          {"exit", "0"},
          {"end"},
          {"output", "avi"}};
}

class DvdRipDlgGui : public ::testing::Test {
 protected:
  void SetUp() override {
    RipperApp();
    g_strAppDir = m_app.path();
    tl::test::InstallFakeTool(m_app / "excodec.dll", FakeExcodec(m_app.path()));
    tl::test::InstallMediaCheckStandIn(m_app.path());
    m_dlg = std::make_unique<CDvdRipDlg>();
    m_dlg->SetMessageBox(&m_box);
    m_dlg->Create(nullptr);
    // Both start-up timers have run once the folder is filled in.
    ASSERT_TRUE(WaitUntil([&] { return !Text(kFolder).empty(); }, 2000));
  }
  void TearDown() override {
    CancelDvdJob();
    WaitDvdJob();
    WaitDvdProbe();
    m_dlg.reset();
  }

  std::string Text(int id) { return m_dlg->GetDlgItemText(id); }
  bool Shown(int id) { return !m_dlg->GetDlgItem(id)->isHidden(); }
  bool Checked(int id) { return m_dlg->IsDlgButtonChecked(id) != 0; }
  void Click(int id) {
    QWidget* control = m_dlg->GetDlgItem(id);
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
  }
  void ShowWindow() {
    m_dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
  }
  // The job's MEncoder arguments, one a line, once the job has ended.
  std::string RipArguments() {
    EXPECT_TRUE(WaitUntil([] { return !IsDvdJobRunning(); }, 10000));
    return ReadFile(m_app / "excodec-args.txt");
  }
  void UseDrive(const std::string& drive) { tl::test::UseDrive(*m_dlg, drive); }

  TempDir m_app;
  RecordingMessageBox m_box;
  std::unique_ptr<CDvdRipDlg> m_dlg;
};

TEST_F(DvdRipDlgGui, StartsHiddenInWholeDiscModeWithTheDefaultChoices) {
  EXPECT_FALSE(m_dlg->isVisible());

  EXPECT_EQ(Selected(*m_dlg, kFormat), "Windows Media Video (WMV)");
  EXPECT_EQ(Entries(*m_dlg, kFormat), GetDvdFormatEntries());
  EXPECT_EQ(Selected(*m_dlg, kSize), "480:272");
  EXPECT_EQ(Selected(*m_dlg, kAngle), "All");
  EXPECT_EQ(Combo(*m_dlg, kAngle)->count(), 13);
  EXPECT_EQ(Selected(*m_dlg, kTitle), "1");
  EXPECT_EQ(Selected(*m_dlg, kChapter), "All");
  EXPECT_EQ(Selected(*m_dlg, kAudio), "(Default)");
  EXPECT_EQ(Selected(*m_dlg, kSubtitle), "(None)");
  EXPECT_TRUE(Checked(kWholeDisc));
  EXPECT_FALSE(Checked(kPartOfDisc));
  for (int id : {kTitle, kChapter, kTitleLabel, kChapterLabel, kToITunes, kToITunesLabel})
    EXPECT_FALSE(Shown(id)) << id;
  EXPECT_EQ(Text(kFolder), m_app.path() + "/dvd/");
  EXPECT_EQ(m_dlg->m_bmpBackground.size(), QSize(398, 507));
  for (int id : {kProbe, kBrowse, kRip, kClose}) {
    auto* button = qobject_cast<CSkinButton*>(m_dlg->GetDlgItem(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->m_nFadeStep, 20) << id;
  }

  // Every root of this system is listed, the first optical one selected,
  // and last the entry that opens the chooser for a folder or image.
  const DvdDriveListContents drives = FillDriveList(EnumerateDvdDriveRoots());
  Strings expected = drives.entries;
  expected.push_back("Choose a folder or image ...");
  EXPECT_EQ(Entries(*m_dlg, kDrive), expected);
  EXPECT_EQ(Combo(*m_dlg, kDrive)->currentIndex(), drives.selection);
  // What the taskbar shows for the window.
  EXPECT_EQ(m_dlg->windowTitle().toStdString(), "DVD Ripper");
}

// The correction shows every control it moves; the start-up state that
// follows hides the part controls and the library box again.
TEST_F(DvdRipDlgGui, LargeFontsMoveTheControlsAndTheStartUpStateStillHidesThePartControls) {
  g_bLargeFonts = true;
  g_dSkinScaleX = 0.8571;
  g_dSkinScaleY = 0.8744;
  CDvdRipDlg large;
  // The font at a 120-dpi screen's size: the template grows with it.
  QFont font = large.font();
  font.setPixelSize(14);
  large.setFont(font);
  large.Create(nullptr);
  const QRect before = large.GetDlgItem(kDrive)->geometry();
  ASSERT_TRUE(WaitUntil([&] { return !large.GetDlgItemText(kFolder).empty(); }, 2000));
  g_bLargeFonts = false;
  g_dSkinScaleX = g_dSkinScaleY = 1.0;
  const QRect after = large.GetDlgItem(kDrive)->geometry();
  EXPECT_EQ(after.x(), int(before.x() * 0.8571));
  EXPECT_EQ(after.height(), int(before.height() * 0.8744));
  for (int id : {kTitle, kChapter, kTitleLabel, kChapterLabel, kToITunes, kToITunesLabel})
    EXPECT_TRUE(large.GetDlgItem(id)->isHidden()) << id;
  for (int id : {kDrive, kProbe, kFolder, kFormat, kLog, kRip, kClose})
    EXPECT_FALSE(large.GetDlgItem(id)->isHidden()) << id;
}

TEST_F(DvdRipDlgGui, LibraryBoxIsOfferedForTheIPodIPhoneAndIPadFormatsOnly) {
  ShowWindow();
  for (int position = 0; position < kDvdFormatCount; ++position) {
    SelectWithKeys(*m_dlg, kFormat, position);
    const bool offered = position >= 6 && position <= 12;
    EXPECT_EQ(Shown(kToITunes), offered) << position;
    EXPECT_EQ(Shown(kToITunesLabel), offered) << position;
  }
  struct Step {
    const char* format;
    bool shown;
    bool tickIt;
  };
  const Step steps[] = {
      {"iPOD Nano (MP3)", true, true},
      {"MPEG", false, false},
      {"iPOD Video (320x240) MPEG4", true, false},
  };
  for (const Step& step : steps) {
    SelectTextWithKeys(*m_dlg, kFormat, step.format);
    ASSERT_EQ(Selected(*m_dlg, kFormat), step.format);
    EXPECT_EQ(Shown(kToITunes), step.shown) << step.format;
    // Leaving the iPod formats clears the tick; coming back shows it clear.
    EXPECT_FALSE(Checked(kToITunes)) << step.format;
    if (step.tickIt) {
      Click(kToITunes);
      EXPECT_TRUE(Checked(kToITunes));
    }
  }
}

TEST_F(DvdRipDlgGui, SwitchingModesShowsThePartControlsAndKeepsTheirChoices) {
  DvdDiscInfo disc;
  disc.titleCount = 3;
  disc.chapterCounts[0] = 3;
  disc.chapterCounts[1] = 2;
  disc.chapterCounts[2] = 4;
  m_dlg->OnDvdInfoReady(disc);
  ShowWindow();

  Click(kPartOfDisc);
  EXPECT_TRUE(Checked(kPartOfDisc));
  EXPECT_FALSE(Checked(kWholeDisc));
  for (int id : {kTitle, kChapter, kTitleLabel, kChapterLabel}) EXPECT_TRUE(Shown(id)) << id;
  SelectWithKeys(*m_dlg, kTitle, 1);
  EXPECT_EQ(Entries(*m_dlg, kChapter), (Strings{"All", "1", "2"}));
  SelectWithKeys(*m_dlg, kChapter, 2);

  Click(kWholeDisc);
  EXPECT_TRUE(Checked(kWholeDisc));
  EXPECT_FALSE(Checked(kPartOfDisc));
  for (int id : {kTitle, kChapter, kTitleLabel, kChapterLabel}) EXPECT_FALSE(Shown(id)) << id;

  Click(kPartOfDisc);
  for (int id : {kTitle, kChapter, kTitleLabel, kChapterLabel}) EXPECT_TRUE(Shown(id)) << id;
  EXPECT_EQ(Selected(*m_dlg, kTitle), "2");
  EXPECT_EQ(Selected(*m_dlg, kChapter), "2");

  // Back in whole-disc mode the rip takes no title and no chapter.
  Click(kWholeDisc);
  SelectWithKeys(*m_dlg, kFormat, 1);
  UseDrive("/fake/drive");
  ASSERT_TRUE(PressEnterAndPick(*m_dlg, 0).shown);
  const std::string args = RipArguments();
  EXPECT_NE(args.find("dvd://\n"), std::string::npos) << args;
  EXPECT_EQ(args.find("-chapter"), std::string::npos) << args;
}

QFileDialog* OpenPicker() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* picker = qobject_cast<QFileDialog*>(w); picker && picker->isVisible()) return picker;
  return nullptr;
}

int OpenPickers() {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) count += qobject_cast<QFileDialog*>(w) && w->isVisible();
  return count;
}

TEST_F(DvdRipDlgGui, BrowseWritesThePickedFolderAndCancelKeepsTheField) {
  ShowWindow();
  TempDir picked;
  struct Case {
    const char* name;
    bool cancel;
    std::string expected;
  };
  const Case cases[] = {
      {"cancelled", true, "/somewhere/else/"},
      {"picked", false, picked.path() + "/"},
  };
  for (const Case& c : cases) {
    m_dlg->SetDlgItemText(kFolder, "/somewhere/else/");
    QTimer::singleShot(0, [&] {
      ASSERT_TRUE(WaitUntil([] { return OpenPicker() != nullptr; }, 5000));
      // A second press while the picker is open opens no second one.
      Click(kBrowse);
      EXPECT_EQ(OpenPickers(), 1);
      QFileDialog* picker = OpenPicker();
      if (c.cancel) {
        picker->reject();
      } else {
        picker->setDirectory(QString::fromStdString(picked.path()));
        picker->selectFile(QString::fromStdString(picked.path()));
        static_cast<QDialog*>(picker)->accept();
      }
    });
    Click(kBrowse);
    EXPECT_EQ(Text(kFolder), c.expected) << c.name;
  }
}

TEST_F(DvdRipDlgGui, ClosingOrDestroyingTheWindowWhileThePickerIsOpenIsSafe) {
  ShowWindow();
  QPointer<CDvdRipDlg> window(m_dlg.get());
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(WaitUntil([] { return OpenPicker() != nullptr; }, 5000));
    QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_dlg->isVisible());
    m_dlg.reset();
    // The picker belongs to the window: it went with it.
    EXPECT_EQ(OpenPicker(), nullptr);
  });
  // Clicked as the event loop clicks it: the test's own input functions
  // would go on to use the button that the click destroyed.
  qobject_cast<QAbstractButton*>(m_dlg->GetDlgItem(kBrowse))->click();
  EXPECT_TRUE(window.isNull());
}

// A disc image chosen with the keyboard through the drive list's last entry
// and a VIDEO_TS folder dropped on the list become drive entries before that
// entry; each name reaches MEncoder as one argument, as it stands.
TEST_F(DvdRipDlgGui, ChosenImagesAndDroppedFoldersJoinTheDriveListAndAreRippedFrom) {
  TempDir sources;
  // Typed: the field reads a double quote as the start of a list of names.
  const std::string image = sources / "my best disc.iso";
  WriteFile(image, "image");
  const std::string disc = sources / "-Café \"déjà\" vu – 日本";
  std::filesystem::create_directories(disc + "/VIDEO_TS");
  WriteFile(disc + "/VIDEO_TS/VIDEO_TS.IFO", "ifo");
  SelectWithKeys(*m_dlg, kFormat, 1);  // ripped directly
  UseDrive("/fake/drive");
  ShowWindow();
  Strings drives = Entries(*m_dlg, kDrive);

  {
    WhenShown script([&](QFileDialog& dialog) {
      EXPECT_EQ(dialog.parentWidget(), m_dlg.get());
      EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
      TypeIntoFileDialog(dialog, image);
    });
    OpenSourceChooserWithKeys(*m_dlg);
  }
  drives.insert(drives.end() - 1, image);
  EXPECT_EQ(Entries(*m_dlg, kDrive), drives);
  EXPECT_EQ(Selected(*m_dlg, kDrive), image);
  ASSERT_TRUE(PressEnterAndPick(*m_dlg, 1).shown);
  EXPECT_NE(RipArguments().find("\n-dvd-device\n" + image + "\n"), std::string::npos);

  // Dropped on the drive list: its VIDEO_TS stands for the disc folder.
  ASSERT_TRUE(DropPath(*m_dlg, kDrive, disc + "/VIDEO_TS"));
  ASSERT_TRUE(WaitUntil([&] { return Selected(*m_dlg, kDrive) == disc; }, 2000)) << Selected(*m_dlg, kDrive);
  drives.insert(drives.end() - 1, disc);
  EXPECT_EQ(Entries(*m_dlg, kDrive), drives);
  ASSERT_TRUE(PressEnterAndPick(*m_dlg, 1).shown);
  EXPECT_NE(RipArguments().find("\n-dvd-device\n" + disc + "\n"), std::string::npos);

  // Dropped again, on the face: the entry is selected, not listed twice.
  SelectWithKeys(*m_dlg, kDrive, Combo(*m_dlg, kDrive)->findText(QString::fromStdString(image)));
  ASSERT_TRUE(DropPath(*m_dlg, kLog, disc));
  ASSERT_TRUE(WaitUntil([&] { return Selected(*m_dlg, kDrive) == disc; }, 2000));
  EXPECT_EQ(Entries(*m_dlg, kDrive), drives);
  EXPECT_TRUE(m_box.shown.empty());
}

// Cancelling the chooser, or choosing or dropping something that holds no
// disc, leaves the list and its selection as they were; a refusal says why.
TEST_F(DvdRipDlgGui, CancelledAndBadChoicesChangeNothing) {
  TempDir sources;
  const std::string text = sources / "notes.txt";
  WriteFile(text, "text");
  const std::string empty = sources / "empty";
  std::filesystem::create_directories(empty);
  UseDrive("/fake/drive");
  ShowWindow();
  const Strings drives = Entries(*m_dlg, kDrive);

  struct Case {
    const char* name;
    std::function<void(QFileDialog&)> script;  // nullptr: dropped instead
    std::string refused;                       // named by the message; empty: none
  };
  const Case cases[] = {
      {"cancelled", [](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, ""},
      {"a text file", [&](QFileDialog& dialog) { TypeIntoFileDialog(dialog, text); }, text},
      {"an empty folder dropped", nullptr, empty},
      {"a text file dropped", nullptr, text},
  };
  for (const Case& c : cases) {
    m_box.shown.clear();
    if (c.script) {
      WhenShown script(c.script);
      OpenSourceChooserWithKeys(*m_dlg);
    } else {
      ASSERT_TRUE(DropPath(*m_dlg, kDrive, c.refused)) << c.name;
      ASSERT_TRUE(WaitUntil([&] { return !m_box.shown.empty(); }, 2000)) << c.name;
    }
    EXPECT_EQ(Entries(*m_dlg, kDrive), drives) << c.name;
    EXPECT_EQ(Selected(*m_dlg, kDrive), "/fake/drive") << c.name;
    if (c.refused.empty()) {
      EXPECT_TRUE(m_box.shown.empty()) << c.name;
    } else {
      ASSERT_EQ(m_box.shown.size(), 1u) << c.name;
      EXPECT_NE(m_box.shown[0].find("neither a DVD-Video folder nor a disc image"), std::string::npos);
      EXPECT_NE(m_box.shown[0].find(c.refused), std::string::npos) << m_box.shown[0];
    }
  }
  // The chooser's entry is never probed as a drive.
  EXPECT_FALSE(IsDvdProbeRunning());
}

TEST_F(DvdRipDlgGui, EnterPopsTheRipMenuAtThePointerAndItsCommandsStartTheRip) {
  SelectWithKeys(*m_dlg, kFormat, 1);  // ripped directly: no post-conversion
  UseDrive("/fake/drive");
  ShowWindow();
  const QPoint pointer(300, 200);
  QCursor::setPos(pointer);

  const SeenMenu closed = PressEnterAndPick(*m_dlg, -1);
  ASSERT_TRUE(closed.shown);
  EXPECT_EQ(closed.texts, (QStringList{"Rip all", "Rip 1 minute for test"}));
  EXPECT_EQ(closed.pos, pointer);
  EXPECT_FALSE(IsDvdJobRunning());
  EXPECT_FALSE(FileExists(m_app / "excodec-args.txt"));

  struct Case {
    int pick;
    bool test;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    std::remove((m_app / "excodec-args.txt").c_str());
    ASSERT_TRUE(PressEnterAndPick(*m_dlg, c.pick).shown);
    const std::string args = RipArguments();
    EXPECT_EQ(args.find("-endpos\n60\n") != std::string::npos, c.test) << args;
    EXPECT_NE(args.find("-dvd-device\n/fake/drive\n"), std::string::npos) << args;
    EXPECT_NE(args.find("-o\n" + m_app.path() + "/dvd/"), std::string::npos) << args;
    EXPECT_TRUE(WaitUntil([&] { return m_dlg->GetDlgItemText(kLog) == kDoneBanner; }, 2000))
        << m_dlg->GetDlgItemText(kLog);
    EXPECT_TRUE(m_dlg->isVisible());
  }
  EXPECT_TRUE(m_box.shown.empty());
}

TEST_F(DvdRipDlgGui, EscHidesTheWindowAndStopsTheRunningRip) {
  SelectWithKeys(*m_dlg, kFormat, 1);
  UseDrive("/fake/drive");
  SelectWithKeys(*m_dlg, kSize, 2);
  ShowWindow();
  WriteFile(m_app / "hang", "");
  ASSERT_TRUE(PressEnterAndPick(*m_dlg, 1).shown);
  ASSERT_TRUE(WaitUntil([] { return RunningDvdTool() != 0; }, 5000));

  // A second rip while one runs is refused, and the user is told.
  ASSERT_TRUE(PressEnterAndPick(*m_dlg, 0).shown);
  EXPECT_EQ(m_box.shown.size(), 1u);
  EXPECT_TRUE(IsDvdJobRunning());

  QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
  EXPECT_FALSE(m_dlg->isVisible());
  EXPECT_TRUE(WaitUntil([] { return !IsDvdJobRunning(); }, 5000));

  // Shown again, it keeps every choice.
  ShowWindow();
  EXPECT_EQ(Combo(*m_dlg, kFormat)->currentIndex(), 1);
  EXPECT_EQ(Selected(*m_dlg, kSize), "176:144");
  EXPECT_EQ(Selected(*m_dlg, kDrive), "/fake/drive");
}

// The rip job holds the log it took at its start until it ends: the window
// going first leaves the log object to it (under ASan a freed one shows).
TEST_F(DvdRipDlgGui, TheWindowGoingWhileARipRunsLeavesItsLogToTheJob) {
  SelectWithKeys(*m_dlg, kFormat, 1);
  UseDrive("/fake/drive");
  ShowWindow();
  WriteFile(m_app / "hang", "");
  ASSERT_TRUE(PressEnterAndPick(*m_dlg, 1).shown);
  ASSERT_TRUE(WaitUntil([] { return RunningDvdTool() != 0; }, 5000));
  m_dlg.reset();
  ASSERT_TRUE(IsDvdJobRunning());
  // Stopped now, the job writes its end to the log it holds.
  CancelDvdJob();
  EXPECT_TRUE(WaitUntil([] { return !IsDvdJobRunning(); }, 5000));
}

TEST_F(DvdRipDlgGui, MinimisingTheWindowMinimisesTheMainWindow) {
  QWidget main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  g_hMainWnd = &main;
  ShowWindow();
  m_dlg->setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(WaitUntil([&] { return main.isMinimized(); }, 2000));
  g_hMainWnd = nullptr;
}

// A folder typed without its closing "/" takes the rip inside it, as the
// converter's output folder does; a direct rip stopped by Close says that
// nothing was written, where a finished one says "Done !".
TEST_F(DvdRipDlgGui, AFolderTypedWithoutItsSeparatorTakesTheRipAndAStopSaysNothingWasWritten) {
  SelectWithKeys(*m_dlg, kFormat, 1);
  UseDrive("/fake/drive");
  ShowWindow();
  auto* field = m_dlg->GetDlgItemAs<QLineEdit>(kFolder);
  ASSERT_NE(field, nullptr);
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, QString::fromStdString(m_app / "rips"));
  ASSERT_EQ(Text(kFolder), m_app / "rips");

  ASSERT_TRUE(PressEnterAndPick(*m_dlg, 1).shown);
  ASSERT_TRUE(WaitUntil([] { return !IsDvdJobRunning(); }, 10000));
  EXPECT_EQ(Text(kLog), kDoneBanner);
  const Strings ripped = ListDir(m_app / "rips");
  ASSERT_EQ(ripped.size(), 1u) << ::testing::PrintToString(ripped);
  EXPECT_EQ(ripped[0].size(), std::string("140509.avi").size()) << ripped[0];
  for (const std::string& name : ListDir(m_app.path()))
    EXPECT_FALSE(name.rfind("rips", 0) == 0 && name != "rips") << name;

  WriteFile(m_app / "hang", "");
  ASSERT_TRUE(PressEnterAndPick(*m_dlg, 1).shown);
  ASSERT_TRUE(WaitUntil([] { return RunningDvdTool() != 0; }, 5000));
  QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
  ASSERT_TRUE(WaitUntil([] { return !IsDvdJobRunning(); }, 5000));
  const std::string end = Text(kLog);
  // The stamp has a counter when both rips came in one second.
  const std::string head = "Stopped: " + m_app / "rips/", tail = ".avi was not written";
  ASSERT_GT(end.size(), head.size() + tail.size()) << end;
  EXPECT_EQ(end.rfind(head, 0), 0u) << end;
  EXPECT_EQ(end.substr(end.size() - tail.size()), tail) << end;
  EXPECT_EQ(end.find('/', head.size()), std::string::npos) << end;
  EXPECT_EQ(ListDir(m_app / "rips"), ripped);
}

}  // namespace
