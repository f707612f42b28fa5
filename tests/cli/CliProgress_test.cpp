// The command line's display fed as the workers feed it: tool chunks, end
// banners and the import's texts, from the threads they come from.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include "cli/CliProgress.h"
#include "platform/ToolRelay.h"

namespace tl {
namespace {

constexpr const char* kImporting = "Importing to iTunes ...";

// A thread of its own that runs each task given, one at a time, and waits
// for it: a job thread that stays alive between its texts.
class CThread {
 public:
  CThread() : m_thread([this] { Loop(); }) {}
  ~CThread() {
    Run({});
    m_thread.join();
  }
  void Run(std::function<void()> task) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_quit = !task;
    m_task = std::move(task);
    m_pending = true;
    m_cv.notify_all();
    m_cv.wait(lock, [&] { return !m_pending; });
  }

 private:
  void Loop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_cv.wait(lock, [&] { return m_pending; });
      if (m_task) m_task();
      m_pending = false;
      const bool quit = m_quit;
      m_cv.notify_all();
      if (quit) return;
    }
  }
  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::function<void()> m_task;
  bool m_pending = false, m_quit = false;
  std::thread m_thread;
};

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

// The import of the first file runs on its job thread while the second file
// converts on another: each banner counts where it belongs.
TEST_F(CliProgressTest, ResultLinesAndImportsFromTheirOwnThreads) {
  CCliProgress view(m_file, CliOutput::Lines, {}, kImporting);
  CThread jobA, jobB;
  view.BeginFile("[1/2] a.avi", "/o/th_a.wmv", 0);
  jobA.Run([&] {
    view.ToolOutput("  Duration: 00:00:10.00, start\nframe= 9 time=00:00:05.00 speed=2x\r");
    view.SetText(kDoneBanner);
  });
  view.EndFile();
  view.BeginFile("[2/2] b.avi", "/o/th_b.wmv", 0);
  jobA.Run([&] { view.SetText(kImporting); });
  jobB.Run([&] { view.SetText(FailureBanner("Failed !", "b.avi: Invalid data found when processing input")); });
  jobA.Run([&] { view.SetText(FailureBanner("Failed !", "the library cannot be written")); });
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
  CCliProgress view(m_file, CliOutput::Terminal, {}, kImporting);
  view.AddStep("ffmpeg version", "convert");
  CThread job;
  view.BeginFile("[1/1] DVD title 3", "/o/RIP1.mp4", 60, "rip");
  job.Run([&] {
    view.ToolOutput("VIDEO:  MPEG2  352x240  (aspect 3)  29.970 fps  9000.0 kbps\n");
    view.ToolOutput("Pos:  30.0s    899f ( 5%) 59.94fps Trem:   0min   0mb  A-V:0.000 [0:0]\r");
    view.ToolOutput("ffmpeg version 5.1\n  Duration: 00:00:20.00, start: 0.0\n");
    view.ToolOutput("frame= 1 time=00:00:05.00 bitrate=1 speed=2.5x\r");
    view.SetText(kDoneBanner);
  });
  view.EndFile();
  const std::string written = Written();
  for (const char* line : {"\r[1/1] DVD title 3  rip   50%  2.00x  0:15 left\033[K",
                           "\r[1/1] DVD title 3  convert   25%  2.50x  0:06 left\033[K",
                           "\r[1/1] DVD title 3  convert  100%  2.50x  0:00 left\033[K",
                           "\r\033[K[1/1] DVD title 3 -> /o/RIP1.mp4\n"})
    EXPECT_NE(written.find(line), std::string::npos) << line << " in " << written;
}

}  // namespace
}  // namespace tl
