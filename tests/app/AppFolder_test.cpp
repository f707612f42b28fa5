/*
 * Changes into each folder in turn, runs RecordAppFolder and compares the g_strAppDir it leaves
 * with that folder's canonical path.
 */
#include "app/AppFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(AppFolderTest, IsTheCurrentDirectoryNotTheProgramsFolder) {
  tl::test::TempDir dir;
  // Longer than the 260 bytes a fixed buffer would hold.
  const fs::path deep = fs::path(dir.path()) / std::string(120, 'a') / std::string(120, 'b') / "c d";
  fs::create_directories(deep);
  // Canonical because the temp folder may lie behind a symbolic link, which the recorded path
  // shows resolved.
  const std::string expected = fs::canonical(deep).string();

  const struct {
    std::string folder, expected;
  } cases[] = {
      {deep.string(), expected}, {"/", "/"},  // the root keeps its separator
  };
  const fs::path before = fs::current_path();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    ASSERT_EQ(chdir(c.folder.c_str()), 0);
    RecordAppFolder();
    EXPECT_EQ(g_strAppDir, c.expected);
  }
  // The working directory belongs to the whole process; later tests would otherwise start in the
  // root.
  fs::current_path(before);
}

}  // namespace
