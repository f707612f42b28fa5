// The command line's display fed as the workers feed it: tool chunks, the
// runs' and imports' events and the texts they show.
#include <gtest/gtest.h>

#include <cstdio>

#include "cli/CliProgress.h"
#include "platform/ToolRelay.h"

namespace tl {
namespace {

class CliProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(m_file, nullptr); }
  void TearDown() override { std::fclose(m_file); }
  std::string Written() {
    std::fflush(m_file);
    std::rewind(m_file);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;) text.append(buffer, n);
    return text;
  }
  std::FILE* m_file = std::tmpfile();
};

// The first file's import ends while the second file converts: the failed
// import is named after the file whose run made what it imported, the
// second file's failure after its run.
TEST_F(CliProgressTest, ResultLinesAndFailedImportsFromTheEvents) {
  CCliProgress view(m_file, CliOutput::Lines);
  view.BeginFile("[1/2] a.avi", "/o/th_a.wmv", 0);
  view.RunBegan(RunKind::Conversion, "/o/th_a.wmv");
  view.ToolOutput("  Duration: 00:00:10.00, start\nframe= 9 time=00:00:05.00 speed=2x\r");
  view.RunEnded(RunKind::Conversion, RunEnd::Done, "");
  view.SetText(kDoneBanner);
  view.EndFile();
  view.BeginFile("[2/2] b.avi", "/o/th_b.wmv", 0);
  view.ImportBegan("/o/th_a.wmv");
  view.RunBegan(RunKind::Conversion, "/o/th_b.wmv");
  view.RunEnded(RunKind::Conversion, RunEnd::Failed, "b.avi: Invalid data found when processing input");
  view.ImportEnded("/o/th_a.wmv", false, "the library cannot be written");
  view.EndFile();
  view.PrintSummary();
  EXPECT_EQ(Written(),
            "[1/2] a.avi -> /o/th_a.wmv\n"
            "[1/2] a.avi library import failed: the library cannot be written\n"
            "[2/2] b.avi failed: b.avi: Invalid data found when processing input\n"
            "1 converted, 1 failed, 1 library imports failed\n");
}

// The updating line: the percentage, speed and time left of the current
// run; 100 % once the run has ended cleanly; the next step starts over and
// reads the length its tool gives.
TEST_F(CliProgressTest, TerminalLineFollowsTheRunAndItsSteps) {
  CCliProgress view(m_file, CliOutput::Terminal, {}, /*settleMs=*/0);
  view.AddStep(RunKind::PostConversion, "convert");
  view.BeginFile("[1/1] DVD title 3", "/o/RIP1.mp4", 60, "rip");
  view.RunBegan(RunKind::Rip, "/o/RIP1.avi");
  view.ToolOutput("VIDEO:  MPEG2  352x240  (aspect 3)  29.970 fps  9000.0 kbps\n");
  view.ToolOutput("Pos:  30.0s    899f ( 5%) 59.94fps Trem:   0min   0mb  A-V:0.000 [0:0]\r");
  view.RunEnded(RunKind::Rip, RunEnd::Done, "");
  view.RunBegan(RunKind::PostConversion, "/o/RIP1.mp4");
  view.ToolOutput("ffmpeg version 5.1\n  Duration: 00:00:20.00, start: 0.0\n");
  view.ToolOutput("frame= 1 time=00:00:05.00 bitrate=1 speed=2.5x\r");
  view.RunEnded(RunKind::PostConversion, RunEnd::Done, "");
  view.EndFile();
  const std::string written = Written();
  for (const char* line :
       {"\r[1/1] DVD title 3  rip   50%  2.00x  0:15 left\033[K",
        "\r[1/1] DVD title 3  convert   25%  2.50x  0:06 left\033[K",
        "\r[1/1] DVD title 3  convert  100%  2.50x  0:00 left\033[K", "\r\033[K[1/1] DVD title 3 -> /o/RIP1.mp4\n"})
    EXPECT_NE(written.find(line), std::string::npos) << line << " in " << written;
}

// A run without output of its own (the MOV's pre-pass) says what it does
// until the conversion after it speaks.
TEST_F(CliProgressTest, TerminalLineNamesARunWithoutOutput) {
  CCliProgress view(m_file, CliOutput::Terminal, {}, /*settleMs=*/0);
  view.BeginFile("[1/1] a.mov", "/o/th_a.wmv", 0);
  view.RunBegan(RunKind::PrePass, "/i/a.mov.avi");
  view.RunEnded(RunKind::PrePass, RunEnd::Done, "");
  EXPECT_EQ(Written(), "\r[1/1] a.mov  Processing MOV\033[K");
  view.RunBegan(RunKind::Conversion, "/o/th_a.wmv");
  view.ToolOutput("  Duration: 00:00:10.00, start\nframe= 9 time=00:00:05.00 speed=2x\r");
  EXPECT_NE(Written().find("\r[1/1] a.mov   50%  2.00x  0:03 left\033[K"), std::string::npos) << Written();
}

// The first status lines of a run measure the tool's start-up: its time
// left ("7:44 left" for a ten-second run) is shown only once the speed has
// been seen for a while, here longer than the test lasts; the percentage
// and the speed are shown at once.
TEST_F(CliProgressTest, TerminalLineShowsTimeLeftOnlyOnceTheSpeedHasSettled) {
  CCliProgress view(m_file, CliOutput::Terminal, {}, /*settleMs=*/3600 * 1000);
  view.BeginFile("[1/1] a.avi", "/o/th_a.wmv", 0);
  view.RunBegan(RunKind::Conversion, "/o/th_a.wmv");
  view.ToolOutput("  Duration: 00:00:10.00, start\nframe= 1 time=00:00:00.04 speed=0.01x\r");
  view.ToolOutput("frame= 9 time=00:00:05.00 speed=2x\r");
  const std::string written = Written();
  EXPECT_NE(written.find("\r[1/1] a.avi    0%  0.01x\033[K"), std::string::npos) << written;
  EXPECT_NE(written.find("\r[1/1] a.avi   50%  2.00x\033[K"), std::string::npos) << written;
  EXPECT_EQ(written.find(" left"), std::string::npos) << written;
}

}  // namespace
}  // namespace tl
