// The private working folder of a command-line run.
#include "platform/WorkFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::ScopedEnv;

TEST(WorkFolder, PrivateFolderInTheCacheFolderRemovedWithItsFiles) {
  tl::test::TempDir cache, runtime;
  // None of made/by/us exists yet, so Create has to make the missing parents as well.
  ScopedEnv env("XDG_CACHE_HOME", (cache / "made/by/us").c_str());
  ScopedEnv run("XDG_RUNTIME_DIR", runtime.path().c_str());
  // Declared outside the block so the path can still be checked once both work folders are
  // destroyed.
  std::string path;
  {
    tl::CWorkFolder first, second;
    // The note starts non-empty to show that a successful Create without a fallback clears it.
    std::string error, note = "stale";
    ASSERT_TRUE(first.Create(&error, &note)) << error;
    EXPECT_EQ(note, "");
    ASSERT_TRUE(second.Create(&error)) << error;
    path = first.Path();
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), cache / "made/by/us/tesselink");
    for (const std::string& folder : {path, cache / "made/by/us/tesselink", cache / "made"}) {
      struct stat st;
      ASSERT_EQ(lstat(folder.c_str(), &st), 0) << folder;
      // The mask keeps the set-id and sticky bits too, so 0755 or 01700 would both fail.
      EXPECT_EQ(st.st_mode & 07777, 0700u) << folder;
    }
    // A file inside a subfolder means that removal has to be recursive.
    std::filesystem::create_directories(path + "/video");
    tl::test::WriteFile(path + "/video/_v4.mp3", "x");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(tl::test::ListDir(cache / "made/by/us/tesselink").empty());
  EXPECT_TRUE(tl::test::ListDir(runtime.path()).empty()) << "the runtime folder is for the lock and the socket";
}

TEST(WorkFolder, TheHomeCacheWithoutAnAbsoluteCacheVariable) {
  tl::test::TempDir home;
  ScopedEnv h("HOME", home.path().c_str());
  // The cast gives the list one element type; a bare nullptr beside string literals would not
  // deduce. Null unsets the variable, while "" sets it to empty.
  for (const char* cache : {static_cast<const char*>(nullptr), "", "relative"}) {
    SCOPED_TRACE(cache ? cache : "(unset)");
    ScopedEnv env("XDG_CACHE_HOME", cache);
    EXPECT_EQ(tl::WorkFolderParent(), home / ".cache/tesselink");
  }
}

// What can be found where the cache folder should be; elsewhere is a folder
// of the user's that a link could lead to.
void PlantLink(const std::string& folder, const std::string& elsewhere) {
  std::filesystem::create_directory_symlink(elsewhere, folder);
}
void PlantFolderOpenToOthers(const std::string& folder, const std::string&) {
  mkdir(folder.c_str(), 0700);
  // chmod ignores the umask, which mkdir applies: under 022, mkdir with 0777 would give only 0755.
  chmod(folder.c_str(), 0777);
}
void PlantFolderOpenToTheGroup(const std::string& folder, const std::string&) {
  mkdir(folder.c_str(), 0700);
  chmod(folder.c_str(), 0770);
}
void PlantFile(const std::string& folder, const std::string&) { tl::test::WriteFile(folder, "x"); }
void PlantAnotherUsersFolder(const std::string& folder, const std::string&) {
  mkdir(folder.c_str(), 0700);
  // Changing the owner needs root. A failed ASSERT here returns from this helper only, not from
  // the test that called it.
  ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
}

