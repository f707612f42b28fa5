#include "platform/ToolRelay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/TestSupport.h"

using tl::RunOutcome;

namespace {

RunOutcome Relay(const std::string& line, const std::string& dir, std::string* output = nullptr) {
  tl::ProcessHandle handle{0};
  return tl::RelayRun(line, dir, handle, [&](std::string_view chunk) {
    if (output) output->append(chunk);
  });
}

}  // namespace

TEST(ToolRelay, JudgesEachWayARunCanEnd) {
  tl::test::TempDir dir;
  struct Case {
    std::string line;
    RunOutcome::Kind kind;
    std::string lastLine;
  } cases[] = {
      {"sh -c \"printf 'one\\ntwo\\r\\n\\n'\"", RunOutcome::Clean, "two"},
      {"sh -c \"printf 'progress 1\\rprogress 2\\rbad input\\n  \\n'; exit 3\"", RunOutcome::Failed, "bad input"},
      {"sh -c \"exit 4\"", RunOutcome::Failed, "the tool ended with exit code 4"},
      {"sh -c \"kill -SEGV $$\"", RunOutcome::Failed, "the tool was killed by signal 11"},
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
  tl::test::WriteFile(dir / "echo", "#!/bin/sh\necho local copy\n");
  chmod((dir / "echo").c_str(), 0755);
  std::string output;
  EXPECT_EQ(Relay("echo hello", dir.path(), &output).kind, RunOutcome::Clean);
  EXPECT_EQ(output, "local copy\n");
}

TEST(ToolRelay, CancelKillsTheToolAndItsHelpersAndSaysSo) {
  tl::test::TempDir dir;
  tl::ProcessHandle handle{0};
  std::thread canceller([&] {
    while (handle.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(tl::TerminateHandle(handle));
  });
  const auto start = std::chrono::steady_clock::now();
  // The grandchild sleep keeps the pipe open: only a group kill ends the read.
  const RunOutcome outcome = tl::RelayRun("sh -c \"sleep 30 & sleep 30\"", dir.path(), handle, {});
  canceller.join();
  EXPECT_EQ(outcome.kind, RunOutcome::Cancelled);
  EXPECT_EQ(handle.load(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_FALSE(tl::TerminateHandle(handle));  // nothing left to stop
}

TEST(ToolRelay, ChunksNeverExceedTheReadSizeAndFloodsKeepFlowing) {
  tl::test::TempDir dir;
  tl::ProcessHandle handle{0};
  size_t total = 0, largest = 0;
  const RunOutcome outcome = tl::RelayRun("sh -c \"head -c 3000000 /dev/zero\"", dir.path(), handle,
                                          [&](std::string_view chunk) {
                                            total += chunk.size();
                                            largest = std::max(largest, chunk.size());
                                          });
  EXPECT_EQ(outcome.kind, RunOutcome::Clean);
  EXPECT_EQ(total, 3000000u);
  EXPECT_LE(largest, tl::kChunkBytes);
}

TEST(ToolRelay, RunAndWaitDiscardsOutputAndReportsTheEnd) {
  tl::test::TempDir dir;
  EXPECT_EQ(tl::RunAndWait("sh -c \"echo noise; touch made\"", dir.path()).kind, RunOutcome::Clean);
  EXPECT_TRUE(tl::test::FileExists(dir / "made"));
  EXPECT_EQ(tl::RunAndWait("sh -c \"exit 2\"", dir.path()).kind, RunOutcome::Failed);
  EXPECT_EQ(tl::FailureBanner(tl::RunAndWait("sh -c \"exit 2\"", dir.path())),
            "====================\nFailed !\n====================\nthe tool ended with exit code 2");
}
