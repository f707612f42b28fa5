// tesselink-cli convert with the real tools, run from a copy of the
// application folder (its own folder is its application folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/E2eHome.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using tl::test::FileExists;
using tl::test::MakeSample;
using tl::test::Probe;
using tl::test::ReadFile;
using tl::test::RunProgram;
using tl::test::WriteFile;

// Counts overlapping matches too, since each search restarts one character after the last hit:
// "aa" is found twice in "aaa". The text to find must not be empty, or every position would count.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

class ConvertCliTest : public tl::test::E2eTest {
 protected:
  void SetUp() override {
    tl::test::PopulateAppDir(m_app.path(), /*copy=*/true);
    fs::create_directories(m_work / "src");
  }
  tl::test::CommandResult Cli(std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), m_app / "tesselink-cli");
    return RunProgram(args, m_work.path(), env);
  }
  // Working files go to the run's own folder under $XDG_CACHE_HOME, which
  // goes at the end; none reach the application folder.
  void ExpectNoWorkingFiles() {
    for (const char* name : {"_tmp982203.wav", "iits.js", "video/_v4.mp3", "video/_v4.wmv", "video/_v4.mp4"})
      EXPECT_FALSE(FileExists(m_app / name)) << name;
    EXPECT_EQ(m_home.WorkFilesLeft(), std::vector<std::string>{});
  }
  tl::test::TempDir m_app, m_work;
};

TEST_F(ConvertCliTest, MixedBatchWithClipIntoANewFolder) {
  const std::string src = m_work / "src";
  MakeSample(src + "/a.avi", 2, "160x120");
  MakeSample(src + "/a.mov", 2, "160x120");
  MakeSample(src + "/f.flv", 2, "160x120", true, {"-c:v", "flv1", "-c:a", "libmp3lame", "-ar", "44100"});
  MakeSample(src + "/song.aac", 2, "160x120", true, {"-vn"});
  MakeSample(src + "/name with spaces $$PART$$.avi", 2, "160x120");

  // Relative names resolve against the caller's folder.
  const auto r = Cli({"convert", "--verbose", "--format", "0", "--out", "out/new", "--clip", "0", "1", "src/f.flv",
                      "src/a.mov", "src/song.aac", "src/name with spaces $$PART$$.avi", "src/a.avi"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(m_work / "out/new/ does not exist.\nTesselink will create this folder."), std::string::npos);
  EXPECT_NE(r.output.find("Processing MOV ...\nThis may take several minutes."), std::string::npos);
  EXPECT_EQ(Count(r.output, "Done !"), 5u);

  struct Expected {
    const char* name;
    bool video;
  };
  // a.avi and a.mov share a base name: the later file gets "(2)".
  for (const Expected& e : {Expected{"th_a.wmv", true}, Expected{"th_a (2).wmv", true}, Expected{"th_f.wmv", true},
                            Expected{"th_song.wmv", false}, Expected{"th_name with spaces $$PART$$.wmv", true}}) {
    SCOPED_TRACE(e.name);
    const tl::test::ProbeInfo info = Probe(m_work / (std::string("out/new/") + e.name));
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.formatName, "asf");
    EXPECT_EQ(info.videoCodec, e.video ? "wmv2" : "");
    EXPECT_EQ(info.audioCodec, "wmav2");
    EXPECT_NEAR(info.duration, 1.0, 0.25);
  }
  EXPECT_EQ(tl::test::ListDir(m_work / "out/new").size(), 5u);
  EXPECT_FALSE(FileExists(src + "/a.mov.avi"));  // the pre-pass writes in the run's working folder
  ExpectNoWorkingFiles();
}

