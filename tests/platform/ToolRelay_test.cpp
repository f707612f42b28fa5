/*
 * Runs real commands through tl::RelayRun and tl::RunAndWait and checks how each is judged: clean,
 * failed or cancelled, and which line is reported. A ProcessHandle links a run to
 * tl::CStopRegistry; it reads 0 when no run is using it, so helper threads wait for it to change
 * before they cancel or stop. Allow lifts a stop and makes the handle usable again. Each test
 * works in its own temporary folder, where files left by a command show whether it ran.
 */
#include "platform/ToolRelay.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/TestSupport.h"

using tl::RunOutcome;

namespace {

// Every call has a handle of its own, so no cancel or stop can reach from one run into another.
// Pass output only where the text itself matters.
RunOutcome Relay(const std::string& line, const std::string& dir, std::string* output = nullptr) {
  tl::ProcessHandle handle{0};
  return tl::RelayRun(line, dir, handle, [&](std::string_view chunk) {
    if (output) output->append(chunk);
  });
}

}  // namespace

TEST(ToolRelay, JudgesEachWayARunCanEnd) {
  tl::test::TempDir dir;
  // In the kill rows "$$" is the shell's own process id, so the signal ends the very process
  // RelayRun started, not a child of it.
  struct Case {
    std::string line;
    RunOutcome::Kind kind;
    // For a tool that exits by itself this is the last line with visible text: "one\ntwo\r\n\n"
    // gives "two", and a line of two spaces is passed over in favour of "bad input". With no
    // output at all, a failed run gets a sentence with its exit code.
    std::string lastLine;
  } cases[] = {
      {"sh -c \"printf 'one\\ntwo\\r\\n\\n'\"", RunOutcome::Clean, "two"},
      {"sh -c \"printf 'progress 1\\rprogress 2\\rbad input\\n  \\n'; exit 3\"", RunOutcome::Failed, "bad input"},
      {"sh -c \"exit 4\"", RunOutcome::Failed, "the tool ended with exit code 4"},
      {"sh -c \"kill -SEGV $$\"", RunOutcome::Failed, "the tool was killed by signal 11 (SIGSEGV)"},
      // A killed tool's last text is progress or chatter, never the reason.
      {"sh -c \"printf 'Stream #0 error\\nframe=9 time=00:00:01\\r'; kill -KILL $$\"", RunOutcome::Failed,
       "the tool was killed by signal 9 (SIGKILL)"},
      // The program's own line naming the killed tool (as the adapters say it) stays.
      {"sh -c \"echo 'sh: ffmpeg was killed by signal 9 (SIGKILL)'; kill -KILL $$\"", RunOutcome::Failed,
       "sh: ffmpeg was killed by signal 9 (SIGKILL)"},
      {"no-such-tool.dll -i x", RunOutcome::Failed, "cannot start no-such-tool.dll: program not found"},
  };
  for (const auto& c : cases) {
    const RunOutcome outcome = Relay(c.line, dir.path());
    EXPECT_EQ(outcome.kind, c.kind) << c.line;
    EXPECT_EQ(outcome.lastLine, c.lastLine) << c.line;
  }
}

TEST(ToolRelay, FindsTheProgramInTheWorkingFolderBeforePath) {
  tl::test::TempDir dir;
  // An ordinary system has an echo on PATH too; had that one been found first, the output would be
  // "hello".
  tl::test::InstallFakeTool(dir / "echo", {{"print", "local copy"}});
  std::string output;
  EXPECT_EQ(Relay("echo hello", dir.path(), &output).kind, RunOutcome::Clean);
  EXPECT_EQ(output, "local copy\n");
}

