// tesselink-cli convert --jobs: a batch converted several files at once
// gives what the one-at-a-time batch gives, and a signal stops all of it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>

#include "tests/support/BackgroundRun.h"
#include "tests/support/E2eHome.h"
#include "tests/support/HeldInput.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::BackgroundRun;
using tl::test::FileExists;
using tl::test::ListDir;
using tl::test::MakeSample;
using tl::test::Probe;
using tl::test::ReadFile;
using tl::test::RunProgram;
using tl::test::WaitUntil;
using tl::test::WriteFile;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

constexpr const char* kBanner = "====================\n";

class ConvertJobsTest : public tl::test::E2eTest {
 protected:
  void SetUp() override { tl::test::PopulateAppDir(m_app.path(), /*copy=*/true); }
  std::vector<std::string> Cli(std::vector<std::string> args) const {
    args.insert(args.begin(), m_app / "tesselink-cli");
    return args;
  }
  tl::test::TempDir m_app, m_work;
};

// What a batch left: its exit code, output files with what ffprobe reads in
// them, the library folder and its playlist.
struct BatchResult {
  int exitCode = -1;
  std::map<std::string, std::string> outputs;  // name -> probe summary
  std::vector<std::string> library;
  std::string playlist;
  std::string log;
};

std::string Summary(const tl::test::ProbeInfo& info) {
  if (!info.ok) return "unreadable";
  char duration[32];
  std::snprintf(duration, sizeof duration, "%.1f", info.duration);
  return info.formatName + " " + info.videoCodec + " " + info.audioCodec + " " + std::to_string(info.width) + "x" +
         std::to_string(info.height) + " " + duration;
}

// Two inputs share a base name in different folders, a third already holds
// the name the second would get, one is not media at all, one has no
// picture and one goes through the MOV pre-pass.
TEST_F(ConvertJobsTest, ParallelBatchGivesTheSequentialResults) {
  const std::string src = m_work / "src";
  std::filesystem::create_directories(src + "/one");
  std::filesystem::create_directories(src + "/two");
  MakeSample(src + "/one/clip.avi", 1, "160x120");
  MakeSample(src + "/two/clip.avi", 1, "176x144");
  MakeSample(src + "/clip (2).mkv", 1, "128x96");
  MakeSample(src + "/tone.mp3", 1, "160x120", true, {"-vn"});
  MakeSample(src + "/take.mov", 1, "160x120");
  WriteFile(src + "/broken.avi", "this is not media");
  const std::vector<std::string> inputs = {"src/two/clip.avi", "src/tone.mp3", "src/broken.avi",
                                           "src/one/clip.avi", "src/take.mov", "src/clip (2).mkv"};

  std::map<std::string, BatchResult> results;
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(std::string("--jobs ") + jobs);
    const std::string out = std::string("out") + jobs, library = m_work / (std::string("library") + jobs);
    std::vector<std::string> args = {"convert", "--verbose", "--format", "0", "--out",
                                     out,       "--library", "--jobs",   jobs};
    args.insert(args.end(), inputs.begin(), inputs.end());
    const auto r = RunProgram(Cli(args), m_work.path(), {"TESSELINK_LIBRARY=" + library});
    BatchResult& result = results[jobs];
    result.exitCode = r.exitCode;
    result.log = r.output;
    for (const std::string& name : ListDir(m_work / out))
      result.outputs[name] = Summary(Probe(m_work / (out + "/" + name)));
    result.library = ListDir(library);
    result.playlist = ReadFile(library + "/Tesselink.m3u");
    EXPECT_EQ(m_home.WorkFilesLeft(), std::vector<std::string>{}) << "a working folder was left";
  }

  BatchResult& one = results["1"];
  BatchResult& three = results["3"];
  EXPECT_EQ(one.exitCode, 1) << one.log;
  EXPECT_EQ(three.exitCode, one.exitCode) << three.log;
  // The file that sorts first keeps the plain name, whichever ends first.
  const std::vector<std::string> names = {"th_clip (2).wmv", "th_clip (3).wmv", "th_clip.wmv", "th_take.wmv",
                                          "th_tone.wmv"};
  std::vector<std::string> written;
  for (const auto& [name, summary] : one.outputs) written.push_back(name);
  EXPECT_EQ(written, names);
  EXPECT_EQ(one.outputs["th_clip (2).wmv"].rfind("asf wmv2 wmav2 128x96 ", 0), 0u);
  EXPECT_EQ(one.outputs["th_clip.wmv"].rfind("asf wmv2 wmav2 160x120 ", 0), 0u);
  EXPECT_EQ(one.outputs["th_clip (3).wmv"].rfind("asf wmv2 wmav2 176x144 ", 0), 0u);
  EXPECT_EQ(one.outputs["th_take.wmv"].rfind("asf wmv2 wmav2 160x120 ", 0), 0u);
  EXPECT_EQ(one.outputs["th_tone.wmv"].rfind("asf  wmav2 ", 0), 0u);
  EXPECT_EQ(three.outputs, one.outputs);
  EXPECT_EQ(three.library, one.library);
  EXPECT_EQ(three.playlist, one.playlist);
  EXPECT_EQ(Count(one.playlist, "\n"), 6u) << one.playlist;  // the header and five files

  // Each file's text stays together: between two tools' output lines there
  // is always the end banner of the first file.
  for (const BatchResult* result : {&one, &three}) {
    EXPECT_EQ(Count(result->log, "Failed !"), 1u) << result->log;
    EXPECT_EQ(Count(result->log, "Importing to iTunes ..."), 5u) << result->log;
    size_t from = result->log.find("Output #0");
    for (size_t at; from != std::string::npos && (at = result->log.find("Output #0", from + 1)) != std::string::npos;
         from = at) {
      EXPECT_NE(result->log.substr(from, at - from).find(kBanner), std::string::npos) << result->log;
    }
  }
}

