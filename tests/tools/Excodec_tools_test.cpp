// excodec.dll against the installed mencoder: the MOV pre-pass, and the DVD
// probe and rips on a DVD-Video folder made with dvdauthor.
#include <gtest/gtest.h>

#include "convert/ConvertJobContext.h"
#include "platform/MemoryControls.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "convert/ConvertWorker.h"
#include "convert/ToolRunner.h"
#include "dvd/DvdProbe.h"
#include "dvd/DvdRipCommand.h"
#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "platform/ToolRelay.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The lines excodec.dll writes of its own, each from its name to the end of
// the line: tool output may run into them without a line break.
std::vector<std::string> AdapterLines(const std::string& output) {
  std::vector<std::string> lines;
  for (size_t at = output.find("excodec.dll: "); at != std::string::npos; at = output.find("excodec.dll: ", at + 1)) {
    lines.push_back(output.substr(at, output.find_first_of("\r\n", at) - at));
  }
  return lines;
}
using tl::test::Probe;

class ExcodecRun : public ::testing::Test {
 protected:
  // One disc for the whole program: title 1 with two chapters and English
  // sound, one angle.
  static void SetUpTestSuite() {
    s_disc = std::make_unique<tl::test::TempDir>();
    const std::string mpg = *s_disc / "title.mpg";
    tl::test::MakeSample(mpg, 3, "720x480", true, {"-target", "ntsc-dvd"});
    tl::test::WriteFile(*s_disc / "dvd.xml",
                        "<dvdauthor dest=\"DVD\"><vmgm/><titleset><titles><audio lang=\"en\"/>"
                        "<pgc><vob file=\"title.mpg\" chapters=\"0,0:01\"/></pgc></titles></titleset></dvdauthor>");
    const tl::test::CommandResult r =
        tl::test::RunProgram({"dvdauthor", "-x", "dvd.xml"}, s_disc->path(), {"VIDEO_FORMAT=NTSC"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  static void TearDownTestSuite() { s_disc.reset(); }

  void SetUp() override {
    tl::test::PopulateAppDir(m_app.path());
    g_strAppDir = m_app.path();
    m_job.log = &m_log;
    m_job.workDir = m_app.path();
  }

  static std::string Disc() { return *s_disc / "DVD"; }

  // Runs a command line in the application folder as the DVD side does and
  // keeps all that the tool printed.
  tl::RunOutcome Relay(const std::string& commandLine, std::string* output) {
    tl::ProcessHandle handle{0};
    return tl::RelayRun(commandLine, m_app.path(), handle,
                        [&](std::string_view chunk) { output->append(chunk.data(), chunk.size()); });
  }

  static std::unique_ptr<tl::test::TempDir> s_disc;
  tl::MemoryLog m_log;
  ConvertJobContext m_job;
  tl::test::TempDir m_app;
};
std::unique_ptr<tl::test::TempDir> ExcodecRun::s_disc;

TEST_F(ExcodecRun, MovPrePassWritesTheAviBesideTheSource) {
  const std::string mov = m_app / "My Trip.MOV";
  tl::test::MakeSample(mov);
  const tl::RunOutcome outcome = ConvertMovToAvi(m_job, mov);
  EXPECT_EQ(outcome.kind, tl::RunOutcome::Clean) << outcome.lastLine;
  const tl::test::ProbeInfo info = Probe(mov + ".avi");
  ASSERT_TRUE(info.ok);
  EXPECT_EQ(info.formatName, "avi");
  EXPECT_EQ(info.videoCodec, "mpeg4");
  EXPECT_EQ(info.videoTag, "DX50");
  EXPECT_EQ(info.audioCodec, "mp3");
  EXPECT_NEAR(info.duration, 2.0, 0.5);
}

TEST_F(ExcodecRun, AnExitZeroWithoutOutputIsAFailure) {
  // vlelim other than 0 is left as written; mencoder then exits 0 and writes
  // nothing. An output left from an earlier run does not count.
  const std::string mov = m_app / "clip.mov";
  tl::test::MakeSample(mov);
  tl::test::MakeSample(m_app / "out.avi");
  std::string output;
  const tl::RunOutcome outcome =
      Relay("excodec.dll " + tl::QuotePath(mov) + " -oac mp3lame -ovc lavc -lavcopts vcodec=mpeg4:vlelim=3 -o out.avi",
            &output);
  EXPECT_EQ(outcome.kind, tl::RunOutcome::Failed);
  EXPECT_NE(output.find("excodec.dll: mencoder ended without writing out.avi"), std::string::npos) << output;
}

TEST_F(ExcodecRun, DvdProbePrintsTheIdentifyLinesAndMarker) {
  std::string output;
  const tl::RunOutcome outcome = Relay(BuildDvdProbeCommand(Disc()), &output);
  EXPECT_EQ(outcome.kind, tl::RunOutcome::Clean) << outcome.lastLine;
  for (const char* line : {"ID_DVD_TITLES=1", "ID_DVD_TITLE_1_CHAPTERS=2", "ID_AID_128_LANG=en", "success: format:"})
    EXPECT_NE(output.find(line), std::string::npos) << line;
}

TEST_F(ExcodecRun, DvdRips) {
  DvdRipChoices part;
  part.folder = m_app / "dvd/";
  part.drive = Disc();
  part.format = 5;
  part.chapter = "1";
  part.audio = "en";
  part.subtitle = "fr";
  part.angle = "2";
  part.size = "(Default)";
  DvdRipChoices whole;
  whole.folder = m_app / "dvd/";
  whole.drive = Disc();
  whole.format = 3;
  const struct {
    const char* what;
    std::string command;
    const char* output;
    const char* tag;
    int width;
    std::vector<std::string> notes;  // the lines excodec.dll adds
  } rows[] = {
      {"XviD, part mode, an angle the title lacks, a test minute longer than the title",
       ComposeDvdRipCommand(part, true, true, "140509"),
       "dvd/140509.avi",
       "XVID",
       720,
       {"excodec.dll: the title has 1 angle(s); ripping without -dvdangle 2",
        "excodec.dll: the title ends 3.0 s into the rip; ripping to its end without -endpos 60",
        "excodec.dll: expecting 3.000 s of video and sound"}},
      {"DivX 5, whole disc, scaled",
       ComposeDvdRipCommand(whole, false, false, "140510"),
       "dvd/140510.avi",
       "DX50",
       480,
       {"excodec.dll: expecting 3.000 s of video and sound"}},
  };
  fs::create_directories(m_app / "dvd");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::string output;
    const tl::RunOutcome outcome = Relay(row.command, &output);
    EXPECT_EQ(outcome.kind, tl::RunOutcome::Clean) << outcome.lastLine;
    EXPECT_NE(output.find("success: format:"), std::string::npos);
    EXPECT_EQ(AdapterLines(output), row.notes) << output;
    const tl::test::ProbeInfo info = Probe(m_app / row.output);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.videoCodec, "mpeg4");
    EXPECT_EQ(info.videoTag, row.tag);
    EXPECT_EQ(info.audioCodec, "mp3");
    EXPECT_EQ(info.width, row.width);
  }
}

}  // namespace
