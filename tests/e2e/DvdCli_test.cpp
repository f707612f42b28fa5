// tesselink-cli dvd: the ripper from the command line, run as a program on
// a DVD-Video folder made at test time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/dvd/DvdFixture.h"
#include "tests/support/E2eHome.h"
#include "tests/support/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;
using tl::test::DvdFixture;

// Text ending in a newline gives no empty last element, empty text gives no lines at all, and a
// blank line inside the text stays as an empty string. The exact comparisons below therefore still
// catch a stray blank line.
Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

class DvdCli : public tl::test::E2eTest {
 protected:
  void SetUp() override { tl::test::PopulateAppDir(m_app.path(), true); }
  // Runs tesselink-cli dvd ARGS from the caller's folder; stdout only, the
  // standard error goes to Errors().
  tl::test::CommandResult Run(const Lines& args) {
    // After the script text, sh takes the next argument as $0, here the program, and the rest as
    // "$@", so a value such as "(Default)" arrives whole without the shell parsing it. exec puts
    // the program in the shell's place, so the exit code is the program's own. The path of the
    // error file travels in the environment, which leaves the argument list to the program.
    Lines argv = {"sh", "-c", "exec \"$0\" dvd \"$@\" 2>\"$TL_ERRORS\"", m_app / "tesselink-cli"};
    argv.insert(argv.end(), args.begin(), args.end());
    return tl::test::RunProgram(argv, m_caller.path(), {"TL_ERRORS=" + m_errors});
  }
  // Holds the standard error of the latest Run only, because each redirection truncates the file.
  // Read it before the next Run.
  std::string Errors() const { return tl::test::ReadFile(m_errors); }
  tl::test::TempDir m_app, m_caller, m_scratch;
  // Must stay declared after m_scratch: members are initialised in declaration order, and this
  // path is built from that folder.
  const std::string m_errors = m_scratch / "stderr.txt";
};

TEST_F(DvdCli, FormatsListsPositionExtensionAndEntry) {
  const auto r = Run({"formats"});
  ASSERT_EQ(r.exitCode, 0);
  const Lines lines = SplitLines(r.output);
  // Positions run from 0 to 28, which makes 29 the first invalid --format, as the exit code test
  // uses it.
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[0], "0\t.wmv\tWindows Media Video (WMV)");
  EXPECT_EQ(lines[1], "1\t.avi\t[Fast] AVI (Microsoft  MPEG4  V2)");
  EXPECT_EQ(lines[19], "19\t.3gp\t3GP (for Mobile)");
  EXPECT_EQ(lines[28], "28\t.ac3\tAC3");
}

TEST_F(DvdCli, DrivesMarkThePreselectedOne) {
  const auto r = Run({"drives"});
  ASSERT_EQ(r.exitCode, 0);
  // Drives and mounted discs only: a machine without either lists none.
  const Lines lines = SplitLines(r.output);
  const bool optical = !lines.empty() && lines[0].find("/dev/sr") != std::string::npos;
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("* ", 0) == 0, optical && i == 0) << lines[i];
}