// A cache folder someone could have planted or can write into is passed
// over for the temp folder, and the note says which and why.
TEST(WorkFolder, AnUnfitCacheFolderIsRefusedForTheTempFolder) {
  struct Case {
    const char* name;
    void (*plant)(const std::string& folder, const std::string& elsewhere);
    const char* why;
    bool rootOnly;
  };
  const Case cases[] = {
      {"link", PlantLink, "is a link", false},
      {"open to others", PlantFolderOpenToOthers, "can be written by other users", false},
      {"open to the group", PlantFolderOpenToTheGroup, "can be written by other users", false},
      {"a file", PlantFile, "is not a folder", false},
      {"another user's", PlantAnotherUsersFolder, "belongs to another user", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GTEST_SKIP would end the whole test, so a case that needs root is passed over with continue.
    if (c.rootOnly && geteuid() != 0) {
      std::cout << "[ SKIPPED  ] " << c.name << ": only root can give a folder to another user\n";
      continue;
    }
    tl::test::TempDir cache, temp, elsewhere;
    ScopedEnv env("XDG_CACHE_HOME", cache.path().c_str());
    ScopedEnv tmp("TMPDIR", temp.path().c_str());
    // Planted before Create runs, under the very name it would use in the cache folder.
    c.plant(cache / "tesselink", elsewhere.path());
    tl::CWorkFolder work;
    std::string error, note;
    ASSERT_TRUE(work.Create(&error, &note)) << error;
    EXPECT_EQ(std::filesystem::path(work.Path()).parent_path(), temp.path());
    // The slash binds before the plus, so the space inside the literal separates path and reason:
    // "<cache>/tesselink is a link".
    EXPECT_EQ(note, cache / "tesselink " + c.why);
    EXPECT_TRUE(tl::test::ListDir(elsewhere.path()).empty()) << "the link was followed";
  }
}

// A run's working folder made in a child process that then dies without
// removing it, as a killed run does; its path.
std::string FolderOfADeadRun(const std::string& parent) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    tl::CWorkFolder folder;
    std::string error;
    if (!folder.CreateIn(parent, &error)) _exit(1);
    tl::test::WriteFile(folder.Path() + "/sound.wav", "samples");
    const std::string path = folder.Path();
    if (write(ends[1], path.data(), path.size()) != static_cast<ssize_t>(path.size())) _exit(1);
    _exit(0);  // no clean-up
  }
  close(ends[1]);
  char buffer[4096];
  const ssize_t n = read(ends[0], buffer, sizeof buffer);
  close(ends[0]);
  waitpid(child, nullptr, 0);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// A folder with a mark that nobody holds locked, as a dead run leaves it.
std::string LeftFolder(const std::string& path) {
  std::filesystem::create_directories(path);
  tl::test::WriteFile(path + "/" + tl::kWorkFolderMark, "");
  tl::test::WriteFile(path + "/kept", "x");
  return path;
}

// The next run removes the folders of runs that died, and nothing else: not
// a live run's (of this process or another), not a folder without a mark,
// not one of another name, not a link to a dead run's folder.
TEST(WorkFolder, TheNextRunRemovesTheFoldersOfDeadRunsOnly) {
  tl::test::TempDir parent, elsewhere;
  const std::string dead = FolderOfADeadRun(parent.path());
  ASSERT_FALSE(dead.empty());
  ASSERT_TRUE(tl::test::FileExists(dead + "/sound.wav"));
  tl::CWorkFolder ours;
  std::string error;
  ASSERT_TRUE(ours.CreateIn(parent.path(), &error)) << error;
  // Another live process holds the mark of its folder.
  const std::string theirs = LeftFolder(parent / "tesselink-Live01");
  const int held = open((theirs + "/" + tl::kWorkFolderMark).c_str(), O_RDONLY | O_CLOEXEC);
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    char c = 0;
    const bool locked = flock(held, LOCK_EX | LOCK_NB) == 0;
    if (write(ready[1], &c, 1) != 1 || !locked) _exit(1);
    (void)!read(release[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(held);
  const std::string unmarked = parent / "tesselink-NoMark";
  std::filesystem::create_directories(unmarked);
  const std::string otherName = LeftFolder(parent / "tesselink-toolong");
  const std::string otherHead = LeftFolder(parent / "workdir-Abc123");
  const std::string leftElsewhere = LeftFolder(elsewhere / "tesselink-Target");
  std::filesystem::create_directory_symlink(leftElsewhere, parent / "tesselink-LinkTo");

  tl::CWorkFolder next;
  ASSERT_TRUE(next.CreateIn(parent.path(), &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(dead));
  for (const std::string& kept : {ours.Path(), theirs, unmarked, otherName, otherHead, leftElsewhere + "/kept",
                                  parent / "tesselink-LinkTo", next.Path()})
    EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
  // Once its holder has ended, the other process's folder is a dead run's.
  ASSERT_EQ(write(release[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(tl::RemoveDeadWorkFolders(parent.path()), std::vector<std::string>{theirs});
  for (const int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

}  // namespace
