// The probe through the real MEncoder (via excodec.dll) on a DVD-Video
// folder made at test time, and through stand-in tools for the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "dvd/DvdDiscLists.h"
#include "dvd/DvdProbe.h"
#include "dvd/DvdRipJob.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "platform/ToolRelay.h"
#include "tests/dvd/DvdDiscTables.h"
#include "tests/dvd/DvdFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using Entries = std::vector<std::string>;
using tl::test::DvdFixture;

// The lists as the ripper fills them from a probe's report.
struct ProbeLists {
  tl::MemoryList titles, chapters, audio, subtitles;
  std::atomic<int> reports{0};
  DvdDiscInfo disc;  // the latest report's
  CDvdDiscLists Lists() { return {&titles, &chapters, &audio, &subtitles}; }
  DvdProbeReport Report() {
    return [this](const DvdProbeResult& result) {
      ++reports;
      disc = result.disc;
      OnDvdInfoReady(Lists(), disc);
    };
  }
};

class DvdProbeTools : public ::testing::Test {
 protected:
  void SetUp() override {
    tl::test::PopulateAppDir(m_app.path());
    g_strAppDir = m_app.path();
  }
  void TearDown() override { WaitDvdProbe(); }
  // Replaces excodec.dll in the application folder with the fake tool.
  void FakeExcodec(const tl::test::FakeSteps& steps) { tl::test::InstallFakeTool(m_app / "excodec.dll", steps); }
  bool Probe(const std::string& device) {
    ResetDiscLists(m_dialog.Lists());
    EXPECT_TRUE(StartDvdProbe(device, &m_log, m_dialog.Report()));
    return WaitDvdProbe();
  }

  tl::test::TempDir m_app;
  tl::MemoryLog m_log;
  ProbeLists m_dialog;
};

TEST_F(DvdProbeTools, RealDiscFillsTheListsAsTheDiscHoldsThem) {
  const DvdFixture& disc = DvdFixture::Get();
  ASSERT_TRUE(Probe(disc.Device()));
  EXPECT_EQ(m_dialog.titles.Entries(), (Entries{"1", "2", "3"}));
  EXPECT_EQ(m_dialog.chapters.Entries(), (Entries{"All", "1", "2", "3"}));
  EXPECT_EQ(m_dialog.audio.Entries(), (Entries{"(Default)", "en", "de"}));
  EXPECT_EQ(m_dialog.subtitles.Entries(), (disc.HasSubtitle() ? Entries{"(None)", "fr"} : Entries{"(None)"}));
  EXPECT_EQ(m_dialog.reports, 1);

  m_dialog.titles.SetCurSel(1);
  OnTitleChange(m_dialog.Lists(), m_dialog.disc);
  EXPECT_EQ(m_dialog.chapters.Entries(), (Entries{"All", "1", "2"}));
  m_dialog.titles.SetCurSel(2);
  OnTitleChange(m_dialog.Lists(), m_dialog.disc);
  EXPECT_EQ(m_dialog.chapters.Entries(), (Entries{"All", "1", "2", "3", "4"}));

  const auto texts = m_log.Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.find("ID_DVD_TITLES=3") != std::string::npos; }));
  EXPECT_EQ(texts.back(), kProbeDoneBanner);
  EXPECT_FALSE(tl::test::FileExists(m_app / kProbeScratchFile));
}

