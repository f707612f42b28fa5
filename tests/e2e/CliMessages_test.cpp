// What tesselink-cli says, with the real tools: why a file failed, how a
// sound-only QuickTime file converts, and its help, version and option forms.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

#include "tests/support/BackgroundRun.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using tl::test::FileExists;
using tl::test::MakeSample;
using tl::test::Probe;
using tl::test::RunProgram;

constexpr const char* kNano = "10";  // iPod Nano (MP3)
constexpr const char* kIpad = "9";   // iPad Video (MP4), x264

// Bytes that no tool reads as media.
void WriteJunk(const std::string& path) {
  std::mt19937 random(27);
  std::string bytes(100000, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  tl::test::WriteFile(path, bytes);
}

class CliMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override { tl::test::PopulateAppDir(m_app.path(), /*copy=*/true); }
  std::vector<std::string> Env() const { return {"XDG_CACHE_HOME=" + m_cache.path(), "HOME=" + m_cache.path()}; }
  tl::test::CommandResult Cli(std::vector<std::string> args) {
    args.insert(args.begin(), m_app / "tesselink-cli");
    return RunProgram(args, m_work.path(), Env());
  }
  // Standard output alone, standard error dropped.
  tl::test::CommandResult CliStdout(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"sh", "-c", "exec \"$0\" \"$@\" 2>/dev/null", m_app / "tesselink-cli"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, m_work.path(), Env());
  }
  tl::test::TempDir m_app, m_work, m_cache;
};

