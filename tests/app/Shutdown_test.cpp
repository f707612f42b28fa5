// The program's end with every kind of worker busy at once: a conversion
// batch, a disc probe and a rip with post-conversion and import, each
// running a tool that would go on for half a minute.
#include "app/Shutdown.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "convert/ConvertProfiles.h"
#include "convert/ConvertWorker.h"
#include "convert/ToolRunner.h"
#include "dvd/DvdProbe.h"
#include "dvd/DvdRipCommand.h"
#include "dvd/DvdRipJob.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "tests/support/BatchRecorder.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::ReadFile;

class ShutdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_strAppDir = m_app.path();
    // Each tool records its name, pid and arguments, then sleeps.
    for (const std::string tool : {"codec.dll", "excodec.dll", "faad.dll", "cscript.exe"})
      tl::test::InstallFakeTool(m_app / tool,
                                {{"append", m_app / "calls.txt", tool + " {pid} {args}"}, {"sleep", "30000"}});
  }
  void TearDown() override { StopAllWorkAndWait(); }
  std::vector<std::string> Calls() {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(m_app / "calls.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  tl::test::TempDir m_app, m_src, m_out;
  tl::MemoryLog m_convertLog, m_dvdLog;
  tl::test::BatchRecorder m_convertEvents{m_convertLog};
};

TEST_F(ShutdownTest, StopsEveryToolAndWaitsForEveryWorker) {
  tl::test::WriteFile(m_src / "a.avi", "media");
  tl::test::WriteFile(m_src / "b.avi", "media");
  ConvertWorker worker(MakeConvertBatch({m_src / "a.avi", m_src / "b.avi"}, m_out.path(), 0), m_convertEvents);
  ASSERT_TRUE(worker.Start());

  ASSERT_TRUE(StartDvdProbe("/dev/sr0", &m_dvdLog, {}));

  DvdRipChoices choices;
  choices.folder = m_out.path() + "/";
  choices.drive = "/dev/sr0";
  choices.toITunes = 1;
  tl::test::WriteFile(m_out / "140509.avi", "ripped so far");
  DvdRipRequest request = BuildDvdRipCommandAt(choices, false, false, "140509");
  ASSERT_EQ(request.kind, DvdJobKind::RipAndConvert);
  request.command = "excodec.dll rip";
  ASSERT_TRUE(StartDvdJob(request, &m_dvdLog));

  for (int i = 0; i < 1000 && Calls().size() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(Calls().size(), 3u);

  const auto start = std::chrono::steady_clock::now();
  StopAllWorkAndWait();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("stop and wait with three tools running: %.3f s\n", seconds);
  EXPECT_LT(seconds, 5.0);

  EXPECT_FALSE(worker.IsRunning());
  EXPECT_FALSE(IsDvdProbeRunning());
  EXPECT_FALSE(IsDvdJobRunning());
  // The three tools that ran are gone; nothing ran after them: no second
  // file, no post-conversion, no import.
  const std::vector<std::string> calls = Calls();
  EXPECT_EQ(calls.size(), 3u);
  for (const std::string& call : calls) {
    std::istringstream fields(call);
    std::string tool;
    pid_t pid = 0;
    fields >> tool >> pid;
    EXPECT_TRUE(tool == "codec.dll" || tool == "excodec.dll") << call;
    EXPECT_NE(kill(pid, 0), 0) << call << " still runs";
  }
  // A file of the same time of day from before is no file of this job: it stays.
  EXPECT_EQ(ReadFile(m_out / "140509.avi"), "ripped so far");
}

}  // namespace
