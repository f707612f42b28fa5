// The ripper window on a real DVD-Video folder with the real tools: the
// probe fills its lists, and a one-minute test rip of one title in part
// mode leaves the post-converted file, judged by ffprobe and by the tone of
// the chosen sound stream. The disc's image,
// chosen through the drive list's chooser, probes and rips the same, and so
// does the folder dropped on the window under an odd name.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QAbstractButton>
#include <memory>

#include "dvd/DvdProbe.h"
#include "dvd/DvdRipJob.h"
#include "dvd/widgets/DvdRipTemplate.h"
#include "platform/Paths.h"
#include "tests/dvd/DvdFixture.h"
#include "tests/dvd/DvdRipDlgTestSupport.h"
#include "tests/support/FolderDialogScript.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace DvdRipId;
using namespace tl::test;
using Strings = std::vector<std::string>;

TEST(DvdRipDlgDisc, ProbeFillsTheListsAndATestRipOfOneTitleIsConverted) {
  RipperApp();
  const DvdFixture& disc = DvdFixture::Get();
  TempDir app;
  PopulateAppDir(app.path());
  g_strAppDir = app.path();
  CDvdRipDlg dlg;
  ASSERT_NO_FATAL_FAILURE(ShowRipper(dlg));

  // The disc folder stands where a drive's root would.
  UseDrive(dlg, disc.Device());
  QWidget* probe = dlg.GetDlgItem(kProbe);
  QTest::mouseClick(probe, Qt::LeftButton, {}, probe->rect().center());
  EXPECT_FALSE(Combo(dlg, kTitle)->isEnabled());
  // A second press while the disc is read changes nothing.
  QTest::mouseClick(probe, Qt::LeftButton, {}, probe->rect().center());
  EXPECT_TRUE(IsDvdProbeRunning());
  EXPECT_FALSE(Combo(dlg, kTitle)->isEnabled());
  ASSERT_TRUE(WaitUntil([] { return !IsDvdProbeRunning(); }, 60000));
  EXPECT_TRUE(Combo(dlg, kTitle)->isEnabled());
  EXPECT_EQ(dlg.GetDlgItemText(kLog), kProbeDoneBanner);
  EXPECT_EQ(Entries(dlg, kTitle), (Strings{"1", "2", "3"}));
  EXPECT_EQ(Entries(dlg, kChapter), (Strings{"All", "1", "2", "3"}));
  EXPECT_EQ(Entries(dlg, kAudio), (Strings{"(Default)", "en", "de"}));
  EXPECT_EQ(Entries(dlg, kSubtitle), (disc.HasSubtitle() ? Strings{"(None)", "fr"} : Strings{"(None)"}));
  EXPECT_FALSE(FileExists(app / "_ertinfo.avi"));

  // Part mode, the 2-second title 2 from its second chapter, audio "de",
  // WMV (ripped, then converted by FFmpeg).
  QWidget* partMode = dlg.GetDlgItem(kPartOfDisc);
  QTest::mouseClick(partMode, Qt::LeftButton, {}, partMode->rect().center());
  SelectWithKeys(dlg, kTitle, 1);
  EXPECT_EQ(Entries(dlg, kChapter), (Strings{"All", "1", "2"}));
  SelectWithKeys(dlg, kChapter, 2);
  SelectTextWithKeys(dlg, kAudio, "de");
  ASSERT_EQ(Combo(dlg, kFormat)->currentIndex(), 0);
  ASSERT_TRUE(PressEnterAndPick(dlg, 1).shown);
  ASSERT_TRUE(WaitUntil([] { return !IsDvdJobRunning(); }, 120000));

  EXPECT_EQ(dlg.GetDlgItemText(kLog), "====================\nDone !\n====================");
  const std::string folder = app.path() + "/dvd";
  const Strings files = ListDir(folder);
  ASSERT_EQ(files.size(), 1u) << ::testing::PrintToString(files);
  EXPECT_EQ(files[0].rfind("RIP", 0), 0u) << files[0];
  EXPECT_TRUE(tl::EndsWithNoCase(files[0], ".wmv")) << files[0];
  const ProbeInfo info = Probe(folder + "/" + files[0]);
  ASSERT_TRUE(info.ok);
  EXPECT_EQ(info.formatName, "asf");
  EXPECT_EQ(info.videoCodec, "wmv2");
  EXPECT_EQ(info.audioCodec, "wmav2");
  EXPECT_EQ(info.width, 480);
  EXPECT_EQ(info.height, 272);
  // From the second chapter (at 1 s) to the end of the 2-second title.
  EXPECT_GT(info.duration, 0.5);
  EXPECT_LT(info.duration, 1.6);
  // The sound of the chosen "de" stream: 660 Hz ("en" is 440 Hz).
  EXPECT_NEAR(ToneFrequency(folder + "/" + files[0]), 660, 33);
}