TEST(ToolRelay, CancelKillsTheToolAndItsHelpersAndSaysSo) {
  tl::test::TempDir dir;
  tl::ProcessHandle handle{0};
  // RelayRun blocks the main thread until the run is over, so the cancel must come from another.
  // Cancelling while the handle is still 0 would find nothing to stop and return false.
  std::thread canceller([&] {
    while (handle.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(tl::CStopRegistry::Cancel(handle));
  });
  const auto start = std::chrono::steady_clock::now();
  // The grandchild sleep keeps the pipe open: only a group kill ends the read.
  const RunOutcome outcome = tl::RelayRun("sh -c \"sleep 30 & sleep 30\"", dir.path(), handle, {});
  // The thread uses the local handle, and destroying a std::thread that is still joinable ends the
  // program, so it is joined before the checks.
  canceller.join();
  EXPECT_EQ(outcome.kind, RunOutcome::Cancelled);
  EXPECT_EQ(handle.load(), 0);
  // Left alone, the sleeps take 30 s, so an end within 10 s comes from the kill.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_FALSE(tl::CStopRegistry::Cancel(handle));  // nothing left to stop
}

TEST(ToolRelay, ChunksNeverExceedTheReadSizeAndFloodsKeepFlowing) {
  tl::test::TempDir dir;
  tl::ProcessHandle handle{0};
  size_t total = 0, largest = 0;
  // Zero bytes hold no line end, so the data has to be passed on as it is read and not held back
  // for a complete line.
  const RunOutcome outcome =
      tl::RelayRun("sh -c \"head -c 3000000 /dev/zero\"", dir.path(), handle, [&](std::string_view chunk) {
        total += chunk.size();
        largest = std::max(largest, chunk.size());
      });
  EXPECT_EQ(outcome.kind, RunOutcome::Clean);
  EXPECT_EQ(total, 3000000u);
  EXPECT_LE(largest, tl::kChunkBytes);
}

TEST(ToolRelay, RunAndWaitKeepsOnlyTheLastLineAndReportsTheEnd) {
  tl::test::TempDir dir;
  EXPECT_EQ(tl::RunAndWait("sh -c \"echo noise; touch made\"", dir.path()).kind, RunOutcome::Clean);
  // The command names the file without a folder, so finding it here also shows that the tool ran
  // in the folder passed in.
  EXPECT_TRUE(tl::test::FileExists(dir / "made"));
  EXPECT_EQ(tl::RunAndWait("sh -c \"exit 2\"", dir.path()).kind, RunOutcome::Failed);
  EXPECT_EQ(tl::FailureBanner(tl::RunAndWait("sh -c \"exit 2\"", dir.path())),
            "====================\nFailed !\n====================\nthe tool ended with exit code 2");
  // "why" is written to stderr and still ends the banner, so both streams count, and the tool's
  // own words take the place of the exit code sentence.
  EXPECT_EQ(tl::FailureBanner(tl::RunAndWait("sh -c \"echo noise; echo why >&2; exit 2\"", dir.path())),
            "====================\nFailed !\n====================\nwhy");
}

// The window between a tool's start and its registration, held
// open on purpose: the runner's own steps in the order RelayRun takes them,
// with the cancel put in between.
TEST(ToolRelay, ACancelBeforeTheToolIsRegisteredKillsItAtOnce) {
  tl::test::TempDir dir;
  // Start is given no folder here, so the test process itself moves into the temporary one.
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "stop" : "cancel");
    tl::ProcessHandle handle{0};
    // This must come before the cancel: it marks the handle as starting, which is why Cancel or
    // Stop returns true below although no process exists yet. On an idle handle both return false.
    ASSERT_TRUE(tl::CStopRegistry::BeginStart(handle));
    EXPECT_TRUE(stop ? tl::CStopRegistry::Stop(handle) : tl::CStopRegistry::Cancel(handle));
    tl::ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start(std::string(TESSELINK_FAKE_TOOL) + " hang", true, &error)) << error;
    const auto start = std::chrono::steady_clock::now();
    // False tells the runner that its run was already called off. The tool hangs and nothing else
    // here ends it, so WaitForEnd returns only because this call kills it.
    EXPECT_FALSE(tl::CStopRegistry::Register(handle, child.Pid()));
    const tl::ExitStatus status = child.WaitForEnd();
    child.Reap();
    EXPECT_TRUE(status.signaled);
    EXPECT_EQ(status.signal, SIGKILL);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // A cancel is used up by the run it hit; a stop stays.
    EXPECT_EQ(handle.Stopped(), stop);
    EXPECT_EQ(handle.load(), 0);
  }
}

