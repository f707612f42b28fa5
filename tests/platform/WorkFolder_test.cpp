// The private working folder of a command-line run.
#include "platform/WorkFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "tests/support/TestSupport.h"

namespace {

// Sets an environment variable for one scope (tests of this file only).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    // The old value is copied before setenv or unsetenv runs, since those may invalidate the
    // pointer getenv returned. m_had keeps a variable that was set but empty apart from one that
    // was unset.
    if (const char* old = getenv(name)) m_old = old, m_had = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_had)
      setenv(m_name, m_old.c_str(), 1);
    else
      unsetenv(m_name);
  }

 private:
  // Not copied: the name must outlive the object, as the string literals used here do.
  const char* m_name;
  std::string m_old;
  bool m_had = false;
};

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

}  // namespace
