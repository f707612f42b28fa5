// Outputs are written under a temporary name and take their final name only
// whole: what a stop, a failure or a killed run does to the final names.
#include "platform/OutputLedger.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

tl::RunOutcome Ended(tl::RunOutcome::Kind kind) {
  tl::RunOutcome outcome;
  outcome.kind = kind;
  return outcome;
}

TEST(OutputLedger, TheTemporaryKeepsFolderAndExtensionAndIsRecognised) {
  const std::string part = tl::PartFilePath("/out/th_clip.wmv");
  const std::string name = part.substr(5);
  EXPECT_EQ(part.substr(0, 5), "/out/");
  EXPECT_EQ(name.rfind(".th_clip.tesselink-part-" + std::to_string(getpid()) + "-", 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".wmv");
  EXPECT_NE(tl::PartFilePath("/out/th_clip.wmv"), part);
  long pid = 0;
  EXPECT_TRUE(tl::IsPartFileOf(name, "/out/th_clip.wmv", &pid));
  EXPECT_EQ(pid, getpid());
  EXPECT_FALSE(tl::IsPartFileOf(name, "/out/th_clip.avi", nullptr));
  EXPECT_FALSE(tl::IsPartFileOf(name, "/out/th_cli.wmv", nullptr));
  EXPECT_FALSE(tl::IsPartFileOf("th_clip.wmv", "/out/th_clip.wmv", nullptr));
  EXPECT_FALSE(tl::IsPartFileOf(".th_clip.tesselink-part-x-1.wmv", "/out/th_clip.wmv", nullptr));
}

// Each final name holds an earlier file; only a clean end replaces it.
TEST(OutputLedger, OnlyACleanEndReplacesTheFinalNameAndAStopLeavesEveryFinalNameAlone) {
  tl::test::TempDir dir;
  struct Case {
    const char* name;
    tl::RunOutcome::Kind kind;
    bool afterStop;
    bool replaced;
  };
  const Case cases[] = {
      {"clean", tl::RunOutcome::Clean, false, true},          {"failed", tl::RunOutcome::Failed, false, false},
      {"cancelled", tl::RunOutcome::Cancelled, false, false}, {"cut", tl::RunOutcome::Cancelled, true, false},
      {"clean-late", tl::RunOutcome::Clean, true, true},      {"running", tl::RunOutcome::Clean, true, false}};
  std::vector<std::string> parts;
  for (const Case& c : cases) {
    const std::string finalPath = dir / c.name;
    tl::test::WriteFile(finalPath, "earlier");
    parts.push_back(tl::PartFilePath(finalPath));
    tl::NoteOutputStarted(parts.back(), finalPath);
    tl::test::WriteFile(parts.back(), "new");
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (cases[i].afterStop) continue;
    EXPECT_EQ(tl::NoteOutputEnded(parts[i], Ended(cases[i].kind)), cases[i].replaced) << cases[i].name;
  }
  tl::MarkOutputsStopping();
  EXPECT_FALSE(tl::NoteOutputEnded(parts[3], Ended(cases[3].kind)));
  EXPECT_TRUE(tl::NoteOutputEnded(parts[4], Ended(cases[4].kind)));

  EXPECT_EQ(tl::RemoveInterruptedOutputs(), (std::vector<std::string>{dir / "cut", dir / "running"}));
  EXPECT_TRUE(tl::InterruptedOutputs().empty());
  EXPECT_EQ(tl::test::ListDir(dir.path()),
            (std::vector<std::string>{"cancelled", "clean", "clean-late", "cut", "failed", "running"}));
  for (const Case& c : cases) EXPECT_EQ(tl::test::ReadFile(dir / c.name), c.replaced ? "new" : "earlier") << c.name;
}

// A run killed outright leaves its temporary; the next run that writes into
// the same folder removes it, whatever its final name (a rip's stamped name
// never comes again), and leaves those of runs that still live, names of
// another pattern and files that are not this user's regular files.
TEST(OutputLedger, TheNextRunRemovesTheTemporariesOfDeadRunsOnly) {
  tl::test::TempDir dir;
  const std::string finalPath = dir / "th_song.mp3";
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  // Ended but not yet reaped: it writes no more.
  const pid_t zombie = fork();
  if (zombie == 0) _exit(0);
  ASSERT_GT(zombie, 0);
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(zombie), &info, WEXITED | WNOWAIT), 0);
  const std::string deadId = std::to_string(dead);
  const std::vector<std::string> stale = {
      dir / (".th_song.tesselink-part-" + deadId + "-1.mp3"),
      dir / (".th_other.tesselink-part-" + deadId + "-1.mp3"),
      dir / (".RIP123456.tesselink-part-" + deadId + "-2.avi"),
      dir / (".noext.tesselink-part-" + deadId + "-3"),
      dir / (".th_song.tesselink-part-" + std::to_string(zombie) + "-1.mp3"),
  };
  const std::vector<std::string> kept = {
      dir / ".th_song.tesselink-part-1-1.mp3",  // init lives
      dir / ("th_plain.tesselink-part-" + deadId + "-1.mp3"),
      dir / (".th_x.tesselink-part-" + deadId + "-n.mp3"),
      dir / (".th_x.tesselink-part-" + deadId + "-1.mp3.bak"),
      finalPath,
  };
  for (const std::string& path : stale) tl::test::WriteFile(path, "x");
  for (const std::string& path : kept) tl::test::WriteFile(path, "x");
  const std::string linked = dir / (".th_link.tesselink-part-" + deadId + "-1.mp3");
  std::filesystem::create_symlink(finalPath, linked);

  const std::string part = tl::PartFilePath(finalPath);
  tl::NoteOutputStarted(part, finalPath);
  for (const std::string& path : stale) EXPECT_FALSE(tl::test::FileExists(path)) << path;
  for (const std::string& path : kept) EXPECT_TRUE(tl::test::FileExists(path)) << path;
  EXPECT_TRUE(std::filesystem::is_symlink(linked));
  EXPECT_EQ(tl::test::ReadFile(finalPath), "x");
  tl::NoteOutputEnded(part, Ended(tl::RunOutcome::Failed));
  waitpid(zombie, nullptr, 0);
}

}  // namespace