TEST(ToolRelay, AStoppedHandleStartsNothingUntilTheStopIsCleared) {
  tl::test::TempDir dir;
  const std::string touch = std::string(TESSELINK_FAKE_TOOL) + " touch made";
  tl::ProcessHandle handle{0};
  // The false only says that no run was hit; the stop is set all the same, and both runs below are
  // refused because of it.
  EXPECT_FALSE(tl::CStopRegistry::Stop(handle));  // nothing ran
  EXPECT_EQ(tl::RelayRun(touch, dir.path(), handle, {}).kind, RunOutcome::Cancelled);
  EXPECT_EQ(tl::RunAndWait(touch, dir.path(), handle).kind, RunOutcome::Cancelled);
  EXPECT_FALSE(tl::test::FileExists(dir / "made"));
  EXPECT_FALSE(tl::CStopRegistry::Cancel(handle));  // a cancel does not lift a stop
  EXPECT_TRUE(handle.Stopped());
  tl::CStopRegistry::Allow(handle);
  // The same command on the same handle now succeeds, so the handle was what held it back before.
  EXPECT_EQ(tl::RunAndWait(touch, dir.path(), handle).kind, RunOutcome::Clean);
  EXPECT_TRUE(tl::test::FileExists(dir / "made"));
  EXPECT_FALSE(handle.Stopped());
  EXPECT_EQ(handle.load(), 0);
}

TEST(ToolRelay, AStopEndsARunningHiddenToolAndStays) {
  tl::test::TempDir dir;
  tl::ProcessHandle handle{0};
  // Waits for a value above 0, not just for any change from 0 as the cancel test does.
  std::thread stopper([&] {
    while (handle.load() <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(tl::CStopRegistry::Stop(handle));
  });
  const auto start = std::chrono::steady_clock::now();
  const RunOutcome outcome = tl::RunAndWait(std::string(TESSELINK_FAKE_TOOL) + " hang", dir.path(), handle);
  stopper.join();
  EXPECT_EQ(outcome.kind, RunOutcome::Cancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(handle.Stopped());
  EXPECT_EQ(handle.load(), 0);
}

// A tool that stops moving is stopped after the limit; one that keeps
// printing new lines, or keeps writing its file in silence, is not.
TEST(ToolRelay, AStalledToolIsStoppedAndOnlyThat) {
  tl::test::TempDir dir;
  using namespace std::chrono_literals;
  // The limit is 1 s without progress, not 1 s in total: the two clean rows take about 12 x 0.2 =
  // 2.4 s. Output alone is not enough either, since the second row prints every 0.1 s but repeats
  // the same text.
  const struct {
    const char* what;
    std::string line;
    RunOutcome::Kind kind;
    // For a stalled tool the message replaces its last line, such as "Pos: 1.8s".
    std::string lastLine;
  } cases[] = {
      {"silent after a line", "sh -c \"echo Pos: 1.8s; exec sleep 30\"", RunOutcome::Failed,
       "MEncoder made no progress for 1 s (no new output, out.avi did not grow), so it was stopped"},
      {"the same progress line over and over",
       "sh -c \"while :; do printf 'Pos: 1.8s 54f (99%%)\\r'; sleep 0.1; done\"", RunOutcome::Failed,
       "MEncoder made no progress for 1 s (no new output, out.avi did not grow), so it was stopped"},
      {"new lines for longer than the limit",
       "sh -c \"for i in 1 2 3 4 5 6 7 8 9 10 11 12; do printf 'Pos: %s\\r' $i; sleep 0.2; done\"", RunOutcome::Clean,
       "Pos: 12"},
      {"a silent file that grows for longer than the limit",
       "sh -c \"for i in 1 2 3 4 5 6 7 8 9 10 11 12; do echo x >> out.avi; sleep 0.2; done\"", RunOutcome::Clean, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Keeps a file from an earlier row out of the next, whatever their order. Usually there is
    // none to remove, so the result is ignored.
    std::remove((dir / "out.avi").c_str());
    tl::ProcessHandle handle{0};
    const auto start = std::chrono::steady_clock::now();
    // The braces give the limit, the file whose growth counts as progress, and the name used in
    // the message. The file name is relative to the run's folder, where the last row writes it.
    const RunOutcome outcome = tl::RelayRun(c.line, dir.path(), handle, {}, {1s, "out.avi", "MEncoder"});
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.lastLine, c.lastLine);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  }
}
