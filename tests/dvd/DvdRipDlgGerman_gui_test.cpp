// The ripper on a German desktop with a real DVD-Video folder and the real
// tools: its lists' own words show in German ("Alle", "(Standard)",
// "(Keine)", the chooser's entry), while the rip still reads them as the
// values they stand for, so a test rip with the lists left as they are
// gives the title's whole length and the disc's first sound stream. A rip
// whose post-conversion fails ends with the job's own lines in German under
// the English banner.
#include <gtest/gtest.h>

#include <QFileDialog>

#include "dvd/DvdProbe.h"
#include "dvd/DvdRipJob.h"
#include "dvd/widgets/DvdRipTemplate.h"
#include "platform/Paths.h"
#include "platform/ToolRelay.h"
#include "platform/widgets/SavedChoices.h"
#include "tests/dvd/DvdFixture.h"
#include "tests/dvd/DvdRipDlgTestSupport.h"
#include "tests/support/FolderDialogScript.h"
#include "tests/support/GermanDesktop.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace DvdRipId;
using namespace tl::test;
using Strings = std::vector<std::string>;

class DvdRipDlgGerman : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tl::test::SetGermanDesktopLanguage();
    RipperApp();
    ASSERT_EQ(tl::test::InstallDesktopLanguage(), QStringLiteral("de"));
  }
};

TEST_F(DvdRipDlgGerman, ListsSpeakGermanAndTheRipReadsTheirValues) {
  const DvdFixture& disc = DvdFixture::Get();
  TempDir app;
  PopulateAppDir(app.path());
  g_strAppDir = app.path();
  CDvdRipDlg dlg;
  ASSERT_NO_FATAL_FAILURE(ShowRipper(dlg));

  // Before any disc is read.
  EXPECT_EQ(Entries(dlg, kChapter), (Strings{"Alle"}));
  EXPECT_EQ(Entries(dlg, kAudio), (Strings{"(Standard)"}));
  EXPECT_EQ(Entries(dlg, kSubtitle), (Strings{"(Keine)"}));
  EXPECT_EQ(Entries(dlg, kAngle).front(), "Alle");
  EXPECT_EQ(Selected(dlg, kSize), "480:272");
  EXPECT_EQ(Entries(dlg, kSize).front(), "(Standard)");
  EXPECT_EQ(Entries(dlg, kDrive).back(), "Ordner oder Abbild wählen ...");
  // The window reads the values back, not what it shows.
  EXPECT_EQ(dlg.GetDlgItemText(kSubtitle), "(None)");

  UseDrive(dlg, disc.Device());
  QWidget* probe = dlg.GetDlgItem(kProbe);
  QTest::mouseClick(probe, Qt::LeftButton, {}, probe->rect().center());
  ASSERT_TRUE(WaitUntil([] { return !IsDvdProbeRunning(); }, 60000));
  EXPECT_EQ(dlg.GetDlgItemText(kLog), kProbeDoneBanner);
  EXPECT_EQ(Entries(dlg, kChapter), (Strings{"Alle", "1", "2", "3"}));
  EXPECT_EQ(Entries(dlg, kAudio), (Strings{"(Standard)", "en", "de"}));
  EXPECT_EQ(Entries(dlg, kSubtitle), (disc.HasSubtitle() ? Strings{"(Keine)", "fr"} : Strings{"(Keine)"}));

  // Part mode, title 2 (2 s) with every list as it is, a fast AVI (the rip
  // delivered as it is): all its chapters, the first sound stream.
  QWidget* partMode = dlg.GetDlgItem(kPartOfDisc);
  QTest::mouseClick(partMode, Qt::LeftButton, {}, partMode->rect().center());
  SelectWithKeys(dlg, kTitle, 1);
  EXPECT_EQ(Selected(dlg, kChapter), "Alle");
  const int avi = Combo(dlg, kFormat)->findText(QStringLiteral("[Fast] AVI (MPEG4 - DivX  V5)"));
  ASSERT_GE(avi, 0);
  SelectWithKeys(dlg, kFormat, avi);
  ASSERT_TRUE(PressEnterAndPick(dlg, 0).shown);
  ASSERT_TRUE(WaitUntil([] { return !IsDvdJobRunning(); }, 120000));

  EXPECT_EQ(dlg.GetDlgItemText(kLog), "====================\nDone !\n====================");
  const std::string folder = app.path() + "/dvd";
  const Strings files = ListDir(folder);
  ASSERT_EQ(files.size(), 1u) << ::testing::PrintToString(files);
  const ProbeInfo info = Probe(folder + "/" + files[0]);
  ASSERT_TRUE(info.ok);
  EXPECT_GT(info.duration, 1.5);
  EXPECT_LT(info.duration, 2.6);
  // The disc's first stream, "en", is 440 Hz ("de" is 660 Hz).
  EXPECT_NEAR(ToneFrequency(folder + "/" + files[0]), 440, 22);
  // The source kept for the next start is the drive itself.
  EXPECT_EQ(tl::SavedText("ripper/source"), disc.Device());
}

TEST_F(DvdRipDlgGerman, AFailedPostConversionKeepsTheRipAndSaysSoInGerman) {
  const DvdFixture& disc = DvdFixture::Get();
  TempDir app;
  PopulateAppDir(app.path(), /*copy=*/true);
  // The rip is MEncoder's; its conversion ends with exit code 1.
  InstallFakeTool(app / "codec.dll", {{"exit", "1"}});
  g_strAppDir = app.path();
  CDvdRipDlg dlg;
  ASSERT_NO_FATAL_FAILURE(ShowRipper(dlg));

  UseDrive(dlg, disc.Device());
  QWidget* probe = dlg.GetDlgItem(kProbe);
  QTest::mouseClick(probe, Qt::LeftButton, {}, probe->rect().center());
  ASSERT_TRUE(WaitUntil([] { return !IsDvdProbeRunning(); }, 60000));
  ASSERT_EQ(dlg.GetDlgItemText(kLog), kProbeDoneBanner);
  // Part mode, the 2-second title 2, WMV (ripped, then converted).
  QWidget* partMode = dlg.GetDlgItem(kPartOfDisc);
  QTest::mouseClick(partMode, Qt::LeftButton, {}, partMode->rect().center());
  SelectWithKeys(dlg, kTitle, 1);
  // The other test's format may be the one kept.
  SelectWithKeys(dlg, kFormat, 0);
  ASSERT_TRUE(PressEnterAndPick(dlg, 1).shown);
  ASSERT_TRUE(WaitUntil([] { return !IsDvdJobRunning(); }, 120000));

  const std::string folder = app.path() + "/dvd/";
  const std::vector<std::string> kept = ListDir(folder);
  ASSERT_EQ(kept.size(), 1u) << ::testing::PrintToString(kept);
  EXPECT_TRUE(tl::EndsWithNoCase(kept[0], ".avi")) << kept[0];
  EXPECT_EQ(dlg.GetDlgItemText(kLog),
            tl::FailureBanner("Failed !", "das Werkzeug endete mit dem Exit-Code 1") +
                "\nDie Nachkonvertierung wurde nicht abgeschlossen, daher bleibt der Rip erhalten: " + folder +
                kept[0]);
}

}  // namespace