// The user's own video bears the name a.avi's output would take, and is an
// input of the same batch: it is read, never replaced, and the outputs are
// the same whatever --jobs is.
TEST_F(ConvertJobsTest, AnInputThatBearsAnOutputsNameStaysAndJobsChangeNothing) {
  MakeSample(m_work / "a.avi", 1, "160x120");
  std::map<std::string, std::map<std::string, std::string>> outputs;
  for (const char* jobs : {"1", "2"}) {
    SCOPED_TRACE(std::string("--jobs ") + jobs);
    const std::string out = std::string("o") + jobs;
    std::filesystem::create_directories(m_work / out);
    MakeSample(m_work / (out + "/th_a.wmv"), 9, "176x144");
    const std::string own = Summary(Probe(m_work / (out + "/th_a.wmv")));
    const auto r = RunProgram(
        Cli({"convert", "--jobs", jobs, "--format", "0", "--out", out, "a.avi", out + "/th_a.wmv"}), m_work.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const std::string& name : ListDir(m_work / out))
      outputs[jobs][name] = Summary(Probe(m_work / (out + "/" + name)));
    EXPECT_EQ(outputs[jobs]["th_a.wmv"], own) << "the user's video was replaced";
  }
  EXPECT_EQ(outputs["1"], outputs["2"]);
  EXPECT_EQ(outputs["1"]["th_a (2).wmv"].rfind("asf wmv2 wmav2 160x120 1.", 0), 0u) << outputs["1"]["th_a (2).wmv"];
  EXPECT_EQ(outputs["1"]["th_th_a.wmv"].rfind("asf wmv2 wmav2 176x144 9.", 0), 0u) << outputs["1"]["th_th_a.wmv"];
}

// Real FFmpeg held in the middle of two files at once (it reads pipes that
// hold only the first part of each); a third file has ended. An earlier
// run's file of a name being written stays as it was.
TEST_F(ConvertJobsTest, CtrlCStopsEveryToolAndRemovesEveryUnfinishedOutput) {
  MakeSample(m_work / "a.avi", 1, "160x120");
  const tl::test::TempDir samples, heldTools;
  MakeSample(samples / "whole.avi", 2, "160x120");
  std::vector<std::unique_ptr<tl::test::HeldInput>> held;
  for (const char* name : {"b.avi", "c.avi"}) {
    held.push_back(std::make_unique<tl::test::HeldInput>(m_work / name, ReadFile(samples / "whole.avi")));
    held.back()->Pump();  // its first half; no more follows
  }
  std::vector<std::string> env;
  env.push_back("PATH=" + tl::test::HeldInput::ToolPath(heldTools.path()));

  std::filesystem::create_directories(m_work / "out");
  WriteFile(m_work / "out/th_b.wmv", "earlier th_b.wmv");

  BackgroundRun run(
      Cli({"convert", "--verbose", "--format", "0", "--out", "out", "--jobs", "3", "a.avi", "b.avi", "c.avi"}),
      m_work.path(), env, m_work / "log.txt");
  // The tools are the ffmpeg runs that write the outputs (not the
  // adapter's own look at the encoders).
  const auto tools = [&] {
    std::vector<pid_t> found;
    for (pid_t pid : tl::test::DescendantsRunning(run.Pid(), "ffmpeg"))
      if (tl::test::CommandLineOf(pid).find(".wmv") != std::string::npos) found.push_back(pid);
    return found;
  };
  ASSERT_TRUE(WaitUntil([&] {
    // th_a.wmv, the earlier th_b.wmv and the two files being written, under
    // their temporary names.
    return Count(run.Output(), "Done !") == 1 && ListDir(m_work / "out").size() == 4 && tools().size() == 2;
  })) << run.Output();
  const std::vector<pid_t> running = tools();
  ASSERT_EQ(running.size(), 2u);
  // One program runs the whole batch: no second one below it.
  EXPECT_TRUE(tl::test::DescendantsRunning(run.Pid(), "tesselink-cli").empty());
  std::vector<pid_t> groups;
  for (pid_t tool : running) groups.push_back(getpgid(tool));

  kill(run.Pid(), SIGINT);
  EXPECT_EQ(run.Wait(), 1000 + SIGINT) << run.Output();
  for (size_t i = 0; i < running.size(); ++i)
    EXPECT_TRUE(WaitUntil([&] { return tl::test::ProcessGone(running[i], groups[i]); }, 2000))
        << "tool " << running[i] << " is still running";
  EXPECT_EQ(ListDir(m_work / "out"), (std::vector<std::string>{"th_a.wmv", "th_b.wmv"}));
  EXPECT_EQ(ReadFile(m_work / "out/th_b.wmv"), "earlier th_b.wmv");
  const tl::test::ProbeInfo finished = Probe(m_work / "out/th_a.wmv");
  EXPECT_EQ(finished.videoCodec, "wmv2");
  EXPECT_NEAR(finished.duration, 1.0, 0.25);
  EXPECT_EQ(m_home.WorkFilesLeft(), std::vector<std::string>{}) << "a working folder was left";
}

}  // namespace
