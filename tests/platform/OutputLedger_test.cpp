// Outputs are written under a temporary name and take their final name only
// whole: what a stop, a failure or a killed run does to the final names.
#include "platform/OutputLedger.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/NameClaim.h"
#include "tests/support/TestSupport.h"

namespace {

// Sets the kind alone and leaves the rest of the outcome at its defaults.
tl::RunOutcome Ended(tl::RunOutcome::Kind kind) {
  tl::RunOutcome outcome;
  outcome.kind = kind;
  return outcome;
}

// The temporary is a dot file beside the final one, named from the stem, the process id, a further
// part and the original extension.
TEST(OutputLedger, TheTemporaryKeepsFolderAndExtensionAndIsRecognised) {
  const std::string part = tl::PartFilePath("/out/th_clip.wmv");
  const std::string name = part.substr(5);
  EXPECT_EQ(part.substr(0, 5), "/out/");
  EXPECT_EQ(name.rfind(".th_clip.tesselink-part-" + std::to_string(getpid()) + "-", 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".wmv");
  // A second request for the same final name gives another temporary, so two writes within one
  // process do not share a file.
  EXPECT_NE(tl::PartFilePath("/out/th_clip.wmv"), part);
  long pid = 0;
  EXPECT_TRUE(tl::IsPartFileOf(name, "/out/th_clip.wmv", &pid));
  EXPECT_EQ(pid, getpid());
  // A match needs the same extension, the whole stem (th_cli is not enough for th_clip) and a
  // numeric process id. The id's out pointer may be null.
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
    // True for outputs that have not ended when MarkOutputsStopping is called.
    bool afterStop;
    bool replaced;
  };
  // The order matters, as the entries at 3 and 4 are picked by index below. The last one is never
  // reported as ended, so its kind plays no part; it stands for a run still writing when the
  // program stops.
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
  // From here on a cancelled output stays in the ledger for RemoveInterruptedOutputs to report,
  // whereas the one cancelled earlier is gone from it. A clean end still takes its final name.
  tl::MarkOutputsStopping();
  EXPECT_FALSE(tl::NoteOutputEnded(parts[3], Ended(cases[3].kind)));
  EXPECT_TRUE(tl::NoteOutputEnded(parts[4], Ended(cases[4].kind)));

  // The paths returned are the final names, not the temporaries that were removed.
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

// Names of every length a file name can have, in one script and in several
// bytes a character: each temporary fits in a file name, is made as one,
// cuts no character and is told from a temporary of another long name with
// the same beginning.
TEST(OutputLedger, ATemporaryFitsWhereverItsFinalNameFits) {
  tl::test::TempDir dir;
  const auto repeat = [](const std::string& piece, std::size_t bytes) {
    std::string text;
    while (text.size() + piece.size() <= bytes) text += piece;
    return text;
  };
  const std::string cases[] = {
      "th_" + repeat("a", 248) + ".mp3",                 // 255 bytes
      "th_" + repeat("a", 222) + ".wmv",                 // 229: the temporary once went past 255
      "th_" + repeat("\xC3\xA9", 248) + ".mp3",          // é, two bytes each
      "th_" + repeat("\xE6\x97\xA5", 248) + ".mp4",      // 日, three bytes each
      "th_" + repeat("\xF0\x9F\x8E\xAC", 248) + ".avi",  // 🎬, four bytes each
      "." + repeat("b", 254),                            // a name without extension
      "th_clip.wmv",
  };
  const std::regex utf8(
      R"(^([\x00-\x7F]|[\xC2-\xDF][\x80-\xBF]|[\xE0-\xEF][\x80-\xBF]{2}|[\xF0-\xF4][\x80-\xBF]{3})*$)");
  std::size_t made = 0;
  for (const std::string& name : cases) {
    SCOPED_TRACE(std::to_string(name.size()) + " bytes: " + name.substr(0, 12));
    ASSERT_LE(name.size(), tl::kLongestFileName);
    EXPECT_EQ(tl::WhyNameDoesNotFit(dir / name), "");
    const std::string part = tl::PartFilePath(dir / name);
    const std::string partName = std::filesystem::path(part).filename().string();
    EXPECT_LE(partName.size(), tl::kLongestFileName);
    EXPECT_TRUE(std::regex_match(partName, utf8)) << "a character was cut";
    EXPECT_TRUE(tl::ClaimNewFile(part)) << part;
    long pid = 0;
    EXPECT_TRUE(tl::IsPartFileOf(partName, dir / name, &pid));
    EXPECT_EQ(pid, getpid());
    std::string other = name;
    other[other.size() / 2 + 3] = other[other.size() / 2 + 3] == 'z' ? 'y' : 'z';
    EXPECT_FALSE(tl::IsPartFileOf(partName, dir / other, nullptr)) << other;
    EXPECT_EQ(tl::test::ListDir(dir.path()).size(), ++made);
  }
}

TEST(OutputLedger, AFinalNameThatCannotBeAFilesNameIsSaidSo) {
  const std::string name = "th_" + std::string(250, 'a') + ".wmv";
  EXPECT_EQ(tl::WhyNameDoesNotFit("/out/" + name),
            "the name " + name + " is 257 bytes long; a file name holds at most 255");
}

}  // namespace
