// What Start finds wrong with an output folder before any file runs.
#include "platform/OutputFolderCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::OutputFolderProblem;

// Runs a table of folder strings through CheckOutputFolder against one temporary tree: a writable
// folder, a read-only one and a text file, which must exist before the loop because the expected
// answers depend on them.
TEST(OutputFolderCheck, NamesWhatStopsTheFolder) {
  tl::test::TempDir dir;
  std::filesystem::create_directories(dir / "out");
  std::filesystem::create_directories(dir / "locked");
  tl::test::WriteFile(dir / "notes.txt", "x");
  tl::test::ReadOnlyFolder locked(dir / "locked");
  // Without a folder that really refuses writes, both "locked" cases would fail for the wrong
  // reason.
  ASSERT_TRUE(locked.ReadOnly()) << "no read-only folder can be made here";
  struct {
    std::string folder;
    OutputFolderProblem problem;
    // Existing path that decides the answer, without its trailing slash: "locked/new/deeper" gives
    // "locked". A usable folder names itself; one still to be made, or an empty string, gives "".
    std::string blocker;
  } cases[] = {
      {dir / "out/", OutputFolderProblem::None, dir / "out"},
      {dir / "out", OutputFolderProblem::None, dir / "out"},
      {dir / "new/deeper/", OutputFolderProblem::None, ""},
      {"", OutputFolderProblem::None, ""},
      {dir / "notes.txt/", OutputFolderProblem::IsAFile, dir / "notes.txt"},
      {dir / "locked/", OutputFolderProblem::ReadOnly, dir / "locked"},
      {dir / "notes.txt/new/", OutputFolderProblem::UnderAFile, dir / "notes.txt"},
      {dir / "locked/new/deeper", OutputFolderProblem::UnderAReadOnlyOne, dir / "locked"},
  };
  for (const auto& c : cases) {
    const tl::OutputFolderCheck check = tl::CheckOutputFolder(c.folder);
    EXPECT_EQ(check.problem, c.problem) << c.folder;
    EXPECT_EQ(check.blocker, c.blocker) << c.folder;
    // The question comes back unchanged, so "out/" keeps the slash that blocker drops.
    EXPECT_EQ(check.folder, c.folder);
  }
}

}  // namespace
