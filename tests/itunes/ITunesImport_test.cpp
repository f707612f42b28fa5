// The library import with the real script host in a temporary application
// folder and a library folder of the test's own.
#include "itunes/ITunesImport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "itunes/ITunesScript.h"
#include "platform/CommandLine.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "tests/support/EventLog.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::FileExists;
using tl::test::ReadFile;
using tl::test::WriteFile;

const std::string kFailedHead = "====================\nFailed !\n====================\n";

class ITunesImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tl::test::PopulateAppDir(m_app.path());
    g_strAppDir = m_app.path();
    setenv("TESSELINK_LIBRARY", (m_lib / "Library").c_str(), 1);
  }
  std::string Media(const std::string& name, const std::string& bytes = "sound") {
    WriteFile(m_media / name, bytes);
    return m_media / name;
  }
  tl::test::TempDir m_app, m_lib, m_media;
};

TEST_F(ITunesImportTest, StepsTextsAndLibrary) {
  const std::string song = Media("th_song $$PART$$.mp3", "first");
  tl::MemoryLog log;
  const tl::RunOutcome outcome = ImportToITunes(tl::QuotePath(song), &log);
  EXPECT_EQ(outcome.kind, tl::RunOutcome::Clean) << outcome.lastLine;
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Importing to iTunes ...", tl::kDoneBanner}));
  EXPECT_FALSE(FileExists(m_app / "iits.js"));
  EXPECT_EQ(ReadFile(m_lib / "Library/th_song $$PART$$.mp3"), "first");

  // The same name again is added beside the first, not over it.
  WriteFile(song, "second");
  EXPECT_TRUE(ImportToITunes(song, nullptr).ok());
  EXPECT_EQ(ReadFile(m_lib / "Library/th_song $$PART$$ (2).mp3"), "second");
  EXPECT_EQ(ReadFile(m_lib / "Library/Tesselink.m3u"), "#EXTM3U\nth_song $$PART$$.mp3\nth_song $$PART$$ (2).mp3\n");
}

// The log hears the import begin and end, each before its text, the file
// unquoted and a failure's why.
TEST_F(ITunesImportTest, TheImportIsToldBeforeItsTexts) {
  const std::string song = Media("song.mp3");
  const std::string missing = m_media / "missing.mp3";
  tl::test::EventLog log;
  EXPECT_TRUE(ImportToITunes(tl::QuotePath(song), &log).ok());
  const tl::RunOutcome failed = ImportToITunes(tl::QuotePath(missing), &log);
  ASSERT_FALSE(failed.ok());
  EXPECT_FALSE(failed.lastLine.empty());
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{
                "import began " + song, "text: Importing to iTunes ...", "import ended ok " + song,
                "text: " + tl::kDoneBanner, "import began " + missing, "text: Importing to iTunes ...",
                "import ended failed " + missing + ": " + failed.lastLine, "text: " + tl::FailureBanner(failed)}));
}

TEST_F(ITunesImportTest, BackslashInANameSurvivesTheEscape) {
  const std::string song = Media("back\\slash.mp3");
  EXPECT_TRUE(ImportToITunes(tl::QuotePath(song), nullptr).ok());
  EXPECT_TRUE(FileExists(m_lib / "Library/back\\slash.mp3"));
}

// Names the script cannot carry, and a file that is not there: reported as
// failed, nothing added, no script left behind.
TEST_F(ITunesImportTest, FailuresAreReportedAndAddNothing) {
  for (const std::string& path : {Media("quo\"te.mp3"), Media("line\nfeed.mp3"), m_media / "missing.mp3"}) {
    SCOPED_TRACE(path);
    tl::MemoryLog log;
    const tl::RunOutcome outcome = ImportToITunes(tl::QuotePath(path), &log);
    EXPECT_EQ(outcome.kind, tl::RunOutcome::Failed);
    ASSERT_EQ(log.Texts().size(), 2u);
    EXPECT_EQ(log.Texts()[0], kImportingText);
    EXPECT_EQ(log.Texts()[1].rfind(kFailedHead, 0), 0u) << log.Texts()[1];
    EXPECT_FALSE(FileExists(m_app / "iits.js"));
  }
  EXPECT_FALSE(FileExists(m_lib / "Library"));
  // The quote was not dropped to name another file: "quote.mp3" would exist.
  Media("quote.mp3");
  EXPECT_FALSE(ImportToITunes(tl::QuotePath(m_media / "quo\"te.mp3"), nullptr).ok());
  EXPECT_FALSE(FileExists(m_lib / "Library/quote.mp3"));
}

// The script cannot be written for want of space (/dev/full stands in for a
// full disk): the failure names the working folder.
TEST_F(ITunesImportTest, AFullWorkingFolderIsNamed) {
  ASSERT_EQ(symlink("/dev/full", (m_app / "iits.js").c_str()), 0);
  const tl::RunOutcome outcome = ImportToITunes(tl::QuotePath(Media("song.mp3")), nullptr);
  EXPECT_EQ(outcome.kind, tl::RunOutcome::Failed);
  EXPECT_EQ(outcome.lastLine, "no space left in " + m_app.path());
  EXPECT_FALSE(FileExists(m_lib / "Library"));
}

TEST_F(ITunesImportTest, ImportsNeverOverlap) {
  // A host that notes when it finds another import running and keeps each
  // script it was given.
  const std::string busy = m_app / "host.busy", hostLog = m_app / "host.log";
  tl::test::InstallFakeTool(m_app / "cscript.exe", {{"when-exists", busy},
                                                    {"append", hostLog, "OVERLAP"},
                                                    {"end"},
                                                    {"touch", busy},
                                                    {"append-file", hostLog, "{1}"},
                                                    {"sleep", "300"},
                                                    {"remove", busy}});
  std::thread other([] { ImportToITunes("/media/one.mp3", nullptr); });
  ImportToITunes("/media/two.mp3", nullptr);
  other.join();
  const std::string log = ReadFile(m_app / "host.log");
  EXPECT_EQ(log.find("OVERLAP"), std::string::npos);
  // Each run saw its own, whole script.
  EXPECT_NE(log.find(BuildITunesScript("/media/one.mp3") + "\n"), std::string::npos);
  EXPECT_NE(log.find(BuildITunesScript("/media/two.mp3") + "\n"), std::string::npos);
}

}  // namespace
