// tesselink-cli's exit codes that need a machine set up for them: 2 (a batch
// stopped at an entry that cannot be planned) and 73 (no working folder, or
// an output folder that cannot be made). The mounts they need are made in a
// mount namespace of the test's own, as any user (PrivateMounts.h).
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tests/support/E2eHome.h"
#include "tests/support/MissingTool.h"
#include "tests/support/PrivateMounts.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using tl::test::FileExists;
using tl::test::ListDir;
using tl::test::RunProgram;

// A root folder of its own on a small disk, holding the system's folders
// (bound in) and the files a test puts there; programs are run in it
// through chroot. Removed by unmounting, never by walking it, so the
// system's folders bound into it are never touched.
class OwnRoot {
 public:
  OwnRoot() {
    std::string pattern = (fs::temp_directory_path() / "tesselink-root-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      m_why = std::string("mkdtemp: ") + strerror(errno);
      return;
    }
    m_root = pattern;
    m_disk = std::make_unique<tl::test::SmallDisk>(m_root, "1m");
    if (!m_disk->Mounted()) {
      m_why = m_disk->Why();
      return;
    }
    for (const char* folder : {"usr", "etc", "dev", "proc", "tmp"}) {
      const std::string inside = m_root + "/" + folder;
      mkdir(inside.c_str(), 0755);
      if (mount((std::string("/") + folder).c_str(), inside.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0) {
        m_why = std::string("bind mount of /") + folder + ": " + strerror(errno);
        return;
      }
    }
    // Merged /usr: /bin, /lib and the like are links into it.
    for (const char* link : {"bin", "sbin", "lib", "lib32", "lib64", "libx32"}) {
      std::error_code ec;
      const fs::path target = fs::read_symlink(std::string("/") + link, ec);
      if (!ec) fs::create_symlink(target, m_root + "/" + link, ec);
    }
    m_ready = true;
  }
  ~OwnRoot() {
    if (m_disk && m_disk->Mounted()) umount2(m_root.c_str(), MNT_DETACH);
    m_disk.reset();
    if (!m_root.empty()) rmdir(m_root.c_str());
  }
  bool Ready() const { return m_ready; }
  const std::string& Why() const { return m_why; }
  const std::string& Path() const { return m_root; }

 private:
  std::string m_root, m_why;
  std::unique_ptr<tl::test::SmallDisk> m_disk;
  bool m_ready = false;
};

class CliExitCodes : public tl::test::E2eTest {
 protected:
  void SetUp() override {
    if (const std::string why = tl::test::PrivateMountProblem(); !why.empty())
      TL_MISSING_TOOL("no mount namespace of the test's own: " + why);
    tl::test::PopulateAppDir(m_app.path(), /*copy=*/true);
    tl::test::MakeSample(m_work / "a.avi", 1, "160x120");
  }
  std::vector<std::string> Cli(std::vector<std::string> args) const {
    args.insert(args.begin(), m_app / "tesselink-cli");
    return args;
  }
  tl::test::TempDir m_app, m_work;
};

// A name of under four bytes with no output folder to speak of ("/") is
// not a file the batch can plan: it fails before any tool runs, the batch
// takes no file after it, whatever the number of jobs, and the run ends
// with 2 (not 1: nothing ran and failed). Only a file at the top of a root
// is that short, so the run gets a root of its own.
TEST_F(CliExitCodes, AnEntryTheBatchCannotPlanEndsWithTwo) {
  const OwnRoot root;
  ASSERT_TRUE(root.Ready()) << root.Why();
  tl::test::WriteFile(root.Path() + "/ab", "not planned");
  for (const char* jobs : {"1", "3"}) {
    std::vector<std::string> argv = {"/usr/sbin/chroot", root.Path()};
    for (const std::string& word :
         Cli({"convert", "--jobs", jobs, "--format", "0", "--out", "/", "/ab", m_work / "a.avi"}))
      argv.push_back(word);
    const auto r = RunProgram(argv);
    EXPECT_EQ(r.exitCode, 2) << jobs << " jobs\n" << r.output;
    EXPECT_EQ(r.output, "[1/2] ab failed: not a file that can be converted\n0 converted, 1 failed\n")
        << jobs << " jobs";
    EXPECT_FALSE(FileExists(root.Path() + "/th_a.wmv")) << jobs << " jobs";
    EXPECT_EQ(tl::test::ReadFile(root.Path() + "/ab"), "not planned");
  }
}

// Neither the cache folder nor the temp folder can hold a working folder:
// the run ends with 73 before anything, naming where it tried.
TEST_F(CliExitCodes, NoWorkingFolderEndsWithSeventyThree) {
  tl::test::TempDir temp;
  const tl::test::ReadOnlyMount cache(m_home.Cache()), tmp(temp.path());
  ASSERT_TRUE(cache.ReadOnly()) << cache.Why();
  ASSERT_TRUE(tmp.ReadOnly()) << tmp.Why();
  const auto r =
      RunProgram(Cli({"convert", "--format", "0", "--out", "out", "a.avi"}), m_work.path(), {"TMPDIR=" + temp.path()});
  EXPECT_EQ(r.exitCode, 73) << r.output;
  EXPECT_NE(
      r.output.find("tesselink-cli: cannot make a working folder under " + temp.path() + ": Read-only file system\n"),
      std::string::npos)
      << r.output;
  EXPECT_FALSE(FileExists(m_work / "out"));
}

// An output folder that cannot be made (its parent is read-only) fails the
// run once, before any file, with 73; no tool runs, no file is begun.
TEST_F(CliExitCodes, AnOutputFolderThatCannotBeMadeEndsWithSeventyThreeBeforeAnyFile) {
  fs::create_directories(m_work / "locked");
  const tl::test::ReadOnlyMount locked(m_work / "locked");
  ASSERT_TRUE(locked.ReadOnly()) << locked.Why();
  const auto r = RunProgram(Cli({"convert", "--format", "0", "--out", "locked/new", "a.avi", "a.avi"}), m_work.path());
  EXPECT_EQ(r.exitCode, 73) << r.output;
  EXPECT_NE(r.output.find(m_work / "locked/new"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[1/"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("will create this folder"), std::string::npos) << r.output;
  EXPECT_EQ(ListDir(m_work / "locked"), std::vector<std::string>{});
}

}  // namespace
