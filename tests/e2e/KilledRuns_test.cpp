// tesselink-cli killed without a chance to clean up (SIGKILL, or a signal it
// does not catch): the tools it started end with it, and the next run
// removes the working folder and the temporary the killed run left, and
// nothing of a run that still lives. Started with SIGHUP ignored (nohup),
// the tools keep it ignored.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dvd/DvdFixture.h"
#include "tests/support/BackgroundRun.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using tl::test::BackgroundRun;
using tl::test::ListDir;
using tl::test::WaitUntil;

// One process's state letter from /proc ('Z' for a zombie), or 0 when it is
// gone.
char StateOf(pid_t pid) {
  const std::string stat = tl::test::ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

// Gone, or a zombie that runs no more and waits for its new parent to reap it.
bool Ended(pid_t pid) {
  const char state = StateOf(pid);
  return state == 0 || state == 'Z' || state == 'X';
}

// The ignored signals of a process, as the kernel reports them.
unsigned long long IgnoredSignalsOf(pid_t pid) {
  std::istringstream lines(tl::test::ReadFile("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("SigIgn:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  return 0;
}

bool Ignores(pid_t pid, int signal) { return (IgnoredSignalsOf(pid) >> (signal - 1)) & 1; }

// The names in folder that hold text.
std::vector<std::string> NamesWith(const std::string& folder, const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& name : ListDir(folder))
    if (name.find(text) != std::string::npos) found.push_back(name);
  return found;
}

// A conversion under way: the CLI, its adapter and the real FFmpeg below it.
struct Converting {
  std::unique_ptr<BackgroundRun> cli;
  pid_t adapter = 0;
  pid_t ffmpeg = 0;
};

class KilledRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A killed run's tools become ours, in our session: their group is then
    // not orphaned, so the system does not hang up the group of a frozen
    // FFmpeg (as it does an orphaned group with a stopped member), which
    // would end the tools whatever the program did.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    tl::test::PopulateAppDir(m_app.path(), /*copy=*/true);
    // Long enough to be converting when the test looks; the tool is
    // frozen once found, so how fast the machine is does not matter.
    tl::test::MakeSample(m_work / "long.avi", 20, "640x480");
    tl::test::MakeSample(m_work / "short.avi", 1, "160x120");
    fs::create_directories(m_work / "out");
  }

  std::unique_ptr<BackgroundRun> Run(const std::string& input, const std::string& log) {
    return RunCli({"convert", "--format", "0", "--out", "out", input}, log);
  }
  std::unique_ptr<BackgroundRun> RunCli(std::vector<std::string> argv, const std::string& log) {
    argv.insert(argv.begin(), m_app / "tesselink-cli");
    return std::make_unique<BackgroundRun>(
        argv, m_work.path(),
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + m_runtime.path(), "XDG_CACHE_HOME=" + m_cache.path(),
                                 "HOME=" + m_home.path()},
        m_work / log);
  }

  // Starts a conversion of long.avi and waits until FFmpeg writes its
  // temporary; with freeze, FFmpeg is then stopped where it stands.
  Converting StartConverting(const std::string& log, bool freeze) {
    Converting run;
    run.cli = Run("long.avi", log);
    const std::string mark = "-part-" + std::to_string(run.cli->Pid()) + "-";
    EXPECT_TRUE(WaitUntil([&] {
      const std::vector<pid_t> ffmpeg = tl::test::DescendantsRunning(run.cli->Pid(), "ffmpeg -i");
      const std::vector<pid_t> adapter = tl::test::DescendantsRunning(run.cli->Pid(), "codec.dll -i");
      if (ffmpeg.empty() || adapter.empty() || NamesWith(m_work / "out", mark).empty()) return false;
      run.ffmpeg = ffmpeg.front();
      run.adapter = adapter.front();
      return true;
    })) << run.cli->Output();
    if (freeze && run.ffmpeg > 0) kill(run.ffmpeg, SIGSTOP);
    m_tools.insert(m_tools.end(), {run.adapter, run.ffmpeg});
    return run;
  }
  // A tool that outlived a failed test would stay frozen for good.
  void TearDown() override {
    for (const pid_t tool : m_tools)
      if (tool > 0 && !Ended(tool)) kill(tool, SIGKILL);
  }

  std::vector<std::string> WorkFolders() const { return ListDir(m_cache / "tesselink"); }

  tl::test::TempDir m_app, m_work, m_runtime, m_cache, m_home;
  std::vector<pid_t> m_tools;
};