// Probes side by side (two windows' worth, or a window and a command line)
// each run their tool in a folder of their own, where the scratch file's
// fixed name meets no other probe's; the folder goes with the probe.
TEST_F(DvdProbeTools, EachProbeRunsItsToolInAFolderOfItsOwn) {
  FakeExcodec({{"append", m_app / "folders.txt", "{cwd}"},
               {"when-exists", "_ertinfo.avi"},
               {"print", "scratch file already there"},
               {"end"},
               {"touch", "_ertinfo.avi"},
               {"sleep", "500"},
               {"print", "ID_DVD_TITLES=2"}});
  const std::string command = BuildDvdProbeCommand("/dev/sr9");
  DvdProbeResult first, second;
  std::thread other([&] {
    DvdRunContext run(&m_log);
    second = DvdProbeThread(command, run, {});
  });
  DvdRunContext run(&m_log);
  first = DvdProbeThread(command, run, {});
  other.join();
  for (const DvdProbeResult* result : {&first, &second}) {
    EXPECT_TRUE(result->read);
    EXPECT_EQ(result->disc.titleCount, 2);
  }
  std::istringstream lines(tl::test::ReadFile(m_app / "folders.txt"));
  std::vector<std::string> folders;
  for (std::string line; std::getline(lines, line);) folders.push_back(line);
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_NE(folders[0], folders[1]);
  for (const std::string& folder : folders) {
    EXPECT_NE(folder, m_app.path());
    EXPECT_FALSE(tl::test::FileExists(folder)) << folder << " is left";
  }
  for (const std::string& text : m_log.Texts()) EXPECT_EQ(text.find("already there"), std::string::npos);
  EXPECT_FALSE(tl::test::FileExists(m_app / kProbeScratchFile));
}

// An image reads as the folder it was made from, also under a name of any
// script with blanks, quotes and a leading '-', which reaches MEncoder as
// one argument.
TEST_F(DvdProbeTools, DiscImageAndOddlyNamedSourcesReadAsTheDiscFolder) {
  const DvdFixture& disc = DvdFixture::Get();
  TL_REQUIRE_DVD_IMAGE(disc.Image());
  tl::test::TempDir odd;
  const std::string oddName = "-Café \"déjà\" vu – 日本";
  ASSERT_EQ(symlink(disc.Image().c_str(), (odd / (oddName + ".iso")).c_str()), 0);
  ASSERT_EQ(symlink(disc.Device().c_str(), (odd / oddName).c_str()), 0);
  for (const std::string& device : {disc.Image(), odd / (oddName + ".iso"), odd / oddName}) {
    ASSERT_TRUE(Probe(device)) << device << "\n" << m_log.Texts().back();
    EXPECT_EQ(m_dialog.titles.Entries(), (Entries{"1", "2", "3"})) << device;
    EXPECT_EQ(m_dialog.chapters.Entries(), (Entries{"All", "1", "2", "3"})) << device;
    EXPECT_EQ(m_dialog.audio.Entries(), (Entries{"(Default)", "en", "de"})) << device;
    EXPECT_EQ(m_dialog.subtitles.Entries(), (disc.HasSubtitle() ? Entries{"(None)", "fr"} : Entries{"(None)"}))
        << device;
  }
}

