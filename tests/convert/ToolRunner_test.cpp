// The converter's tool runner against a fake tool installed as codec.dll in
// a temporary application folder. The fake does what its arguments say
// (tests/support/FakeTool.cpp), so each case is one argument text.
#include "convert/ToolRunner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using tl::test::FileExists;

const std::string kFailedHead = "====================\nFailed !\n====================\n";

// What the log was given, and the state of the run at that moment.
struct LogEntry {
  std::string text;
  bool wavExists;
  bool toolPublished;
};

class RecordingLog : public tl::ILogWindow {
 public:
  explicit RecordingLog(std::string wavPath) : m_wavPath(std::move(wavPath)) {}
  const tl::ProcessHandle* tool = nullptr;  // the job's, whose run is published
  void SetText(const std::string& text) override {
    LogEntry entry{text, FileExists(m_wavPath), tool != nullptr && tool->load() != 0};
    std::function<void(const std::string&)> onText;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_entries.push_back(std::move(entry));
      onText = m_onText;
    }
    if (onText) onText(text);
  }
  void OnText(std::function<void(const std::string&)> fn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onText = std::move(fn);
  }
  std::vector<LogEntry> Entries() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& e : Entries()) texts.push_back(e.text);
    return texts;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
  }

 private:
  std::mutex m_mutex;
  std::string m_wavPath;
  std::vector<LogEntry> m_entries;
  std::function<void(const std::string&)> m_onText;
};

// The state of the run at the moment the runner deletes the temporary WAV,
// noted by this program's own unlink (below).
std::atomic<int> s_wavDeletions{0};

bool NamesTheWav(std::string_view path) {
  const std::string_view wav = kTempWav;
  return path.size() >= wav.size() && path.substr(path.size() - wav.size()) == wav;
}

}  // namespace

// Stands in front of the C library's unlink for this test program, so that a
// test sees the deletion itself instead of watching for it from another
// thread.
extern "C" int unlink(const char* path) noexcept {
  if (NamesTheWav(path)) {
    ++s_wavDeletions;
  }
  return unlinkat(AT_FDCWD, path, 0);
}