TEST_F(ConvertCliTest, ArgumentErrorsStopBeforeAnythingRuns) {
  // The file has to exist, so that a case expecting 64 can't fail for a missing input instead.
  WriteFile(m_work / "x.avi", "x");
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // 64 and 66 are the sysexits codes for wrong usage and missing input. Format 28 is one past the
  // end, as the list has 28 entries starting at 0, and a format's name is not taken for its
  // number. In the last case one good input does not save the batch.
  const std::vector<Case> cases = {
      {{"convert", "--format", "28", "--out", "o", "x.avi"}, 64},
      {{"convert", "--format", "wmv", "--out", "o", "x.avi"}, 64},
      {{"convert", "--out", "o", "x.avi", "--format"}, 64},
      {{"convert", "--format", "0", "x.avi"}, 64},
      {{"convert", "--format", "0", "--out", "o"}, 64},
      {{"convert", "--format", "0", "--out", "o", "--clip", "1", "x.avi"}, 64},
      {{"convert", "--format", "0", "--out", "o", "--clip", "1", "-y", "x.avi"}, 64},
      {{"convert", "--format", "0", "--out", "o", "--fast", "x.avi"}, 64},
      {{"convert", "--format", "0", "--out", "o", "x.avi", "missing.avi"}, 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const auto r = Cli(c.args);
    EXPECT_EQ(r.exitCode, c.code) << r.output;
    EXPECT_NE(r.output.find(c.code == 64 ? "usage:" : "no such file"), std::string::npos) << r.output;
  }
  // Checked once after all the cases: even the one with a missing input must fail before the
  // output folder is made.
  EXPECT_FALSE(FileExists(m_work / "o"));
  ExpectNoWorkingFiles();
}

TEST_F(ConvertCliTest, FormatsAndHelp) {
  const auto formats = Cli({"formats"});
  EXPECT_EQ(formats.exitCode, 0);
  EXPECT_EQ(Count(formats.output, "\n"), 28u);
  // rfind with position 0 tries only the start of the text, so this asks whether the output begins
  // with that line.
  EXPECT_EQ(formats.output.rfind("0\twmv\tWindows Media Video (WMV)\n", 0), 0u);
  EXPECT_NE(formats.output.find("\n23\tmp3\tMP3 (Best Quality)\n"), std::string::npos);
  const auto help = Cli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("convert --format N --out FOLDER [--clip START DURATION] [--library]"), std::string::npos);
}