TEST_F(KilledRunsTest, ToolsEndWithTheRunAndTheNextRunRemovesWhatItLeftButNotALiveRunsFiles) {
  // A run that lives on beside the killed one, in the same folders.
  Converting live = StartConverting("live.log", /*freeze=*/true);
  ASSERT_GT(live.ffmpeg, 0);
  const std::vector<std::string> liveFolders = WorkFolders();
  ASSERT_EQ(liveFolders.size(), 1u);
  const std::string livePart = "-part-" + std::to_string(live.cli->Pid()) + "-";

  // SIGKILL, and signals the program does not catch, whose default action
  // ends it as abruptly.
  for (const int signal : {SIGKILL, SIGALRM, SIGUSR1}) {
    SCOPED_TRACE(strsignal(signal));
    Converting killed = StartConverting("killed.log", /*freeze=*/true);
    ASSERT_GT(killed.ffmpeg, 0);
    const std::string killedPart = "-part-" + std::to_string(killed.cli->Pid()) + "-";
    ASSERT_EQ(WorkFolders().size(), 2u);
    kill(killed.cli->Pid(), signal);
    EXPECT_EQ(killed.cli->Wait(), 1000 + signal) << killed.cli->Output();
    const auto killedAt = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitUntil([&] { return Ended(killed.adapter) && Ended(killed.ffmpeg); }, 10000))
        << "a tool of the killed run lives on";
    std::printf("tools ended %lld ms after the run\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - killedAt)
                        .count()));
    // What the killed run could not remove is still there...
    ASSERT_EQ(WorkFolders().size(), 2u);
    ASSERT_EQ(NamesWith(m_work / "out", killedPart).size(), 1u);

    // ...until the next run, which converts into the same folder.
    std::unique_ptr<BackgroundRun> next = Run("short.avi", "next.log");
    EXPECT_EQ(next->Wait(), 0) << next->Output();
    EXPECT_EQ(WorkFolders(), liveFolders);
    EXPECT_TRUE(NamesWith(m_work / "out", killedPart).empty());
    // The live run's tool, its temporary and its folder are untouched.
    EXPECT_EQ(StateOf(live.ffmpeg), 'T');
    EXPECT_EQ(NamesWith(m_work / "out", livePart).size(), 1u);
    fs::remove(m_work / "out/th_short.wmv");
  }

  // Let go, the live run finishes as if nothing had happened.
  kill(live.ffmpeg, SIGCONT);
  EXPECT_EQ(live.cli->Wait(), 0) << live.cli->Output();
  EXPECT_EQ(ListDir(m_work / "out"), std::vector<std::string>{"th_long.wmv"});
  EXPECT_TRUE(WorkFolders().empty());
}

// Under nohup a hang-up must not end the conversion: the adapter and FFmpeg
// keep SIGHUP ignored, as the run itself does, and the file is converted.
TEST_F(KilledRunsTest, SignalsIgnoredAtTheStartStayIgnoredInTheTools) {
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
  Converting run = StartConverting("nohup.log", /*freeze=*/true);
  sigaction(SIGHUP, &before, nullptr);
  ASSERT_GT(run.ffmpeg, 0);
  EXPECT_TRUE(Ignores(run.cli->Pid(), SIGHUP));
  EXPECT_TRUE(Ignores(run.adapter, SIGHUP));
  EXPECT_TRUE(Ignores(run.ffmpeg, SIGHUP));
  // The tools' group (the adapter leads it) is hung up.
  kill(-run.adapter, SIGHUP);
  kill(run.ffmpeg, SIGCONT);
  EXPECT_EQ(run.cli->Wait(), 0) << run.cli->Output();
  EXPECT_EQ(ListDir(m_work / "out"), std::vector<std::string>{"th_long.wmv"});
}

// A rip killed while MEncoder reads the disc: MEncoder ends with it, and the
// next rip into the same folder removes the cut rip's temporary (whose
// stamped name no later rip takes) and the killed run's working folder.
TEST_F(KilledRunsTest, AKilledRipLeavesNothingBehindAfterTheNextRip) {
  const tl::test::DvdFixture& disc = tl::test::DvdFixture::Get();
  std::unique_ptr<BackgroundRun> killed =
      RunCli({"dvd", "rip", disc.Device(), "--format", "1", "--out", "rips", "--title", "3"}, "rip.log");
  const std::string mark = "-part-" + std::to_string(killed->Pid()) + "-";
  pid_t adapter = 0, mencoder = 0;
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<pid_t> tools = tl::test::DescendantsRunning(killed->Pid(), "-dvd-device");
    for (const pid_t pid : tools)
      (tl::test::CommandLineOf(pid).rfind("excodec.dll", 0) == 0 ? adapter : mencoder) = pid;
    return adapter > 0 && mencoder > 0 && !NamesWith(m_work / "rips", mark).empty();
  })) << killed->Output();
  kill(mencoder, SIGSTOP);
  m_tools.insert(m_tools.end(), {adapter, mencoder});
  kill(killed->Pid(), SIGKILL);
  killed->Wait();
  EXPECT_TRUE(WaitUntil([&] { return Ended(adapter) && Ended(mencoder); }, 10000))
      << "a tool of the killed rip lives on";
  ASSERT_EQ(WorkFolders().size(), 1u);

  std::unique_ptr<BackgroundRun> next =
      RunCli({"dvd", "rip", disc.Device(), "--format", "1", "--out", "rips", "--title", "2"}, "next.log");
  EXPECT_EQ(next->Wait(), 0) << next->Output();
  EXPECT_TRUE(NamesWith(m_work / "rips", mark).empty());
  EXPECT_TRUE(NamesWith(m_work / "rips", ".tesselink-").empty()) << "a temporary or claim is left";
  EXPECT_EQ(NamesWith(m_work / "rips", ".avi").size(), 1u);
  EXPECT_TRUE(WorkFolders().empty());
}

}  // namespace
