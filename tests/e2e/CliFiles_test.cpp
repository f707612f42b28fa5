// tesselink-cli convert with the real tools on the files and folders a new
// user gives it: inputs that are not regular files, names as long as a file
// name can be, a MOV beside a file of its pre-pass's old name, an output
// folder that cannot be used, and library and home folders named relative
// to where the user stands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using tl::test::FileExists;
using tl::test::ListDir;
using tl::test::MakeSample;
using tl::test::Probe;
using tl::test::ReadFile;
using tl::test::WriteFile;

class CliFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { tl::test::PopulateAppDir(m_app.path(), /*copy=*/true); }
  // Run in m_work; a run that hangs is ended after two minutes (exit 124).
  tl::test::CommandResult Cli(std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), {"timeout", "120", m_app / "tesselink-cli"});
    env.push_back("XDG_RUNTIME_DIR=" + m_runtime.path());
    env.push_back("XDG_CACHE_HOME=" + m_cache.path());
    return tl::test::RunProgram(args, m_work.path(), env);
  }
  void ExpectNoWorkFolderLeft() { EXPECT_TRUE(ListDir(m_cache / "tesselink").empty()); }

  tl::test::TempDir m_app, m_work, m_runtime, m_cache;
};

// A pipe, a link to a device and a folder among the inputs: each fails at
// once with a word, no tool reads it (it would read for ever), and the
// batch goes on.
TEST_F(CliFilesTest, InputsThatAreNotRegularFilesAreRefusedAndTheBatchGoesOn) {
  MakeSample(m_work / "good.avi", 1, "160x120");
  ASSERT_EQ(mkfifo((m_work / "pipe.avi").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", m_work / "zero.mov");
  fs::create_directory(m_work / "folder.avi");
  const auto r = Cli(
      {"convert", "--format", "23", "--jobs", "2", "--out", "out", "pipe.avi", "zero.mov", "folder.avi", "good.avi"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  for (const std::string line :
       {"folder.avi failed: " + m_work / "folder.avi" + " is a folder, not a regular file\n",
        "pipe.avi failed: " + m_work / "pipe.avi" + " is a named pipe (FIFO), not a regular file\n",
        "zero.mov failed: " + m_work / "zero.mov" + " is a character device, not a regular file\n",
        "good.avi -> " + m_work / "out/th_good.mp3\n", std::string("1 converted, 3 failed\n")})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << r.output;
  EXPECT_EQ(ListDir(m_work / "out"), std::vector<std::string>{"th_good.mp3"});
  ExpectNoWorkFolderLeft();
}

// Names whose outputs fill a file name, in one and in several bytes a
// character, convert and go to the library (each step writes under a
// longer temporary name first); an output name longer than a file name can
// be fails with a word, before any tool runs.
TEST_F(CliFilesTest, NamesAsLongAsAFileNameCanBeConvert) {
  const std::string ascii(240, 'a');  // th_ + 240 + .mp3: 247 bytes
  std::string accented;
  while (accented.size() < 240) accented += "\xC3\xA9";  // é
  const std::string tooLong(250, 'c');                   // 257 bytes
  for (const std::string& base : {ascii, accented, tooLong}) MakeSample(m_work / (base + ".avi"), 1, "160x120");
  const auto r = Cli(
      {"convert", "--format", "23", "--library", "--out", "out", ascii + ".avi", accented + ".avi", tooLong + ".avi"},
      {"TESSELINK_LIBRARY=" + (m_work / "library")});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find(tooLong + ".avi failed: the name th_" + tooLong +
                          ".mp3 is 257 bytes long; a file name holds at most 255\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("2 converted, 1 failed"), std::string::npos) << r.output;
  for (const std::string& base : {ascii, accented}) {
    const std::string name = "th_" + base + ".mp3";
    EXPECT_EQ(Probe(m_work / ("out/" + name)).audioCodec, "mp3") << r.output;
    EXPECT_EQ(ReadFile(m_work / ("library/" + name)), ReadFile(m_work / ("out/" + name)));
  }
  EXPECT_EQ(ListDir(m_work / "out").size(), 2u);
  EXPECT_EQ(ListDir(m_work / "library").size(), 3u);  // and the playlist
  ExpectNoWorkFolderLeft();
}

// The pre-pass's AVI goes to the working folder: a file of the user's named
// as the pre-pass once named its file stays as it was, and none appears
// beside a MOV without one.
TEST_F(CliFilesTest, TheMovPrePassLeavesTheSourceFolderAlone) {
  fs::create_directory(m_work / "src");
  MakeSample(m_work / "src/mine.mov", 1, "160x120");
  MakeSample(m_work / "src/other.mov", 1, "160x120");
  WriteFile(m_work / "src/mine.mov.avi", "the user's own");
  const auto r = Cli({"convert", "--format", "0", "--out", "out", "src/mine.mov", "src/other.mov"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(ReadFile(m_work / "src/mine.mov.avi"), "the user's own");
  EXPECT_EQ(ListDir(m_work / "src"), (std::vector<std::string>{"mine.mov", "mine.mov.avi", "other.mov"}));
  for (const char* name : {"out/th_mine.wmv", "out/th_other.wmv"})
    EXPECT_NEAR(Probe(m_work / name).duration, 1.0, 0.25) << name;
  ExpectNoWorkFolderLeft();
}

// An output folder that is a file, or cannot be made: one word on standard
// error and exit 73 before any file begins.
TEST_F(CliFilesTest, AnOutputFolderThatCannotBeUsedFailsTheRunOnce) {
  MakeSample(m_work / "a.avi", 1, "160x120");
  MakeSample(m_work / "b.avi", 1, "160x120");
  WriteFile(m_work / "taken", "a file");
  const std::pair<std::string, std::string> cases[] = {
      {m_work / "taken", "it is not a folder"},
      {m_work / "taken/out", "Not a directory"},
      {"/proc/tesselink-out", "No such file or directory"},
  };
  for (const auto& [out, why] : cases) {
    SCOPED_TRACE(out);
    const auto r = Cli({"convert", "--format", "23", "--out", out, "a.avi", "b.avi"});
    EXPECT_EQ(r.exitCode, 73) << r.output;
    EXPECT_EQ(r.output, "tesselink-cli convert: cannot use the output folder " + out + ": " + why + "\n");
  }
  EXPECT_EQ(ReadFile(m_work / "taken"), "a file");
  ExpectNoWorkFolderLeft();
}

// TESSELINK_LIBRARY and HOME named relative to the caller's folder lead
// there, not into the run's working folder (which goes at the end).
TEST_F(CliFilesTest, RelativeLibraryAndHomeFoldersAreTheCallersOwn) {
  MakeSample(m_work / "a.avi", 1, "160x120");
  struct Case {
    std::vector<std::string> env;
    std::string library;
  };
  const Case cases[] = {
      {{"TESSELINK_LIBRARY=mylib"}, "mylib"},
      // No music folder set: the home's Music folder.
      {{"TESSELINK_LIBRARY=", "HOME=home", "XDG_CONFIG_HOME=" + (m_work / "home/.config"), "XDG_MUSIC_DIR="},
       "home/Music/Tesselink"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    fs::remove_all(m_work / "out");
    const auto r = Cli({"convert", "--format", "23", "--library", "--out", "out", "a.avi"}, c.env);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadFile(m_work / (c.library + "/Tesselink.m3u")), "#EXTM3U\nth_a.mp3\n") << r.output;
    EXPECT_TRUE(FileExists(m_work / (c.library + "/th_a.mp3")));
  }
  ExpectNoWorkFolderLeft();
}

}  // namespace
