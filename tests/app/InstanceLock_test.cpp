// The single-instance lock with real first and second instances: each is a
// run of tests/support/LockHolder.cpp, which takes the lock the way the
// windowed program's start-up does.
#include "app/InstanceLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/ChildProcess.h"
#include "platform/CommandLine.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::RunProgram;

// A first instance that keeps running until the test kills it.
class FirstInstance {
 public:
  // The failure is recorded with EXPECT because gtest's fatal ASSERT forms cannot be used in a
  // constructor. The test body therefore still runs after a failed start.
  explicit FirstInstance(const std::string& mode) {
    std::string error;
    EXPECT_TRUE(m_child.Start(tl::QuotePath(TESSELINK_LOCK_HOLDER) + " " + mode, true, &error)) << error;
  }
  // Covers a test that returns early from a failed ASSERT, so no holder process outlives it.
  ~FirstInstance() { Kill(); }

  // Output up to and including the line that starts with prefix.
  std::string ReadUntilLine(const std::string& prefix) {
    char buffer[256];
    for (;;) {
      const size_t at = m_output.find(prefix);
      // The newline must have arrived too, since one read may end inside a line: "child 41"
      // followed by "27\n" would otherwise yield process id 41 instead of 4127.
      if (at != std::string::npos && m_output.find('\n', at) != std::string::npos) return m_output;
      const long n = m_child.Read(buffer, sizeof buffer);
      // End of output or a read error hands back whatever has arrived, so callers must check that
      // the prefix is there.
      if (n <= 0) return m_output;
      m_output.append(buffer, static_cast<size_t>(n));
    }
  }

  // SIGKILL gives the process no chance to clean up, so nothing it does itself can free the lock.
  // Kill returns only after the process has ended and been reaped. The flag keeps the destructor
  // from signalling the id again, which the system may by then have given to another process.
  void Kill() {
    if (m_killed) return;
    m_killed = true;
    kill(m_child.Pid(), SIGKILL);
    m_child.WaitForEnd();
    m_child.Reap();
  }

 private:
  tl::ChildProcess m_child;
  // Kept between calls, because one read may bring more than the line asked for.
  std::string m_output;
  bool m_killed = false;
};

class InstanceLockTest : public ::testing::Test {
 protected:
  // Set in this process, so locks taken here and the holder processes started from here meet in
  // the same fresh folder.
  void SetUp() override { setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1); }
  tl::test::TempDir m_runtime;
};

TEST_F(InstanceLockTest, SecondInstanceEndsSilentlyWhileTheFirstRuns) {
  FirstInstance first("hold");
  // Waiting for this line settles the race: without it the second instance could take the lock
  // first.
  ASSERT_NE(first.ReadUntilLine("locked").find("locked\n"), std::string::npos);
  EXPECT_TRUE(tl::test::FileExists(m_runtime / "MARLIN_DOCK_TSL_MUTEX_V2_1_2175.lock"));

  const auto second = RunProgram({TESSELINK_LOCK_HOLDER, "take"});
  EXPECT_EQ(second.exitCode, 0);
  // The exit code is 0 with or without the lock, so only the missing "locked" line shows that the
  // second instance stopped.
  EXPECT_EQ(second.output, "") << "the second instance went on past the lock";

  // Unchanged first instance: still there, still the holder.
  tl::CInstanceLock inProcess;
  EXPECT_EQ(inProcess.TryAcquire(), tl::CInstanceLock::HeldElsewhere);
}

TEST_F(InstanceLockTest, KilledFirstInstanceLeavesTheLockFree) {
  FirstInstance first("hold");
  ASSERT_NE(first.ReadUntilLine("locked").find("locked\n"), std::string::npos);
  first.Kill();
  const auto next = RunProgram({TESSELINK_LOCK_HOLDER, "take"});
  EXPECT_EQ(next.exitCode, 0);
  EXPECT_EQ(next.output, "locked\n");
}

TEST_F(InstanceLockTest, ToolChildrenDoNotInheritTheLock) {
  FirstInstance first("hold-child");
  const std::string out = first.ReadUntilLine("child ");
  const size_t at = out.find("child ");
  ASSERT_NE(at, std::string::npos) << out;
  // Skips the six characters of "child "; stol then stops at the line's end.
  const pid_t tool = static_cast<pid_t>(std::stol(out.substr(at + 6)));
  first.Kill();

  // The instance is gone but its child still runs.
  const auto next = RunProgram({TESSELINK_LOCK_HOLDER, "take"});
  // Only after the run above: with the tool already dead, an inherited lock would be gone too and
  // the test would prove nothing.
  kill(tool, SIGKILL);
  EXPECT_EQ(next.output, "locked\n") << "a child process kept the instance lock";
}

TEST_F(InstanceLockTest, ReleaseLetsTheNextInstanceIn) {
  // Two objects in one process must exclude each other, which needs a lock tied to the open file,
  // as with flock. fcntl record locks belong to the process and would let both in.
  tl::CInstanceLock first, second;
  ASSERT_EQ(first.TryAcquire(), tl::CInstanceLock::Acquired);
  EXPECT_EQ(second.TryAcquire(), tl::CInstanceLock::HeldElsewhere);
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_EQ(second.TryAcquire(), tl::CInstanceLock::Acquired);
}