namespace {

bool IsRunning(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

class ToolRunnerTest : public ::testing::Test {
 protected:
  ToolRunnerTest() : m_wav(m_dir / kTempWav), m_log(m_wav) {}

  void SetUp() override {
    g_strAppDir = m_dir.path();
    InstallFake("codec.dll");
    m_job.log = &m_log;
    m_job.workDir = m_dir.path();
    m_log.tool = &m_job.tool;
  }

  void InstallFake(const std::string& name) { fs::create_symlink(TESSELINK_FAKE_TOOL, m_dir / name); }

  // A leftover WAV from an earlier step, as a pipeline would leave it.
  void PlantWav() { tl::test::WriteFile(m_wav, "RIFF"); }

  tl::test::TempDir m_dir;
  std::string m_wav;
  RecordingLog m_log;
  ConvertJobContext m_job;
};

TEST_F(ToolRunnerTest, ShowsEachChunkWithoutTheMarkerThenTheBanner) {
  struct Case {
    const char* what;
    std::string args;
    std::vector<std::string> shown;  // before the banner
  };
  const Case cases[] = {
      {"start-up banner chunk skipped, its neighbours shown",
       "print alpha drain banner drain print omega",
       {"alpha\n", "omega\n"}},
      {"marker in the middle drops the whole chunk",
       "print before drain raw \"text FFmpeg text\" drain print after",
       {"before\n", "after\n"}},
      {"marker is matched with its exact case", "print \"ffmpeg and FFMPEG\"", {"ffmpeg and FFMPEG\n"}},
      {"standard error reaches the log", "eprint \"on stderr\"", {"on stderr\n"}},
      {"a silent tool leaves the previous text until the banner", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_log.Clear();
    PlantWav();
    const tl::RunOutcome outcome = RunCodec(m_job, c.args);
    EXPECT_EQ(outcome.kind, tl::RunOutcome::Clean);
    std::vector<std::string> expected = c.shown;
    expected.push_back(tl::kDoneBanner);
    EXPECT_EQ(m_log.Texts(), expected);
    EXPECT_FALSE(FileExists(m_wav));
  }
}

TEST_F(ToolRunnerTest, EffectsComeInOrderChunksBannerDeletion) {
  // The log notes the state at each text, unlink at the deletion: the WAV
  // goes once, after the banner.
  s_wavDeletions = 0;

  // The tool makes the WAV itself, in the job's folder.
  const tl::RunOutcome outcome = RunCodec(m_job, "touch _tmp982203.wav print one drain print two");

  EXPECT_EQ(outcome.kind, tl::RunOutcome::Clean);
  const std::vector<LogEntry> entries = m_log.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "one\n");
  EXPECT_EQ(entries[1].text, "two\n");
  EXPECT_EQ(entries[2].text, tl::kDoneBanner);
  for (const auto& e : entries) {
    SCOPED_TRACE(e.text);
    EXPECT_TRUE(e.wavExists);  // deletion comes after the banner
  }
  EXPECT_TRUE(entries[0].toolPublished);  // cancellable while it talks
  EXPECT_FALSE(entries[2].toolPublished);
  ASSERT_EQ(s_wavDeletions.load(), 1) << "the runner deletes the WAV once, with unlink";
  EXPECT_FALSE(FileExists(m_wav));
  EXPECT_EQ(m_job.tool, 0);
}

TEST_F(ToolRunnerTest, CancelMidRunEndsLikeACleanRun) {
  std::promise<void> ready;
  m_log.OnText([&](const std::string& text) {
    if (text == "ready\n") ready.set_value();
  });
  tl::RunOutcome outcome;
  std::thread job([&] { outcome = RunCodec(m_job, "touch _tmp982203.wav print ready hang"); });
  ASSERT_EQ(ready.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
  const pid_t tool = m_job.tool.load();
  ASSERT_NE(tool, 0);

  CancelJobRuns(m_job);
  job.join();

  EXPECT_EQ(outcome.kind, tl::RunOutcome::Cancelled);
  EXPECT_EQ(m_log.Texts().back(), tl::kDoneBanner);
  EXPECT_EQ(m_job.tool, 0);
  EXPECT_FALSE(FileExists(m_wav));
  EXPECT_NE(kill(tool, 0), 0) << "the tool was not reaped";
}

TEST_F(ToolRunnerTest, CancelWithoutARunTouchesNoProcess) {
  // A bystander child of ours; a cancel that sent a signal to pid 0 or -1
  // would take it (and this test) down.
  tl::ChildProcess bystander;
  std::string error;
  ASSERT_TRUE(bystander.Start(tl::QuotePath(TESSELINK_FAKE_TOOL) + " hang", false, &error)) << error;

  CancelJobRuns(m_job);
  EXPECT_EQ(RunCodec(m_job, "print finished").kind, tl::RunOutcome::Clean);
  CancelJobRuns(m_job);  // after a run the handle is empty again

  EXPECT_EQ(m_job.tool, 0);
  EXPECT_TRUE(IsRunning(bystander.Pid()));
  EXPECT_EQ(m_log.Texts().back(), tl::kDoneBanner);
  kill(bystander.Pid(), SIGKILL);
  bystander.WaitForEnd();
  bystander.Reap();
}

TEST_F(ToolRunnerTest, FailedRunEndsWithTheFailureBannerAndTheReason) {
  struct Case {
    const char* what;
    bool installed;
    std::string args;
    std::string lastLine;
  };
  const Case cases[] = {
      {"codec.dll missing", false, "-i in.avi out.mp4", "cannot start codec.dll: program not found"},
      {"non-zero exit", true, "print \"first line\" print \"last words\" print \"\" exit 3", "last words"},
      {"last line without a line end", true, "print early raw \"partial line\" exit 1", "partial line"},
      // Progress says nothing of why: without another line, the exit says it.
      {"only progress lines, ended by carriage returns", true, "raw \"frame=1\rframe=2\r\" exit 1",
       "the tool ended with exit code 1"},
      {"a sign-off after the reason", true, "print \"Cannot open demuxer.\" print \"\" print \"Exiting...\" exit 1",
       "Cannot open demuxer."},
      {"killed by SIGSEGV", true, "print \"about to crash\" crash segv", "the tool was killed by signal 11 (SIGSEGV)"},
      {"killed by SIGABRT", true, "print \"about to abort\" crash abort", "the tool was killed by signal 6 (SIGABRT)"},
      {"the adapter names the tool that was killed", true,
       "eprint \"codec.dll: ffmpeg was killed by signal 11 (SIGSEGV)\" crash segv",
       "codec.dll: ffmpeg was killed by signal 11 (SIGSEGV)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(m_dir / "codec.dll");
    if (c.installed) InstallFake("codec.dll");
    m_log.Clear();
    PlantWav();
    const tl::RunOutcome outcome = RunCodec(m_job, c.args);
    EXPECT_EQ(outcome.kind, tl::RunOutcome::Failed);
    ASSERT_FALSE(m_log.Texts().empty());
    EXPECT_EQ(m_log.Texts().back(), kFailedHead + c.lastLine);
    EXPECT_EQ(m_job.tool, 0);
    EXPECT_FALSE(FileExists(m_wav));
  }
}

TEST_F(ToolRunnerTest, FloodKeepsFlowingInBoundedChunks) {
  const size_t kFlood = 6 * 1024 * 1024;
  size_t total = 0, largest = 0, chunks = 0;
  std::mutex mutex;
  m_log.OnText([&](const std::string& text) {
    if (text == tl::kDoneBanner) return;
    std::lock_guard<std::mutex> lock(mutex);
    total += text.size();
    largest = std::max(largest, text.size());
    ++chunks;
  });
  // A second print after the flood proves the tool was never blocked on a
  // full pipe: it could only get there if every byte was read.
  const tl::RunOutcome outcome = RunCodec(m_job, "flood " + std::to_string(kFlood) + " print end");
  EXPECT_EQ(outcome.kind, tl::RunOutcome::Clean);
  EXPECT_EQ(total, kFlood + 4);
  EXPECT_LE(largest, 4095u);
  EXPECT_GE(chunks, kFlood / 4095);
}

TEST_F(ToolRunnerTest, EachArgumentArrivesWhole) {
  struct Case {
    const char* what;
    std::string tail;  // after "argv args.txt "
    std::vector<std::string> received;
  };
  const std::string nasty = "%PATH% $$PART$$ $(id);|&`x`.avi";
  const Case cases[] = {
      {"quoted name with spaces", tl::QuotePath("/in/my file.avi"), {"/in/my file.avi"}},
      {"double quote in a name", tl::QuotePath("/in/say \"hi\".avi"), {"/in/say \"hi\".avi"}},
      {"backslashes, one before the closing quote", tl::QuotePath("C:\\dir\\x\\"), {"C:\\dir\\x\\"}},
      {"names that look like options", tl::QuotePath("-y") + " " + tl::QuotePath("-i.avi"), {"-y", "-i.avi"}},
      {"shell and placeholder characters", tl::QuotePath(nasty), {nasty}},
      {"UTF-8 bytes unchanged", tl::QuotePath("/in/Ünïcode ñame.avi"), {"/in/Ünïcode ñame.avi"}},
      {"a profile line's doubled blanks", " -i \"a b.avi\"  -y  out.mp4", {"-i", "a b.avi", "-y", "out.mp4"}},
      {"runtime escapes", R"(a\\\"b "c""d" e\f)", {"a\\\"b", "c\"d", "e\\f"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(m_dir / "args.txt");
    EXPECT_EQ(RunCodec(m_job, "argv args.txt " + c.tail).kind, tl::RunOutcome::Clean);
    std::string expected;
    for (const auto& a : c.received) expected += a + "\n";
    EXPECT_EQ(tl::test::ReadFile(m_dir / "args.txt"), expected);
  }
}

TEST_F(ToolRunnerTest, FaadDecodesIntoTheTemporaryWavAndWaits) {
  InstallFake("faad.dll");
  // The fake decoder takes a moment, then writes its arguments to the file
  // named by -o: the file is complete only if RunFaad waited.
  const tl::RunOutcome outcome = RunFaad(m_job, tl::QuotePath("/music/a b.aac"));
  EXPECT_EQ(outcome.kind, tl::RunOutcome::Clean);
  EXPECT_EQ(tl::test::ReadFile(m_wav), "-o\n_tmp982203.wav\n/music/a b.aac\n");
  EXPECT_TRUE(m_log.Entries().empty());
}

// The MOV pre-pass belongs to its file: stopping the file's runs (a window's
// Close) ends it as it ends the FFmpeg run.
TEST_F(ToolRunnerTest, HiddenRunWaitsAndStopsWithItsJob) {
  const tl::RunOutcome ok = RunHidden(m_job, "codec.dll print noisy touch done.txt");
  EXPECT_EQ(ok.kind, tl::RunOutcome::Clean);
  EXPECT_TRUE(FileExists(m_dir / "done.txt"));

  tl::RunOutcome cut;
  std::thread job([&] { cut = RunHidden(m_job, "codec.dll hang"); });
  for (int i = 0; i < 2000 && m_job.helper.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_NE(m_job.helper.load(), 0);
  CancelJobRuns(m_job);
  job.join();
  EXPECT_EQ(cut.kind, tl::RunOutcome::Cancelled);

  const tl::RunOutcome failed = RunHidden(m_job, "codec.dll print \"last words\" exit 4");
  EXPECT_EQ(failed.kind, tl::RunOutcome::Failed);
  EXPECT_TRUE(m_log.Entries().empty());
  EXPECT_EQ(m_job.tool, 0);
}

}  // namespace
