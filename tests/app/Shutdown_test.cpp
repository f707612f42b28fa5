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
#include "dvd/DvdDiscLists.h"
#include "dvd/DvdProbe.h"
#include "dvd/DvdRipCommand.h"
#include "dvd/DvdRipJob.h"
#include "dvd/DvdWindows.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::ReadFile;

// Each tool records its name, pid and arguments, then sleeps.
const char* kSleeper = "#!/bin/sh\necho \"$(basename \"$0\") $$ $*\" >> calls.txt\nexec sleep 30\n";

struct ProbeDialog : IDvdDialog {
  tl::MemoryList titles, chapters, audio, subtitles, drives;
  CDvdDiscLists Lists() { return {&titles, &chapters, &audio, &subtitles}; }
  void SendDvdInfoReady() override { OnDvdInfoReady(Lists()); }
};

class ShutdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_strAppDir = m_app.path();
    for (const char* tool : {"codec.dll", "excodec.dll", "faad.dll", "cscript.exe"}) {
      tl::test::WriteFile(m_app / tool, kSleeper);
      chmod((m_app / tool).c_str(), 0755);
    }
    for (const std::string& name : GetConvertProfileNames()) m_formats.AddString(name);
    m_formats.SetCurSel(0);
    g_pFileList = &m_files;
    g_pFormatCombo = &m_formats;
    g_hConvertLog = &m_convertLog;
    g_hDvdLog = &m_dvdLog;
    g_hDvdDlg = &m_dialog;
  }
  void TearDown() override {
    StopAllWorkAndWait();
    g_pFileList = nullptr;
    g_pFormatCombo = nullptr;
    g_hConvertLog = nullptr;
    g_hDvdLog = nullptr;
    g_hDvdDlg = nullptr;
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(m_app / "calls.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  tl::test::TempDir m_app, m_src, m_out;
  tl::MemoryList m_files{true};
  tl::MemoryList m_formats;
  tl::MemoryLog m_convertLog, m_dvdLog;
  ProbeDialog m_dialog;
};

TEST_F(ShutdownTest, StopsEveryToolAndWaitsForEveryWorker) {
  tl::test::WriteFile(m_src / "a.avi", "media");
  tl::test::WriteFile(m_src / "b.avi", "media");
  m_files.AddString(m_src / "a.avi");
  m_files.AddString(m_src / "b.avi");
  ASSERT_TRUE(StartConvertBatch(m_out.path(), "", ""));

  m_dialog.drives.AddString("/dev/sr0");
  m_dialog.drives.SetCurSel(0);
  ASSERT_TRUE(OnProbeDisc(m_dialog.Lists(), m_dialog.drives));

  g_strDvdOutDir = m_out.path() + "/";
  g_strDvdBaseName = "RIP140509";
  g_nDvdFormat = 0;
  g_strDvdRipFile = "\"" + m_out.path() + "/140509.avi\"";
  g_bDvdToITunes = true;
  tl::test::WriteFile(m_out / "140509.avi", "ripped so far");
  ASSERT_TRUE(StartDvdJob("excodec.dll rip", DvdJobKind::RipAndConvert));

  for (int i = 0; i < 1000 && Calls().size() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(Calls().size(), 3u);

  const auto start = std::chrono::steady_clock::now();
  StopAllWorkAndWait();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("stop and wait with three tools running: %.3f s\n", seconds);
  EXPECT_LT(seconds, 5.0);

  EXPECT_FALSE(IsConvertBatchRunning());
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
  // The rip is all there is of the disc: it stays.
  EXPECT_EQ(ReadFile(m_out / "140509.avi"), "ripped so far");
}

}  // namespace
