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

#include "platform/Lifeline.h"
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

// Signals this test ignores now, not at its start (SIGUSR1 and SIGUSR2,
// which no caller of a test ignores): a child gets them at their defaults
// unless told to keep them. (A signal ignored at the start, nohup's SIGHUP,
// stays ignored in every child: the command line's tests show it.)
TEST(Spawn, TheChildStartsWithDefaultSignalsAndNoneBlocked) {
  struct sigaction ignore {
  }, firstBefore{}, secondBefore{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGUSR1, &ignore, &firstBefore), 0);
  ASSERT_EQ(sigaction(SIGUSR2, &ignore, &secondBefore), 0);
  sigset_t term, mask;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &term, &mask);

  const ChildSignals plain = SignalsOfChild({});
  const ChildSignals kept = SignalsOfChild({SIGUSR1});

  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  sigaction(SIGUSR1, &firstBefore, nullptr);
  sigaction(SIGUSR2, &secondBefore, nullptr);
  EXPECT_FALSE(Has(plain.ignored, SIGUSR1));
  EXPECT_FALSE(Has(plain.ignored, SIGUSR2));
  EXPECT_FALSE(Has(plain.blocked, SIGTERM));
  // A child of our own kind keeps what it is told to, and only that.
  EXPECT_TRUE(Has(kept.ignored, SIGUSR1));
  EXPECT_FALSE(Has(kept.ignored, SIGUSR2));
  EXPECT_FALSE(Has(kept.blocked, SIGTERM));
}

// A child asked to be tied to us finds its lifeline's number in its
// environment and the pipe's read end under it; any other child has
// neither, even when our own environment names one.
TEST(Spawn, AChildWithALifelineHoldsThePipeTheVariableNames) {
  setenv(tl::kLifelineVariable, "7", 1);
  const std::string script =
      "echo \"[$TESSELINK_LIFELINE]\"; [ -n \"$TESSELINK_LIFELINE\" ] && [ -p /proc/self/fd/$TESSELINK_LIFELINE ] "
      "&& echo pipe; true";
  SpawnRequest tied{.program = "sh", .argv = {"sh", "-c", script}};
  tied.lifeline = true;
  const Ran withLifeline = RunCollecting(tied);
  SpawnRequest untied{.program = "sh", .argv = {"sh", "-c", script}};
  const Ran without = RunCollecting(untied);
  unsetenv(tl::kLifelineVariable);
  // Above the descriptors it is given (0 to 2, and 1 from RunCollecting).
  EXPECT_EQ(withLifeline.output, "[3]\npipe\n");
  EXPECT_EQ(without.output, "[]\n");
}

}  // namespace