// Only the commands that run tools make a working folder: a list, a help
// text or an unknown command leaves the user's cache folder as it was,
// without even a "tesselink" folder in it. A convert, the one command here
// that works, shows the check sees a folder being made.
TEST_F(ConvertCliTest, OnlyWorkingCommandsTouchTheCache) {
  MakeSample(m_work / "src/a.avi", 1, "160x120");
  struct Case {
    std::vector<std::string> args;
    int code;
    bool works;
  };
  const std::vector<Case> cases = {
      {{"formats"}, 0, false},
      {{"formats", "--help"}, 0, false},
      {{"--help"}, 0, false},
      {{"--version"}, 0, false},
      {{"convert", "--help"}, 0, false},
      {{"dvd", "formats"}, 0, false},
      {{"dvd", "drives"}, 0, false},
      {{"dvd", "--help"}, 0, false},
      {{"dvd", "rip", "--help"}, 0, false},
      {{"dvd", "probe", "--help"}, 0, false},
      {{"dvd", "eject"}, 64, false},
      {{"transcode"}, 64, false},
      {{"convert", "--format", "23", "--out", "out", "src/a.avi"}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const auto r = Cli(c.args);
    EXPECT_EQ(r.exitCode, c.code) << r.output;
    const std::vector<std::string> made = c.works ? std::vector<std::string>{"tesselink"} : std::vector<std::string>{};
    EXPECT_EQ(tl::test::ListDir(m_home.Cache()), made);
    EXPECT_EQ(m_home.WorkFilesLeft(), std::vector<std::string>{});
  }
}

// Lines that cannot be written (a full disk, a descriptor the caller
// closed) are not a success: exit 74 and a word on standard error. The
// work itself is done, and a closed standard output never lends its number
// to a file the run opens.
TEST_F(ConvertCliTest, LostStandardOutputGivesSeventyFour) {
  MakeSample(m_work / "src/a.avi", 1, "160x120");
  const std::string cli = m_app / "tesselink-cli";
  const std::pair<std::string, std::string> cases[] = {
      {"formats", " (it is closed)"},
      {"convert --jobs 2 --format 23 --out closed src/a.avi", " (it is closed)"},
  };
  for (const auto& [args, how] : cases) {
    for (const char* redirect : {">/dev/full", ">&-"}) {
      SCOPED_TRACE(args + " " + redirect);
      const auto r = RunProgram({"sh", "-c", "exec \"$0\" " + args + " " + redirect, cli}, m_work.path());
      EXPECT_EQ(r.exitCode, 74) << r.output;
      const std::string why = std::string(redirect) == ">&-" ? how : "";
      EXPECT_NE(r.output.find("tesselink-cli: standard output could not be written" + why + "\n"), std::string::npos)
          << r.output;
    }
  }
  EXPECT_EQ(Probe(m_work / "closed/th_a.mp3").audioCodec, "mp3");
  // Nothing printed, nothing lost: a usage error keeps its code.
  const auto usage = RunProgram({"sh", "-c", "exec \"$0\" convert >&-", cli}, m_work.path());
  EXPECT_EQ(usage.exitCode, 64) << usage.output;
}

TEST_F(ConvertCliTest, FailedRunGivesOneAndTheBatchGoesOn) {
  // The bad file is listed first, so the good file's output shows that the batch went on after a
  // failure.
  WriteFile(m_work / "src/bad.avi", "this is not media");
  MakeSample(m_work / "src/good.avi", 1, "160x120");
  const auto r = Cli({"convert", "--verbose", "--format", "23", "--out", "out", "src/bad.avi", "src/good.avi"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("====================\nFailed !\n====================\n"), std::string::npos);
  EXPECT_EQ(Probe(m_work / "out/th_good.mp3").audioCodec, "mp3");
}

TEST_F(ConvertCliTest, LibraryAddsTheOutputAndItsPlaylistLine) {
  MakeSample(m_work / "src/tune.avi", 1, "160x120");
  const auto r = Cli({"convert", "--verbose", "--format", "23", "--out", "out", "--library", "src/tune.avi"},
                     {"TESSELINK_LIBRARY=" + (m_work / "library")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Importing to iTunes ..."), std::string::npos);
  EXPECT_EQ(ReadFile(m_work / "library/th_tune.mp3"), ReadFile(m_work / "out/th_tune.mp3"));
  // The whole playlist is compared: the header, then the bare file name without a folder.
  EXPECT_EQ(ReadFile(m_work / "library/Tesselink.m3u"), "#EXTM3U\nth_tune.mp3\n");
  ExpectNoWorkingFiles();
}

// A clip that cannot give anything fails before any tool runs: no output,
// no tool's text, exit 1, and the reason on the file's line.
TEST_F(ConvertCliTest, AClipPastTheEndOrOfNoLengthFailsBeforeAnyTool) {
  MakeSample(m_work / "src/long.avi", 20, "160x120");
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--format", "0", "--clip", "100", "5"},
       "long.avi failed: th_long.wmv: the clip starts at 100.0 s, past the end of long.avi (20.0 s)"},
      {{"--format", "23", "--clip", "100", "5"},
       "long.avi failed: th_long.mp3: the clip starts at 100.0 s, past the end of long.avi (20.0 s)"},
      {{"--format", "0", "--clip", "0", "0"}, "long.avi failed: th_long.wmv: the clip has no length"},
  };
  for (const auto& [args, line] : cases) {
    std::vector<std::string> words{"convert", "--verbose", "--out", "out"};
    words.insert(words.end(), args.begin(), args.end());
    words.push_back("src/long.avi");
    const auto r = Cli(words);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("0 converted, 1 failed"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Input #0"), std::string::npos) << "a tool ran:\n" << r.output;
    EXPECT_TRUE(tl::test::ListDir(m_work / "out").empty());
  }
  // A clip that runs past the end is cut to it, and delivered.
  const auto cut = Cli({"convert", "--format", "23", "--out", "out", "--clip", "17", "10", "src/long.avi"});
  ASSERT_EQ(cut.exitCode, 0) << cut.output;
  EXPECT_NEAR(Probe(m_work / "out/th_long.mp3").duration, 3.0, 0.3);
  ExpectNoWorkingFiles();
}

// codec.dll replaced by a tool that exits 0 having written what it is
// given: half a file, a file without sound, or a file spoiled inside. What
// it wrote never takes the final name, and --resume does not trust it.
class ToolThatLiesTest : public ConvertCliTest {
 protected:
  void SetUp() override {
    ConvertCliTest::SetUp();
    MakeSample(m_work / "src/a.avi", 6, "160x120");
  }
  // The tool copies file onto its last argument (the temporary) and ends.
  void CodecWrites(const std::string& file) { tl::test::InstallFakeTool(m_app / "codec.dll", {{"output-copy", file}}); }
  std::string Wmv(const std::string& name, std::vector<std::string> extra = {}) {
    const std::string path = m_work / name;
    extra.insert(extra.begin(), {"-c:v", "wmv2", "-c:a", "wmav2"});
    MakeSample(path, 6, "160x120", true, extra);
    return path;
  }
  tl::test::CommandResult Convert(std::vector<std::string> more = {}) {
    std::vector<std::string> words{"convert", "--format", "0", "--out", "out"};
    words.insert(words.end(), more.begin(), more.end());
    words.push_back("src/a.avi");
    return Cli(words);
  }
};

TEST_F(ToolThatLiesTest, WhatDoesNotHoldTheSourceIsNotDelivered) {
  const std::string whole = Wmv("whole.wmv");
  const std::string bytes = ReadFile(whole);
  WriteFile(m_work / "half.wmv", bytes.substr(0, bytes.size() / 2));
  const std::string silent = Wmv("silent.wmv", {"-an"});
  const std::pair<std::string, std::string> cases[] = {
      {m_work / "half.wmv", "written of the 6.0 s asked"},
      {silent, "th_a.wmv: no sound written, though its source has sound"},
  };
  for (const auto& [file, why] : cases) {
    CodecWrites(file);
    const auto r = Convert();
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("a.avi failed: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(why), std::string::npos) << r.output;
    EXPECT_TRUE(tl::test::ListDir(m_work / "out").empty());
  }
  CodecWrites(whole);
  EXPECT_EQ(Convert().exitCode, 0);
  EXPECT_EQ(ReadFile(m_work / "out/th_a.wmv"), bytes);
}

TEST_F(ToolThatLiesTest, ResumeConvertsAgainWhatAnEarlierRunLeftShort) {
  const std::string whole = Wmv("whole.wmv");
  const std::string bytes = ReadFile(whole);
  fs::create_directories(m_work / "out");
  WriteFile(m_work / "out/th_a.wmv", bytes.substr(0, bytes.size() / 3));
  CodecWrites(whole);
  const auto again = Convert({"--resume"});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(again.output.find("already done"), std::string::npos) << again.output;
  EXPECT_EQ(ReadFile(m_work / "out/th_a.wmv"), bytes);
  // Whole now: the next --resume leaves it.
  CodecWrites(m_work / "missing.wmv");
  const auto done = Convert({"--resume"});
  EXPECT_EQ(done.exitCode, 0) << done.output;
  EXPECT_NE(done.output.find("(already done)"), std::string::npos) << done.output;
}

// Bytes spoiled inside the pictures keep the length and the streams: only
// decoding finds them.
TEST_F(ToolThatLiesTest, DecodingFindsWhatTheQuickLookCannot) {
  std::string bytes = ReadFile(Wmv("whole.wmv"));
  for (std::size_t at = bytes.size() / 3; at < bytes.size() / 3 + 3000; at += 5) bytes[at] = '\x55';
  WriteFile(m_work / "spoiled.wmv", bytes);
  CodecWrites(m_work / "spoiled.wmv");
  const auto decode = Convert({"--verify", "decode"});
  EXPECT_EQ(decode.exitCode, 1) << decode.output;
  EXPECT_NE(decode.output.find("decode error"), std::string::npos) << decode.output;
  EXPECT_TRUE(tl::test::ListDir(m_work / "out").empty());
  const auto quick = Convert({"--verify", "quick"});
  EXPECT_EQ(quick.exitCode, 0) << quick.output;
  EXPECT_EQ(Convert({"--verify", "fast"}).exitCode, 64);
}

}  // namespace
