// Starting a program: its working folder is its own, it gets only the
// descriptors it is given, and it starts with every signal at its default
// and none blocked, whatever the starting thread does with them.
#include "platform/Spawn.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/support/TestSupport.h"

namespace {

using tl::SpawnRequest;

struct Ran {
  int status = -1;
  std::string output;
};

// Runs request with its standard output on a pipe and waits for it.
Ran RunCollecting(SpawnRequest request) {
  Ran ran;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return ran;
  request.descriptors.push_back({STDOUT_FILENO, fds[1]});
  pid_t pid = 0;
  const int error = tl::Spawn(request, &pid);
  close(fds[1]);
  EXPECT_EQ(error, 0) << request.program;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) ran.output.append(buffer, size_t(n));
  close(fds[0]);
  if (error == 0) waitpid(pid, &ran.status, 0);
  return ran;
}

TEST(Spawn, EachChildRunsInItsOwnFolderAndOursStays) {
  tl::test::TempDir one, two;
  const auto ours = std::filesystem::current_path();
  const auto runIn = [](const tl::test::TempDir& dir) {
    const std::string expected = std::filesystem::canonical(dir.path()).string() + "\n";
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(RunCollecting({.program = "pwd", .argv = {"pwd", "-P"}, .workDir = dir.path()}).output, expected);
  };
  std::thread other([&] { runIn(two); });
  runIn(one);
  other.join();
  EXPECT_EQ(std::filesystem::current_path(), ours);
}

TEST(Spawn, OnlyTheNamedDescriptorsReachTheChild) {
  tl::test::TempDir dir;
  tl::test::WriteFile(dir / "leaked", "");
  tl::test::WriteFile(dir / "handed", "");
  // Opened without close-on-exec, as a careless library would: one below
  // the descriptor handed over, one far above it.
  const int below = open((dir / "leaked").c_str(), O_RDONLY);
  const int handed = open((dir / "handed").c_str(), O_RDONLY | O_CLOEXEC);
  const int childFd = std::max(below, handed) + 1;
  const int above = fcntl(below, F_DUPFD, childFd + 100);
  ASSERT_GE(above, 0);

  const Ran ran =
      RunCollecting({.program = "ls", .argv = {"ls", "-l", "/proc/self/fd/"}, .descriptors = {{childFd, handed}}});
  EXPECT_EQ(ran.output.find("leaked"), std::string::npos) << ran.output;
  const std::string handedPath = std::filesystem::canonical(dir / "handed").string();
  EXPECT_NE(ran.output.find(" " + std::to_string(childFd) + " -> " + handedPath + "\n"), std::string::npos)
      << ran.output;
  for (const int fd : {below, handed, above}) close(fd);
}

// The child's ignored and blocked signal sets, as the kernel reports them.
struct ChildSignals {
  unsigned long long ignored = 0, blocked = 0;
};

ChildSignals SignalsOfChild(const std::vector<int>& keepIgnored) {
  const SpawnRequest request{
      .program = "grep", .argv = {"grep", "-E", "^Sig(Ign|Blk):", "/proc/self/status"}, .keepIgnored = keepIgnored};
  std::istringstream lines(RunCollecting(request).output);
  ChildSignals found;
  for (std::string name, value; lines >> name >> value;)
    (name == "SigIgn:" ? found.ignored : found.blocked) = std::stoull(value, nullptr, 16);
  return found;
}

bool Has(unsigned long long set, int signal) { return (set >> (signal - 1)) & 1; }

TEST(Spawn, TheChildStartsWithDefaultSignalsAndNoneBlocked) {
  struct sigaction ignore {
  }, intBefore{}, quitBefore{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGINT, &ignore, &intBefore), 0);
  ASSERT_EQ(sigaction(SIGQUIT, &ignore, &quitBefore), 0);
  sigset_t term, mask;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &term, &mask);

  const ChildSignals plain = SignalsOfChild({});
  const ChildSignals kept = SignalsOfChild({SIGINT});

  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  sigaction(SIGINT, &intBefore, nullptr);
  sigaction(SIGQUIT, &quitBefore, nullptr);
  EXPECT_FALSE(Has(plain.ignored, SIGINT));
  EXPECT_FALSE(Has(plain.ignored, SIGQUIT));
  EXPECT_FALSE(Has(plain.blocked, SIGTERM));
  // A child of our own kind keeps what it is told to, and only that.
  EXPECT_TRUE(Has(kept.ignored, SIGINT));
  EXPECT_FALSE(Has(kept.ignored, SIGQUIT));
  EXPECT_FALSE(Has(kept.blocked, SIGTERM));
}

}  // namespace
