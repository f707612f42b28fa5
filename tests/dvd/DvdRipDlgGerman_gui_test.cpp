// The ripper window on a German desktop (LANG=de_DE.UTF-8): a real rip of
// the test disc whose post-conversion fails ends with the job's own lines
// in German under the English banner.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "dvd/DvdProbe.h"
#include "dvd/DvdRipJob.h"
#include "dvd/widgets/DvdRipTemplate.h"
#include "platform/Paths.h"
#include "platform/ToolRelay.h"
#include "platform/widgets/Translations.h"
#include "res/SkinResources.h"
#include "tests/dvd/DvdFixture.h"
#include "tests/dvd/DvdRipDlgTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace DvdRipId;
using namespace tl::test;

TEST(DvdRipDlgGerman, AFailedPostConversionKeepsTheRipAndSaysSoInGerman) {
  ::unsetenv("LANGUAGE");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::setenv("LANG", "de_DE.UTF-8", 1);
  RipperApp();
  const QString language = tl::InstallTranslations();
  ASSERT_EQ(language, QStringLiteral("de"));
  tl::SetSkinLanguage(language);
  const DvdFixture& disc = DvdFixture::Get();
  TempDir app;
  PopulateAppDir(app.path(), /*copy=*/true);
  // The rip is MEncoder's; its conversion ends with exit code 1.
  InstallFakeTool(app / "codec.dll", {{"exit", "1"}});
  g_strAppDir = app.path();
  CDvdRipDlg dlg;
  dlg.Create(nullptr);
  ASSERT_TRUE(WaitUntil([&] { return !dlg.GetDlgItemText(kFolder).empty(); }, 2000));
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));

  UseDrive(dlg, disc.Device());
  QWidget* probe = dlg.GetDlgItem(kProbe);
  QTest::mouseClick(probe, Qt::LeftButton, {}, probe->rect().center());
  ASSERT_TRUE(WaitUntil([] { return !IsDvdProbeRunning(); }, 60000));
  ASSERT_EQ(dlg.GetDlgItemText(kLog), kProbeDoneBanner);
  // Part mode, the 2-second title 2, WMV (ripped, then converted).
  QWidget* partMode = dlg.GetDlgItem(kPartOfDisc);
  QTest::mouseClick(partMode, Qt::LeftButton, {}, partMode->rect().center());
  SelectWithKeys(dlg, kTitle, 1);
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
