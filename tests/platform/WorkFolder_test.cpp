// The private working folder of a command-line run.
#include "platform/WorkFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/TestSupport.h"

namespace {

// Sets an environment variable for one scope (tests of this file only).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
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
  const char* m_name;
  std::string m_old;
  bool m_had = false;
};

TEST(WorkFolder, PrivateFolderUnderTheRuntimeFolderRemovedWithItsFiles) {
  tl::test::TempDir runtime;
  ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().c_str());
  std::string path;
  {
    tl::CWorkFolder first, second;
    std::string error;
    ASSERT_TRUE(first.Create(&error)) << error;
    ASSERT_TRUE(second.Create(&error)) << error;
    path = first.Path();
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), runtime.path());
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    std::filesystem::create_directories(path + "/video");
    tl::test::WriteFile(path + "/video/_v4.mp3", "x");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(tl::test::ListDir(runtime.path()).empty());
}

TEST(WorkFolder, TheTempFolderWithoutAUsableRuntimeFolder) {
  tl::test::TempDir temp;
  ScopedEnv tmp("TMPDIR", temp.path().c_str());
  for (const char* runtime : {static_cast<const char*>(nullptr), "", "relative", "/no/such/folder"}) {
    SCOPED_TRACE(runtime ? runtime : "(unset)");
    ScopedEnv env("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(tl::WorkFolderParent(), temp.path());
  }
}

}  // namespace