TEST_F(DvdCli, ProbePrintsTheFourListsAsTheDialogHoldsThem) {
  const DvdFixture& disc = DvdFixture::Get();
  // A relative device is taken from the caller's folder.
  ASSERT_EQ(symlink(disc.Device().c_str(), (m_caller / "disc").c_str()), 0);
  const auto r = Run({"probe", "disc"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(SplitLines(r.output), (Lines{"title\t1\t2\t3", "chapter\tAll\t1\t2\t3", "audio\t(Default)\ten\tde",
                                         disc.HasSubtitle() ? "subtitle\t(None)\tfr" : "subtitle\t(None)"}));
  EXPECT_FALSE(tl::test::FileExists(m_app / "_ertinfo.avi"));
}

TEST_F(DvdCli, RipOfOneChapterIntoARelativeFolder) {
  const auto r = Run({"rip", DvdFixture::Get().Device(), "--format", "26", "--out", "rips", "--title", "2", "--chapter",
                      "2", "--audio", "de", "--size", "(Default)", "--test", "--verbose"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Lines files = tl::test::ListDir(m_caller / "rips");
  ASSERT_EQ(files.size(), 1u);
  // The digits in the name vary, so only its shape is compared: "RIP", six characters and ".wav"
  // make 13.
  EXPECT_EQ(files[0].size(), std::string("RIP140509.wav").size());
  EXPECT_EQ(files[0].rfind("RIP", 0), 0u);
  // The tolerances below are narrow enough to expose a wrong selection: 0.5 to 1.5 seconds
  // excludes the whole 2-second title, and 627 to 693 Hz excludes the 440 Hz stream.
  const tl::test::ProbeInfo info = tl::test::Probe(m_caller / "rips" + "/" + files[0]);
  EXPECT_EQ(info.audioCodec, "pcm_s16le");
  EXPECT_NEAR(info.duration, 1.0, 0.5);  // chapter 2 of the 2-second title 2
  // The disc's "de" stream is a 660 Hz tone, its "en" one 440 Hz.
  EXPECT_NEAR(tl::test::ToneFrequency(m_caller / "rips" + "/" + files[0]), 660, 33);
  EXPECT_NE(r.output.find("DVD track seeking ...\n"), std::string::npos);
  EXPECT_EQ(r.output.find("success: format:"), std::string::npos);
  // The tools' text ends with the banner; the result and the summary follow.
  const std::string end = "\n====================\nDone !\n====================\n[1/1] DVD title 2 -> " +
                          m_caller / "rips" + "/" + files[0] + "\n1 converted, 0 failed\n";
  // Stops the test when the output is too short. Otherwise the unsigned subtraction below would
  // wrap round and substr would throw.
  ASSERT_GT(r.output.size(), end.size());
  EXPECT_EQ(r.output.substr(r.output.size() - end.size()), end);
}

// A disc image probes and rips as the disc; the probe prints its result
// alone, and MEncoder's text only with --verbose.
TEST_F(DvdCli, DiscImageProbesQuietlyUnlessVerboseAndRips) {
  const DvdFixture& disc = DvdFixture::Get();
  TL_REQUIRE_DVD_IMAGE(disc.Image());
  const Lines result = {"title\t1\t2\t3", "chapter\tAll\t1\t2\t3", "audio\t(Default)\ten\tde",
                        disc.HasSubtitle() ? "subtitle\t(None)\tfr" : "subtitle\t(None)"};
  const auto quiet = Run({"probe", disc.Image()});
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_EQ(SplitLines(quiet.output), result);
  EXPECT_EQ(Errors(), "");
  const auto verbose = Run({"probe", "--verbose", disc.Image()});
  EXPECT_EQ(verbose.exitCode, 0);
  EXPECT_EQ(SplitLines(verbose.output), result);
  EXPECT_NE(Errors().find("ID_DVD_TITLES=3"), std::string::npos);
  EXPECT_NE(Errors().find("Parsing DVD Info ... Done !"), std::string::npos);

  const auto rip = Run({"rip", disc.Image(), "--format", "6", "--out", "rips", "--title", "1", "--test"});
  ASSERT_EQ(rip.exitCode, 0) << rip.output << Errors();
  const Lines files = tl::test::ListDir(m_caller / "rips");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(SplitLines(rip.output),
            (Lines{"[1/1] disc.iso title 1 -> " + m_caller / "rips" + "/" + files[0], "1 converted, 0 failed"}));
  const tl::test::ProbeInfo info = tl::test::Probe(m_caller / "rips" + "/" + files[0]);
  ASSERT_TRUE(info.ok);
  EXPECT_EQ(info.videoCodec, "mpeg4");
  EXPECT_EQ(info.audioCodec, "aac");
  EXPECT_EQ(info.width, 320);
  EXPECT_NEAR(info.duration, 3.0, 0.6);  // the 3-second title 1

  // A direct format's line names the AVI it wrote.
  const auto direct = Run({"rip", disc.Image(), "--format", "2", "--out", "direct", "--title", "2", "--test"});
  ASSERT_EQ(direct.exitCode, 0) << direct.output << Errors();
  const Lines avi = tl::test::ListDir(m_caller / "direct");
  ASSERT_EQ(avi.size(), 1u);
  EXPECT_EQ(SplitLines(direct.output),
            (Lines{"[1/1] disc.iso title 2 -> " + m_caller / "direct" + "/" + avi[0], "1 converted, 0 failed"}));
}

// An image cut short (a download that stopped, a disc copied in part) still
// names its titles' lengths: a rip that holds only part of its title is not
// delivered, in a direct format or a converted one.
TEST_F(DvdCli, ARipOfACutImageFailsAndDeliversNothing) {
  const DvdFixture& disc = DvdFixture::Get();
  TL_REQUIRE_DVD_IMAGE(disc.Image());
  const std::string bytes = tl::test::ReadFile(disc.Image());
  const std::string cut = m_scratch / "cut.iso";
  tl::test::WriteFile(cut, bytes.substr(0, bytes.size() * 3 / 10));
  for (const char* format : {"0", "2"}) {
    SCOPED_TRACE(format);
    const auto rip = Run({"rip", cut, "--format", format, "--out", "cut", "--title", "3"});
    EXPECT_EQ(rip.exitCode, 1) << rip.output << Errors();
    EXPECT_NE(rip.output.find("written of the 20.0 s asked"), std::string::npos) << rip.output;
    EXPECT_EQ(tl::test::ListDir(m_caller / "cut"), Lines{});
  }
}

// Sleeps until a wall-clock second has just begun, so that programs started
// now read the same time of day.
void WaitForTheStartOfASecond() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  std::this_thread::sleep_until(time_point_cast<seconds>(now) + seconds(1) + milliseconds(20));
}

// Two rips started in one second into one folder, as two scripts do: each
// takes a name of its own and delivers its own title, and neither reads,
// replaces or removes what the other writes.
TEST_F(DvdCli, TwoRipsStartedInOneSecondDeliverTheirOwnTitles) {
  const DvdFixture& disc = DvdFixture::Get();
  auto rip = [&](const char* title) {
    return Run({"rip", disc.Device(), "--format", "0", "--out", "rips", "--title", title});
  };
  WaitForTheStartOfASecond();
  tl::test::CommandResult second;
  std::thread other([&] { second = rip("2"); });
  const tl::test::CommandResult first = rip("1");
  other.join();
  ASSERT_EQ(first.exitCode, 0) << first.output << Errors();
  ASSERT_EQ(second.exitCode, 0) << second.output << Errors();

  const std::string folder = m_caller / "rips" + "/";
  const Lines files = tl::test::ListDir(folder);
  ASSERT_EQ(files.size(), 2u) << ::testing::PrintToString(files);
  using Ripped = std::pair<const tl::test::CommandResult*, int>;  // a program's result and its title
  for (const auto& [result, title] : {Ripped{&first, 1}, Ripped{&second, 2}}) {
    const Lines lines = SplitLines(result->output);
    ASSERT_EQ(lines.size(), 2u) << result->output;
    const std::string head = "[1/1] DVD title " + std::to_string(title) + " -> " + folder;
    ASSERT_EQ(lines[0].rfind(head, 0), 0u) << lines[0];
    const std::string name = lines[0].substr(head.size());
    EXPECT_EQ(std::count(files.begin(), files.end(), name), 1) << name;
    // The NTSC disc's title 1 lasts 3 s, its title 2 2 s.
    EXPECT_NEAR(tl::test::DecodedLengths(folder + name).picture, disc.TitleSeconds(title), 0.6) << name;
  }
}

TEST_F(DvdCli, ExitCodesForBadArgumentsMissingDevicesAndFailedRuns) {
  const std::string disc = DvdFixture::Get().Device();
  tl::test::TempDir empty;
  struct Case {
    Lines args;
    int exitCode;
  };
  // 64 stands for a command line that is refused, 66 for a device path that does not exist, and 1
  // for a run that started and failed. The last case reaches the run because its folder exists but
  // holds no disc. A chapter without a title is refused too.
  const std::vector<Case> cases = {
      {{}, 64},
      {{"eject"}, 64},
      {{"probe"}, 64},
      {{"probe", "nowhere"}, 66},
      {{"probe", disc, "--bogus"}, 64},
      {{"rip", disc, "--out", "o"}, 64},
      {{"rip", disc, "--format", "29", "--out", "o"}, 64},
      {{"rip", disc, "--format", "0"}, 64},
      {{"rip", disc, "--format", "0", "--out", "o", "--chapter", "2"}, 64},
      {{"rip", disc, "--format", "0", "--out", "o", "--angle", "13"}, 64},
      {{"rip", disc, "--format", "0", "--out", "o", "--size", "big"}, 64},
      {{"rip", disc, "--format", "0", "--out", "o", "--bogus"}, 64},
      {{"rip", disc, "--format", "0", "--out"}, 64},
      {{"rip", "nowhere", "--format", "0", "--out", "o"}, 66},
      {{"rip", empty.path(), "--format", "2", "--out", "o", "--test"}, 1},
  };
  for (const Case& c : cases) {
    // The joined arguments label a failure, since the loop goes on to the remaining cases after
    // one.
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(Run(c.args).exitCode, c.exitCode) << line;
  }
}

// A probe that reads no title prints no list (the window's defaults would
// pass for a disc of one title) and says why: the source is no DVD-Video
// disc, MEncoder is missing, or its adapter is.
TEST_F(DvdCli, AProbeThatReadsNoTitlePrintsNoListAndSaysWhy) {
  const std::string disc = DvdFixture::Get().Device();
  tl::test::TempDir empty;
  const std::string garbage = m_scratch / "garbage.iso";
  tl::test::WriteFile(garbage, std::string(1 << 16, 'x'));
  const std::string notADisc = "MEncoder cannot open it as a DVD-Video disc: Can't open VMG info!";
  const struct {
    const char* what;
    std::string device;
    std::string why;
    Lines env;
  } cases[] = {
      {"a folder without VIDEO_TS", empty.path(), notADisc, {}},
      {"an image of no disc", garbage, notADisc, {}},
      {"no MEncoder on PATH",
       disc,
       "excodec.dll: mencoder not found on PATH (install the Debian package mencoder)",
       {"PATH=" + empty.path()}},
      {"no adapter", disc, "cannot start excodec.dll: program not found", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.why.rfind("cannot start", 0) == 0) std::remove((m_app / "excodec.dll").c_str());
    Lines argv = {"sh", "-c", "exec \"$0\" dvd probe \"$1\" 2>\"$TL_ERRORS\"", m_app / "tesselink-cli", c.device};
    Lines env = c.env;
    env.push_back("TL_ERRORS=" + m_errors);
    const auto r = tl::test::RunProgram(argv, m_caller.path(), env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(Errors(), "tesselink-cli dvd: no DVD-Video title was read from " + c.device + ": " + c.why +
                            " (--verbose shows MEncoder's text)\n");
  }
}

// --chapter C rips from chapter C to the title's end, as the window does;
// a chapter the title does not have fails the rip before anything is
// written (MEncoder would rip the whole title).
TEST_F(DvdCli, AChapterRipRunsToTheTitlesEndAndAChapterTheTitleLacksFails) {
  const DvdFixture& disc = DvdFixture::Get();
  // Title 3: 20 s, chapters from 0, 5, 10 and 15 s.
  const auto rip = Run({"rip", disc.Device(), "--format", "2", "--out", "from2", "--title", "3", "--chapter", "2"});
  ASSERT_EQ(rip.exitCode, 0) << rip.output << Errors();
  const Lines files = tl::test::ListDir(m_caller / "from2");
  ASSERT_EQ(files.size(), 1u);
  // From chapter 2 to the end, not chapter 2 alone (5 s) nor the title (20
  // s); the chapter's cell may begin a GOP early.
  EXPECT_NEAR(tl::test::DecodedLengths(m_caller / "from2" + "/" + files[0]).picture, 15.0, 1.0);

  for (const char* chapter : {"4", "99"}) {
    SCOPED_TRACE(chapter);
    const auto none =
        Run({"rip", disc.Device(), "--format", "2", "--out", "none", "--title", "1", "--chapter", chapter});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(SplitLines(none.output),
              (Lines{"[1/1] DVD title 1 failed: excodec.dll: title 1 has 3 chapters; there is no chapter " +
                         std::string(chapter),
                     "0 converted, 1 failed"}));
    EXPECT_EQ(tl::test::ListDir(m_caller / "none"), Lines{});
  }
}

// A direct format's rip is the file delivered: the line names it, never the
// folder it went to.
TEST_F(DvdCli, EveryDirectFormatsLineNamesTheAviItWrote) {
  for (const char* format : {"1", "2", "3", "5"}) {
    SCOPED_TRACE(format);
    const std::string folder = m_caller / "direct" + format;
    const auto rip = Run({"rip", DvdFixture::Get().Device(), "--format", format, "--out", folder, "--title", "2"});
    ASSERT_EQ(rip.exitCode, 0) << rip.output << Errors();
    const Lines files = tl::test::ListDir(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].substr(files[0].size() - 4), ".avi");
    EXPECT_EQ(SplitLines(rip.output),
              (Lines{"[1/1] DVD title 2 -> " + folder + "/" + files[0], "1 converted, 0 failed"}));
  }
}

}  // namespace