struct RecordingMessageBox : tl::IMessageBox {
  std::vector<std::string> shown;
  void Show(const std::string& text) override { shown.push_back(text); }
};

// Probes the selected source by the probe button; the lists it fills.
Strings ProbeSelected(CDvdRipDlg& dlg, int list) {
  QWidget* probe = dlg.GetDlgItem(kProbe);
  QTest::mouseClick(probe, Qt::LeftButton, {}, probe->rect().center());
  EXPECT_TRUE(WaitUntil([] { return !IsDvdProbeRunning(); }, 60000));
  EXPECT_EQ(dlg.GetDlgItemText(kLog), kProbeDoneBanner);
  return Entries(dlg, list);
}

TEST(DvdRipDlgDisc, ImageChosenThroughTheListRipsAndADroppedFolderProbesTheSame) {
  RipperApp();
  const DvdFixture& disc = DvdFixture::Get();
  TL_REQUIRE_DVD_IMAGE(disc.Image());
  TempDir app;
  PopulateAppDir(app.path());
  g_strAppDir = app.path();
  RecordingMessageBox box;
  CDvdRipDlg dlg;
  dlg.SetMessageBox(&box);
  ASSERT_NO_FATAL_FAILURE(ShowRipper(dlg));

  {
    WhenShown script([&](QFileDialog& chooser) { TypeIntoFileDialog(chooser, disc.Image()); });
    OpenSourceChooserWithKeys(dlg);
  }
  ASSERT_EQ(Selected(dlg, kDrive), disc.Image());
  const Strings subtitles = disc.HasSubtitle() ? Strings{"(None)", "fr"} : Strings{"(None)"};
  EXPECT_EQ(ProbeSelected(dlg, kTitle), (Strings{"1", "2", "3"}));
  EXPECT_EQ(Entries(dlg, kChapter), (Strings{"All", "1", "2", "3"}));
  EXPECT_EQ(Entries(dlg, kAudio), (Strings{"(Default)", "en", "de"}));
  EXPECT_EQ(Entries(dlg, kSubtitle), subtitles);

  // Whole disc, WMV, "Rip 1 minute for test": MEncoder's first title, 3 s.
  ASSERT_TRUE(PressEnterAndPick(dlg, 1).shown);
  ASSERT_TRUE(WaitUntil([] { return !IsDvdJobRunning(); }, 120000));
  EXPECT_EQ(dlg.GetDlgItemText(kLog), "====================\nDone !\n====================");
  const std::string folder = app.path() + "/dvd";
  const Strings files = ListDir(folder);
  ASSERT_EQ(files.size(), 1u) << ::testing::PrintToString(files);
  const ProbeInfo info = Probe(folder + "/" + files[0]);
  ASSERT_TRUE(info.ok);
  EXPECT_EQ(info.formatName, "asf");
  EXPECT_EQ(info.videoCodec, "wmv2");
  EXPECT_EQ(info.audioCodec, "wmav2");
  EXPECT_EQ(info.width, 480);
  EXPECT_EQ(info.height, 272);
  EXPECT_NEAR(info.duration, 3.0, 0.6);

  // The folder under a name of several scripts with blanks, quotes and a
  // leading '-', dropped as its VIDEO_TS folder.
  TempDir odd;
  const std::string named = odd / "-Café \"déjà\" vu – 日本";
  ASSERT_EQ(symlink(disc.Device().c_str(), named.c_str()), 0);
  ASSERT_TRUE(DropPath(dlg, kDrive, named + "/VIDEO_TS"));
  ASSERT_TRUE(WaitUntil([&] { return Selected(dlg, kDrive) == named; }, 2000)) << Selected(dlg, kDrive);
  EXPECT_EQ(ProbeSelected(dlg, kTitle), (Strings{"1", "2", "3"}));
  EXPECT_EQ(Entries(dlg, kChapter), (Strings{"All", "1", "2", "3"}));
  EXPECT_EQ(Entries(dlg, kAudio), (Strings{"(Default)", "en", "de"}));
  EXPECT_EQ(Entries(dlg, kSubtitle), subtitles);
  EXPECT_TRUE(box.shown.empty()) << box.shown.front();
}

}  // namespace