TEST_F(DvdProbeTools, FailuresSaySoInsteadOfDone) {
  tl::test::TempDir notADisc;
  struct Case {
    const char* name;
    tl::test::FakeSteps fakeTool;  // none: the real one
    std::string device;
    std::string why;  // expected on the last line
  };
  const std::vector<Case> cases = {
      {"a folder that holds no disc",
       {},
       notADisc.path(),
       "MEncoder cannot open it as a DVD-Video disc: Can't open VMG info!"},
      {"a tool that reads nothing and ends cleanly",
       {{"print", "nothing to identify"}, {"exit", "0"}},
       notADisc.path(),
       "No DVD-Video title information was read from the drive."},
      {"a tool that dies after naming the titles",
       {{"print", "ID_DVD_TITLES=2"}, {"print", "read error"}, {"exit", "3"}},
       notADisc.path(),
       "read error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.fakeTool.empty()) FakeExcodec(c.fakeTool);
    EXPECT_FALSE(Probe(c.device));
    const std::string last = m_log.Current();
    EXPECT_EQ(last.rfind("====================\nParsing DVD Info ... Failed !\n====================\n", 0), 0u) << last;
    if (!c.why.empty()) EXPECT_EQ(last.substr(last.rfind('\n') + 1), c.why);
    EXPECT_EQ(m_dialog.audio.Entries(), Entries{"(Default)"});
    EXPECT_EQ(m_dialog.chapters.Entries(), Entries{"All"});
  }
}

TEST_F(DvdProbeTools, OneProbeAtATimeAndCloseDoesNotStopIt) {
  FakeExcodec({{"print", "ID_DVD_TITLES=4"}, {"sleep", "1000"}, {"print", "ID_DVD_TITLE_1_CHAPTERS=5"}});
  ASSERT_TRUE(StartDvdProbe("/dev/sr9", &m_log, m_dialog.Report()));
  EXPECT_FALSE(StartDvdProbe("/dev/sr9", &m_log, m_dialog.Report()));
  EXPECT_FALSE(CancelDvdJob());
  EXPECT_TRUE(WaitDvdProbe());
  EXPECT_EQ(m_dialog.reports, 1);
  EXPECT_EQ(m_dialog.titles.Entries(), (Entries{"1", "2", "3", "4"}));
  EXPECT_EQ(m_dialog.chapters.Entries(), (Entries{"All", "1", "2", "3", "4", "5"}));
}

TEST_F(DvdProbeTools, HostileOutputIsBounded) {
  // 2147483647 chapters, a 1,000-character language, a 100,000-character
  // line and a last line without a line end, from a tool that ends cleanly.
  FakeExcodec({{"print", "ID_AID_129_LANG=" + std::string(100000, 'y')},
               {"print", "ID_DVD_TITLES=2147483647"},
               {"print", "ID_DVD_TITLE_1_CHAPTERS=2147483647"},
               {"print", "ID_SID_0_LANG=fr"},
               {"raw", "ID_AID_128_LANG=" + std::string(1000, 'x')}});
  ASSERT_TRUE(Probe("/dev/sr9"));
  EXPECT_EQ(m_dialog.titles.GetCount(), 32);
  EXPECT_EQ(m_dialog.chapters.GetCount(), 100);
  EXPECT_EQ(m_dialog.audio.Entries(), (Entries{"(Default)", std::string(kDvdMaxLanguageChars, 'x')}));
  EXPECT_EQ(m_dialog.subtitles.Entries(), (Entries{"(None)", "fr"}));
}

// The real tool's whole output on the test disc, captured afresh, gives the
// disc's own tables however the reads cut it.
TEST_F(DvdProbeTools, RealOutputCutAtEveryByteParsesAsWhole) {
  const DvdFixture& disc = DvdFixture::Get();
  std::string output;
  tl::ProcessHandle handle{0};
  const tl::RunOutcome outcome = tl::RelayRun(BuildDvdProbeCommand(disc.Device()), m_app.path(), handle,
                                              [&](std::string_view chunk) { output.append(chunk); });
  ASSERT_TRUE(outcome.ok()) << outcome.lastLine;
  const tl::test::DiscTables whole = tl::test::ParseInReads({output});
  EXPECT_EQ(whole.disc.titleCount, 3);
  EXPECT_EQ(std::vector<int>(whole.disc.chapterCounts.begin(), whole.disc.chapterCounts.begin() + 4),
            (std::vector<int>{3, 2, 4, 0}));
  EXPECT_EQ(whole.disc.audioLanguages, (Entries{"en", "de"}));
  EXPECT_EQ(whole.disc.subtitleLanguages, (disc.HasSubtitle() ? Entries{"fr"} : Entries{}));
  // Two reads cut at every byte up to the end of the last identify line (the
  // rest is the encode's progress), and reads of fixed sizes over it all.
  const std::size_t lastKey = output.rfind("ID_");
  ASSERT_NE(lastKey, std::string::npos);
  const std::size_t lastCut = output.find('\n', lastKey) + 1;
  EXPECT_EQ(tl::test::FirstCutThatDiffers(output, whole, lastCut), "") << output.size() << " bytes of output";
}

}  // namespace
