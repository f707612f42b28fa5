// The whole batch's progress as the window and the command line show it.
#include "convert/BatchProgress.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

std::string FfmpegStatus(const char* time, const char* speed) {
  return std::string("frame=  100 fps=50 q=2.0 size=     256kB time=") + time +
         " bitrate= 400.0kbits/s speed=" + speed + "x    \r";
}

class BatchProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tl::test::WriteFile(m_dir / "a.avi", std::string(100, 'a'));
    tl::test::WriteFile(m_dir / "b.avi", std::string(300, 'b'));
    m_progress.AddFile(m_dir / "a.avi");
    m_progress.AddFile(m_dir / "b.avi");
  }
  tl::test::TempDir m_dir;
  CBatchProgress m_progress{1000};
};

// A file no tool has measured weighs by its size at the seconds per byte of
// the files measured; the time left waits until the speed has been seen for
// a while.
TEST_F(BatchProgressTest, FilesWeighByLengthAndTheTimeLeftWaitsToSettle) {
  BatchEstimate e = m_progress.Estimate(0);
  EXPECT_EQ(e.percent, -1);
  EXPECT_EQ(e.total, 2);

  m_progress.FileBegan(0);
  m_progress.RunBegan(0, 0);
  m_progress.ToolOutput(0, "  Duration: 00:00:10.00, start: 0.000000, bitrate: 400 kb/s\n");
  m_progress.ToolOutput(0, FfmpegStatus("00:00:05.00", "2.0"));
  e = m_progress.Estimate(5000);
  // a: 10 s, half done; b: 300 bytes at 0.1 s a byte, 30 s.
  EXPECT_EQ(e.running, 1);
  EXPECT_EQ(e.percent, 12);  // 5 of 40 s
  EXPECT_DOUBLE_EQ(e.speed, 2.0);
  EXPECT_FALSE(e.secondsLeft) << "not settled yet";
  e = m_progress.Estimate(6000);
  ASSERT_TRUE(e.secondsLeft);
  EXPECT_DOUBLE_EQ(*e.secondsLeft, 35 / 2.0);

  m_progress.FileEnded(0);
  m_progress.FileBegan(1);
  e = m_progress.Estimate(7000);
  EXPECT_EQ(e.done, 1);
  EXPECT_EQ(e.percent, 25);  // 10 of 40 s
  EXPECT_EQ(e.speed, 0);
}

// A length told later reweighs the files; the percentage does not go back
// for it (a bar that shrinks reads as work undone).
TEST_F(BatchProgressTest, ALengthToldLaterNeverMovesThePercentageBack) {
  m_progress.FileBegan(0);
  m_progress.RunBegan(0, 0);
  m_progress.ToolOutput(0, "  Duration: 00:00:01.00, start: 0.000000, bitrate: 400 kb/s\n");
  m_progress.FileEnded(0);
  // a: 1 s, done; b guessed at 3 s from its size.
  EXPECT_EQ(m_progress.Estimate(0).percent, 25);
  m_progress.FileBegan(1);
  m_progress.RunBegan(1, 0);
  m_progress.ToolOutput(1, "  Duration: 00:01:39.00, start: 0.000000, bitrate: 400 kb/s\n");
  EXPECT_EQ(m_progress.Estimate(0).percent, 25) << "b is 99 s after all";
  m_progress.ToolOutput(1, FfmpegStatus("00:00:49.00", "2.0"));
  EXPECT_EQ(m_progress.Estimate(0).percent, 50);
}

// A run that goes past what its tool said (the input was longer than its
// header told) reads "almost done", not a countdown stuck at zero.
TEST_F(BatchProgressTest, AnEstimateThatRunsOutSaysAlmostDone) {
  m_progress.FileEnded(1, /*skipped=*/true);
  m_progress.FileBegan(0);
  m_progress.RunBegan(0, 0);
  m_progress.ToolOutput(0, "  Duration: 00:00:10.00, start: 0.000000, bitrate: 400 kb/s\n");
  m_progress.ToolOutput(0, FfmpegStatus("00:00:10.00", "4.0"));
  m_progress.Estimate(0);
  const BatchEstimate e = m_progress.Estimate(2000);
  EXPECT_EQ(e.percent, 100);
  EXPECT_TRUE(e.almostDone);
  EXPECT_FALSE(e.secondsLeft);
  EXPECT_EQ(e.total, 2);
  EXPECT_EQ(e.done, 1);
}

}  // namespace