TEST_F(InstanceLockTest, UnusableLockFolderLetsStartUpGoOn) {
  // The folder is never created, so the lock file cannot be opened. Exit code 7 means the step
  // returned without the lock, and differs from the 0 with which a second instance ends.
  setenv("XDG_RUNTIME_DIR", (m_runtime / "missing").c_str(), 1);
  // In a child process: the step must return there instead of ending it.
  EXPECT_EXIT(
      {
        tl::CInstanceLock lock;
        tl::AcquireSingleInstanceOrExit(lock);
        std::exit(lock.Held() ? 1 : 7);
      },
      ::testing::ExitedWithCode(7), "");
}

TEST(InstanceLockPathTest, RuntimeFolderElseAFolderOfTheUsersOwnInTheTempFolder) {
  tl::test::TempDir temp;
  setenv("TMPDIR", temp.path().c_str(), 1);
  // For user id 1000 and a temp folder /tmp/x this is /tmp/x/tesselink-1000/ followed by the
  // lock's name.
  const std::string inTemp = temp / ("tesselink-" + std::to_string(getuid()) + "/MARLIN_DOCK_TSL_MUTEX_V2_1_2175.lock");
  struct Case {
    const char* what;
    const char* runtime;  // nullptr: unset
    std::string expected;
  };
  const Case cases[] = {
      {"runtime folder", "/run/user/1000", "/run/user/1000/MARLIN_DOCK_TSL_MUTEX_V2_1_2175.lock"},
      {"runtime folder with trailing separator", "/run/user/1000/",
       "/run/user/1000/MARLIN_DOCK_TSL_MUTEX_V2_1_2175.lock"},
      {"unset: the temp folder", nullptr, inTemp},
      {"empty counts as unset", "", inTemp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.runtime)
      setenv("XDG_RUNTIME_DIR", c.runtime, 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(tl::InstanceLockPath(), c.expected);
  }
}

// Without a runtime folder: the lock goes into a folder of this user's own,
// so a lock that someone else holds in the shared temp folder stops nothing.
class SharedTempLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", m_temp.path().c_str(), 1);
  }
  std::string OwnFolder() const { return m_temp / ("tesselink-" + std::to_string(getuid())); }
  tl::test::TempDir m_temp;
};

TEST_F(SharedTempLockTest, AnotherHolderOfTheSharedNameDoesNotStopThisUser) {
  // The name a lock once had in the shared temp folder, held by another
  // process, as another user's instance would hold it.
  const std::string shared = m_temp / "MARLIN_DOCK_TSL_MUTEX_V2_1_2175.lock";
  const int held = open(shared.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  // flock treats this descriptor as a separate holder even within one process, so a lock tried on
  // the shared name would come back as HeldElsewhere.
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  tl::CInstanceLock lock;
  EXPECT_EQ(lock.TryAcquire(), tl::CInstanceLock::Acquired);
  struct stat st;
  // lstat does not follow links, so a link to a folder would fail the next check.
  ASSERT_EQ(lstat(OwnFolder().c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, getuid());
  EXPECT_TRUE(tl::test::FileExists(OwnFolder() + "/MARLIN_DOCK_TSL_MUTEX_V2_1_2175.lock"));
  close(held);
}

TEST_F(SharedTempLockTest, AFolderOrFileThatIsNotTheUsersOwnIsRefused) {
  tl::test::TempDir elsewhere;
  struct Case {
    const char* what;
    // Called with a path where nothing exists yet; it puts the unacceptable item there.
    std::function<void(const std::string& folder)> plant;
  };
  const std::string lockName = "MARLIN_DOCK_TSL_MUTEX_V2_1_2175.lock";
  const Case cases[] = {
      {"folder is a link", [&](const std::string& folder) { symlink(elsewhere.path().c_str(), folder.c_str()); }},
      {"folder others can write to",
       [](const std::string& folder) {
         mkdir(folder.c_str(), 0700);
         // A separate chmod, because mkdir's mode is reduced by the umask: with 022, 0777 would
         // become 0755.
         chmod(folder.c_str(), 0777);
       }},
      {"folder is a file", [](const std::string& folder) { tl::test::WriteFile(folder, "not a folder"); }},
      {"lock file is a link",
       [&](const std::string& folder) {
         mkdir(folder.c_str(), 0700);
         // The target does not exist, so opening through the link with O_CREAT would create it,
         // and the listing of elsewhere below would show it.
         symlink((elsewhere / "target").c_str(), (folder + "/" + lockName).c_str());
       }},
      {"lock file open to others",
       [&](const std::string& folder) {
         mkdir(folder.c_str(), 0700);
         tl::test::WriteFile(folder + "/" + lockName, "");
         chmod((folder + "/" + lockName).c_str(), 0666);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes a planted link itself and not what it points to, so elsewhere survives for the later
    // cases.
    std::filesystem::remove_all(OwnFolder());
    c.plant(OwnFolder());
    tl::CInstanceLock lock;
    EXPECT_EQ(lock.TryAcquire(), tl::CInstanceLock::Unavailable);
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(tl::test::ListDir(elsewhere.path()), std::vector<std::string>{});
  }
  // Owned by another user: only root can make one.
  if (geteuid() == 0) {
    std::filesystem::remove_all(OwnFolder());
    mkdir(OwnFolder().c_str(), 0700);
    // The mode stays 0700, so the owner is the only thing wrong. Root passes permission checks
    // anyway, so the refusal has to come from comparing owners.
    ASSERT_EQ(chown(OwnFolder().c_str(), 65534, 65534), 0);
    tl::CInstanceLock lock;
    EXPECT_EQ(lock.TryAcquire(), tl::CInstanceLock::Unavailable);
  }
}

}  // namespace
