// Our script host, run as the import runs it: it adds a file for a script of
// the exact generated form and refuses everything else, adding nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>
#include <vector>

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
  WriteFile(m_work / "breakout.js",
            kITunesScriptHead + m_work.path() + "/song.mp3\"); WScript.Echo(\"" + kITunesScriptTail);
  WriteFile(m_work / "other.js", "WScript.Echo(\"hello\");");
  WriteFile(m_work / "big.js", good + std::string(100000, ' '));
  const std::vector<std::vector<std::string>> runs = {{},         {"extra.js"},   {"breakout.js"},         {"other.js"},
                                                      {"big.js"}, {"missing.js"}, {"extra.js", "other.js"}};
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

// Runs at the same time, all adding a file of the same name: each claims a
// name of its own, and no copy replaces or removes another.
TEST_F(CscriptHostTest, RunsAtOnceEachKeepTheirOwnCopy) {
  constexpr int kRuns = 8;
  const std::string library = m_home / "lib";
  std::vector<std::unique_ptr<tl::test::TempDir>> sources;
  std::vector<std::thread> runs;
  std::vector<int> codes(kRuns, -1);
  for (int i = 0; i < kRuns; ++i) {
    sources.push_back(std::make_unique<tl::test::TempDir>());
    const tl::test::TempDir& dir = *sources.back();
    WriteFile(dir / "song.mp3", "tune " + std::to_string(i));
    WriteFile(dir / "iits.js", BuildITunesScript(dir / "song.mp3"));
  }
  for (int i = 0; i < kRuns; ++i) {
    runs.emplace_back([&, i] {
      codes[i] = RunProgram({Host(), "iits.js"}, sources[i]->path(), {"TESSELINK_LIBRARY=" + library}).exitCode;
    });
  }
  for (auto& run : runs) run.join();
  for (int i = 0; i < kRuns; ++i) EXPECT_EQ(codes[i], 0) << i;

  std::set<std::string> contents;
  for (const std::string& name : tl::test::ListDir(library))
    if (name != "Tesselink.m3u") contents.insert(ReadFile(library + "/" + name));
  EXPECT_EQ(contents.size(), static_cast<size_t>(kRuns)) << "a copy was replaced or lost";
  const std::string playlist = ReadFile(library + "/Tesselink.m3u");
  EXPECT_EQ(playlist.rfind("#EXTM3U\n", 0), 0u);
  EXPECT_EQ(std::count(playlist.begin(), playlist.end(), '\n'), kRuns + 1) << playlist;
}

// A run stopped between creating the playlist and writing its header leaves
// it empty; the next run gives it its header before its own entry.
TEST_F(CscriptHostTest, AnEmptyPlaylistGetsItsHeaderFirst) {
  const std::string library = m_home / "lib";
  std::filesystem::create_directories(library);
  WriteFile(library + "/Tesselink.m3u", "");
  WriteFile(m_work / "song.mp3", "tune");
  WriteFile(m_work / "iits.js", BuildITunesScript(m_work / "song.mp3"));
  const auto r = Run({"iits.js"}, {"TESSELINK_LIBRARY=" + library});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(ReadFile(library + "/Tesselink.m3u"), "#EXTM3U\nsong.mp3\n");
}

// A copy that fails half-way removes only the name this run created; the
// file that already had the name stays as it was.
TEST_F(CscriptHostTest, AFailedCopyRemovesOnlyItsOwnFile) {
  const std::string library = m_home / "lib";
  std::filesystem::create_directories(library);
  WriteFile(library + "/song.mp3", "another run's copy");
  WriteFile(m_work / "song.mp3", std::string(200000, 'x'));
  WriteFile(m_work / "iits.js", BuildITunesScript(m_work / "song.mp3"));
  // A file size limit makes the copy's writes fail (EFBIG, with SIGXFSZ ignored).
  const auto r = RunProgram({"sh", "-c", "trap '' XFSZ; ulimit -f 16; exec \"$0\" iits.js", Host()}, m_work.path(),
                            {"TESSELINK_LIBRARY=" + library, "HOME=" + m_home.path()});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("cannot copy"), std::string::npos) << r.output;
  EXPECT_EQ(tl::test::ListDir(library), std::vector<std::string>{"song.mp3"});
  EXPECT_EQ(ReadFile(library + "/song.mp3"), "another run's copy");
}

}  // namespace
