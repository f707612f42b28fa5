// Our script host, run as the import runs it: it adds a file for a script of
// the exact generated form and refuses everything else, adding nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "itunes/ITunesScript.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::FileExists;
using tl::test::ReadFile;
using tl::test::RunProgram;
using tl::test::WriteFile;

class CscriptHostTest : public ::testing::Test {
 protected:
  std::string Host() const { return tl::test::BuiltAppDir() + "/cscript.exe"; }
  tl::test::CommandResult Run(const std::vector<std::string>& args, std::vector<std::string> env = {}) {
    std::vector<std::string> argv = {Host()};
    argv.insert(argv.end(), args.begin(), args.end());
    env.push_back("HOME=" + m_home.path());
    env.push_back("XDG_CONFIG_HOME=" + (m_home / "config"));
    return RunProgram(argv, m_work.path(), env);
  }
  tl::test::TempDir m_work, m_home;
};

TEST_F(CscriptHostTest, AddsTheFileOfAnExactScript) {
  WriteFile(m_work / "song.mp3", "tune");
  WriteFile(m_work / "iits.js", BuildITunesScript(m_work / "song.mp3"));
  const auto r = Run({"iits.js"}, {"TESSELINK_LIBRARY=" + (m_home / "lib")});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(ReadFile(m_home / "lib/song.mp3"), "tune");
  EXPECT_EQ(ReadFile(m_home / "lib/Tesselink.m3u"), "#EXTM3U\nsong.mp3\n");
}

TEST_F(CscriptHostTest, RefusesAnythingElse) {
  WriteFile(m_work / "song.mp3", "tune");
  const std::string good = BuildITunesScript(m_work / "song.mp3");
  WriteFile(m_work / "extra.js", good + "\nWScript.Echo(1);");
  WriteFile(m_work / "breakout.js", kITunesScriptHead + m_work.path() + "/song.mp3\"); WScript.Echo(\"" +
                                        kITunesScriptTail);
  WriteFile(m_work / "other.js", "WScript.Echo(\"hello\");");
  WriteFile(m_work / "big.js", good + std::string(100000, ' '));
  const std::vector<std::vector<std::string>> runs = {
      {}, {"extra.js"}, {"breakout.js"}, {"other.js"}, {"big.js"}, {"missing.js"}, {"extra.js", "other.js"}};
  for (const auto& args : runs) {
    SCOPED_TRACE(args.empty() ? "no script" : args[0]);
    const auto r = Run(args, {"TESSELINK_LIBRARY=" + (m_home / "lib")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("cscript.exe"), std::string::npos) << r.output;
    EXPECT_FALSE(FileExists(m_home / "lib"));
  }
}

TEST_F(CscriptHostTest, LibraryFolderFollowsTheMusicFolder) {
  WriteFile(m_work / "a.mp3", "tune");
  WriteFile(m_work / "iits.js", BuildITunesScript(m_work / "a.mp3"));
  // No music folder configured: ~/Music/Tesselink, made when missing.
  auto r = Run({"iits.js"}, {"TESSELINK_LIBRARY="});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(FileExists(m_home / "Music/Tesselink/a.mp3"));
  // A configured XDG music folder wins.
  std::filesystem::create_directories(m_home / "config");
  WriteFile(m_home / "config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n");
  r = Run({"iits.js"}, {"TESSELINK_LIBRARY="});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(FileExists(m_home / "Tunes/Tesselink/a.mp3"));
}

}  // namespace