// The tool's error line, not its sign-off; the rename's own error with its
// path, not "wrote no output file".
TEST_F(CliMessagesTest, AFailedFileSaysWhy) {
  WriteJunk(m_work / "junk.mov");
  MakeSample(m_work / "tone.wav", 1, "160x120", true, {"-vn"});
  // A folder holds the output's name: the rename onto it fails.
  fs::create_directories(m_work / "out/th_tone.mp3/kept");
  const auto r = Cli({"convert", "--format", kNano, "--out", "out", "--jobs", "1", "junk.mov", "tone.wav"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("[1/2] junk.mov failed: Cannot open demuxer.\n"), std::string::npos) << r.output;
  const std::regex rename(
      R"(\[2/2\] tone\.wav failed: cannot rename \S+/out/\.th_tone\.tesselink-part-\d+-\d+\.mp3 to )" + m_work.path() +
      R"(/out/th_tone\.mp3: Is a directory\n)");
  EXPECT_TRUE(std::regex_search(r.output, rename)) << r.output;
  EXPECT_EQ(r.output.find("Exiting..."), std::string::npos) << r.output;
  EXPECT_TRUE(FileExists(m_work / "out/th_tone.mp3/kept"));
  EXPECT_EQ(tl::test::ListDir(m_work / "out"), std::vector<std::string>{"th_tone.mp3"}) << "no temporary is left";
}

// FFmpeg killed from outside: the line names it and the signal, not the
// progress line it printed last.
TEST_F(CliMessagesTest, AKilledToolSaysWhichSignal) {
  MakeSample(m_work / "long.avi", 200, "160x120");
  tl::test::BackgroundRun cli({m_app / "tesselink-cli", "convert", "--format", kIpad, "--out", "out", "long.avi"},
                              m_work.path(), Env(), m_work / "cli.log");
  std::vector<pid_t> ffmpeg;
  ASSERT_TRUE(tl::test::WaitUntil([&] {
    ffmpeg = tl::test::DescendantsRunning(cli.Pid(), "ffmpeg -i ");
    return !ffmpeg.empty();
  }));
  ASSERT_EQ(kill(ffmpeg.front(), SIGKILL), 0);
  EXPECT_EQ(cli.Wait(), 1);
  EXPECT_NE(cli.Output().find("[1/1] long.avi failed: codec.dll: ffmpeg was killed by signal 9 (SIGKILL)\n"),
            std::string::npos)
      << cli.Output();
  EXPECT_FALSE(FileExists(m_work / "out/th_long.mp4"));
}

// A QuickTime file without picture converts as a sound file of another kind
// does: to every sound format, and to a video format as sound alone.
TEST_F(CliMessagesTest, ASoundOnlyMovConvertsAsOtherSoundFilesDo) {
  MakeSample(m_work / "tune.mov", 2, "160x120", true, {"-vn", "-c:a", "pcm_s16le"});
  MakeSample(m_work / "song.m4a", 2, "160x120", true, {"-vn"});
  for (const char* format : {"10", "11", "12", "21", "22", "23", "25", "26", "27", "0", "13"}) {
    SCOPED_TRACE(std::string("format ") + format);
    const std::string out = m_work / (std::string("out") + format);
    const auto r = Cli({"convert", "--format", format, "--out", out, "tune.mov", "song.m4a"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> names = tl::test::ListDir(out);
    ASSERT_EQ(names.size(), 2u) << r.output;
    std::sort(names.begin(), names.end());
    const tl::test::ProbeInfo song = Probe(out + "/" + names[0]);
    const tl::test::ProbeInfo tune = Probe(out + "/" + names[1]);
    ASSERT_TRUE(tune.ok) << names[1];
    EXPECT_EQ(names[1].rfind("th_tune.", 0), 0u);
    EXPECT_EQ(tune.videoCodec, "");
    EXPECT_EQ(tune.audioCodec, song.audioCodec);
    EXPECT_EQ(tune.formatName, song.formatName);
    EXPECT_NEAR(tune.duration, 2.0, 0.3);
  }
  EXPECT_FALSE(FileExists(m_work / "tune.mov.avi")) << "no pre-pass ran";
}

std::string ProjectVersion() {
  std::ifstream in(std::string(TESSELINK_SOURCE_DIR) + "/CMakeLists.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::smatch match;
  EXPECT_TRUE(std::regex_search(text, match, std::regex(R"(project\(Tesselink VERSION ([0-9.]+))")));
  return match[1];
}

TEST_F(CliMessagesTest, HelpAndVersionGoToStandardOutputAndSucceed) {
  const auto general = CliStdout({"--help"});
  EXPECT_EQ(general.exitCode, 0);
  for (const char* named : {"--resume", "--verify", " [--] FILE...", "--version", "order of their paths sorted"})
    EXPECT_NE(general.output.find(named), std::string::npos) << named;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"dvd", "--help"},
                                               {"dvd", "rip", "--help"},
                                               {"dvd", "probe", "-h"},
                                               {"dvd", "rip", "/dev/sr0", "--format", "3", "--help"}}) {
    SCOPED_TRACE(args.back());
    const auto shown = CliStdout(args);
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.output.rfind("Usage: tesselink-cli dvd formats\n", 0), 0u) << shown.output;
  }
  const auto version = CliStdout({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "tesselink-cli " + ProjectVersion() + "\n");
}

// "--option=value" reads as "--option value", for every option that takes
// one; a flag takes none.
TEST_F(CliMessagesTest, AnOptionsValueMayFollowAnEqualsSign) {
  MakeSample(m_work / "tone.wav", 3, "160x120", true, {"-vn"});
  const auto r = Cli({"convert", "--format=" + std::string(kNano), "--out=out", "--clip=1", "1", "--jobs=1",
                      "--verify=quick", "tone.wav"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NEAR(Probe(m_work / "out/th_tone.mp3").duration, 1.0, 0.2);
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  for (const Case& c : {Case{{"convert", "--format=28", "--out=o", "tone.wav"}, 64},
                        Case{{"convert", "--format=10", "--out=o", "--verbose=yes", "tone.wav"}, 64},
                        Case{{"convert", "--format=10", "--out=o", "--", "--format=1"}, 66},
                        Case{{"dvd", "rip", "missing.iso", "--format=3", "--out=o", "--title=1", "--size=320:240"}, 66},
                        Case{{"dvd", "rip", "missing.iso", "--format=29", "--out=o"}, 64}}) {
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(Cli(c.args).exitCode, c.code);
  }
  EXPECT_FALSE(FileExists(m_work / "o"));
}

}  // namespace
