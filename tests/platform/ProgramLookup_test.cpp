/*
 * Checks which file a program name resolves to, using real files in temporary folders. The scene
 * first lays out files that differ in mode, kind and place, then switches PATH and the current
 * folder, which belong to the whole process, until the test ends. A table then runs names through
 * both lookup rules, and a few last checks pass a search list directly instead of using PATH. An
 * empty result means that nothing was found.
 */
#include "platform/ProgramLookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/TestSupport.h"

using tl::LookUpProgram;
using tl::LookupRule;

namespace {

// The stream is a temporary and closes at the end of its statement. The explicit chmod is needed
// because a new file gets no execute bits from the stream.
void MakeFile(const std::string& path, mode_t mode) {
  std::ofstream(path) << "#!/bin/sh\n";
  chmod(path.c_str(), mode);
}

// PATH and the current folder set for one test, put back afterwards.
class Scene {
 public:
  Scene(const std::string& path, const std::string& cwd) {
    const char* old = std::getenv("PATH");
    m_hadPath = old != nullptr;
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (old) m_path = old;
    char buffer[4096];
    m_cwd = getcwd(buffer, sizeof buffer) ? buffer : "/";
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(chdir(cwd.c_str()), 0);
  }
  // An unset PATH is put back as unset, since an empty one would mean something else to a search.
  ~Scene() {
    if (m_hadPath)
      setenv("PATH", m_path.c_str(), 1);
    else
      unsetenv("PATH");
    EXPECT_EQ(chdir(m_cwd.c_str()), 0);
  }

 private:
  bool m_hadPath = false;
  std::string m_path, m_cwd;
};

}  // namespace

TEST(LookUpProgram, EachRuleFindsWhatItsCallerExpects) {
  tl::test::TempDir dir;
  const std::string cwd = dir / "cwd", app = dir / "app", bin1 = dir / "bin1", bin2 = dir / "bin2";
  for (const std::string& d : {cwd, app, bin1, bin2}) mkdir(d.c_str(), 0755);
  MakeFile(cwd + "/tool", 0755);   // shadows PATH for the program's own rule
  MakeFile(bin1 + "/tool", 0644);  // not executable: skipped
  MakeFile(bin2 + "/tool", 0755);
  MakeFile(app + "/only-in-app", 0755);
  mkdir((bin1 + "/dir-named-tool").c_str(), 0755);
  MakeFile(bin2 + "/dir-named-tool", 0755);  // a folder of that name earlier on PATH is skipped
  MakeFile(cwd + "/via-empty-entry", 0755);

  // The trailing colon makes an empty last entry, which stands for the current folder. Declared
  // after the TempDir, the scene is destroyed first, so the process has left the folder before it
  // goes.
  Scene scene(bin1 + ":" + bin2 + ":", cwd);
  // A name containing a slash is taken as a path and not searched for, yet must still be
  // executable: bin1's tool with mode 0644 gives an empty result.
  struct Case {
    std::string name;
    LookupRule rule;
    std::string folder;
    std::string expected;
  } cases[] = {
      {"tool", LookupRule::FolderThenPath, ".", "./tool"},
      {"tool", LookupRule::PathOnly, ".", bin2 + "/tool"},
      {"only-in-app", LookupRule::FolderThenPath, app, app + "/only-in-app"},
      {"only-in-app", LookupRule::FolderThenPath, app + "/", app + "/only-in-app"},
      {"only-in-app", LookupRule::PathOnly, app, ""},
      {"tool", LookupRule::FolderThenPath, app, bin2 + "/tool"},
      {"dir-named-tool", LookupRule::PathOnly, ".", bin2 + "/dir-named-tool"},
      {"via-empty-entry", LookupRule::PathOnly, ".", "./via-empty-entry"},
      {app + "/only-in-app", LookupRule::PathOnly, ".", app + "/only-in-app"},
      {bin1 + "/tool", LookupRule::FolderThenPath, ".", ""},
      {"missing", LookupRule::FolderThenPath, ".", ""},
      {"", LookupRule::PathOnly, ".", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LookUpProgram(c.name, c.rule, c.folder), c.expected) << c.name << " in " << c.folder;

  // A list handed in instead of PATH.
  EXPECT_EQ(tl::LookUpOnSearchPath("tool", app + ":" + bin2), bin2 + "/tool");
  EXPECT_EQ(tl::LookUpOnSearchPath("only-in-app", bin1 + "::" + app), app + "/only-in-app");
  EXPECT_EQ(tl::LookUpOnSearchPath("via-empty-entry", bin1 + "::" + app), "./via-empty-entry");
  // An empty list counts as one empty entry, hence the current folder.
  EXPECT_EQ(tl::LookUpOnSearchPath("tool", ""), "./tool");
  EXPECT_EQ(tl::LookUpOnSearchPath("missing", bin1), "");
}
