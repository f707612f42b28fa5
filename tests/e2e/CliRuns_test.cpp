// tesselink-cli as scripts meet it: stopped by a signal in the middle of a
// file (it then dies by that signal, as BackgroundRun::Wait reports with
// 1000 + the signal), run again with --resume, started under nohup, cut off
// by a closed pipe, inside a shell loop, two runs side by side from one
// application folder, and an application folder and a source folder that
// cannot be written.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/OutputLedger.h"
#include "tests/convert/FlvTestFiles.h"
#include "tests/support/BackgroundRun.h"
#include "tests/support/E2eHome.h"
#include "tests/support/HeldInput.h"
#include "tests/support/MissingTool.h"
#include "tests/support/PrivateMounts.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using tl::test::FileExists;
using tl::test::ListDir;
using tl::test::ReadFile;
using tl::test::RunProgram;
using tl::test::WriteFile;

using tl::test::BackgroundRun;
using tl::test::CommandLineOf;
using tl::test::WaitUntil;

// The first process below root whose command line starts with program and
// holds marker, or 0.
pid_t DescendantRunning(pid_t root, const std::string& program, const std::string& marker) {
  for (pid_t pid : tl::test::DescendantsRunning(root, marker))
    if (CommandLineOf(pid).rfind(program, 0) == 0) return pid;
  return 0;
}

// A temporary of finalPath (see OutputLedger.h) is in its folder.
bool PartExists(const std::string& finalPath) {
  for (const std::string& name : ListDir(fs::path(finalPath).parent_path()))
    if (tl::IsPartFileOf(name, finalPath, nullptr)) return true;
  return false;
}

// The names in folder that are some run's temporaries.
std::vector<std::string> PartsIn(const std::string& folder) {
  std::vector<std::string> parts;
  for (const std::string& name : ListDir(folder))
    if (name.find(".tesselink-part-") != std::string::npos) parts.push_back(name);
  return parts;
}

// The tool and every process of its group (it leads one of its own) are gone.
bool ToolGone(pid_t tool, pid_t group) { return group > 0 && tl::test::ProcessGone(tool, group); }

void MakeTone(const std::string& path, int frequency, int seconds, const std::vector<std::string>& codec) {
  std::vector<std::string> argv = {
      "ffmpeg",
      "-v",
      "error",
      "-y",
      "-f",
      "lavfi",
      "-i",
      "sine=frequency=" + std::to_string(frequency) + ":sample_rate=44100:duration=" + std::to_string(seconds)};
  argv.insert(argv.end(), codec.begin(), codec.end());
  argv.push_back(path);
  const auto r = RunProgram(argv);
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

class CliRunsTest : public tl::test::E2eTest {
 protected:
  void SetUp() override { tl::test::PopulateAppDir(m_app.path(), /*copy=*/true); }
  std::unique_ptr<BackgroundRun> Start(std::vector<std::string> args, const std::string& log) {
    args.insert(args.begin(), m_app / "tesselink-cli");
    args.insert(args.begin(), m_runAs.begin(), m_runAs.end());
    std::vector<std::string> env;
    if (!m_path.empty()) env.push_back("PATH=" + m_path);
    return std::make_unique<BackgroundRun>(args, m_work.path(), env, m_work / log);
  }
  // Puts the fake tool in place of a tool of the application folder.
  void InstallFake(const std::string& tool, const tl::test::FakeSteps& steps) {
    tl::test::InstallFakeTool(m_app / tool, steps);
    // What the fakes write is no media; the look at it is not what these
    // tests judge.
    tl::test::InstallMediaCheckStandIn(m_app.path());
  }
  // A tool that leaves its output half-written, notes its pid for HeldTool
  // and hangs.
  tl::test::FakeSteps Hold(const std::string& saying) const {
    return {{"output", "partial"}, {"print", saying}, {"append", m_app / "held.pid", "{pid}"}, {"hang"}};
  }
  // A file whose output name holds "slow" is left half-written while the
  // tool hangs; any other is written whole.
  void InstallHangingCodec() {
    tl::test::FakeSteps steps = {{"when-output-contains", "slow"}};
    for (const auto& step : Hold("working")) steps.push_back(step);
    steps.insert(steps.end(), {{"else"}, {"output", "whole"}, {"print", "finished"}, {"end"}});
    InstallFake("codec.dll", steps);
  }
  // The fake tool below the CLI that noted its pid (see Hold), or 0; the
  // note is taken away for the next one.
  pid_t HeldTool(BackgroundRun& run) {
    const std::string note = m_app / "held.pid";
    EXPECT_TRUE(WaitUntil([&] {
      const std::string text = FileExists(note) ? ReadFile(note) : "";
      return !text.empty() && text.back() == '\n';
    })) << run.Output();
    const pid_t tool = FileExists(note) ? std::atoi(ReadFile(note).c_str()) : 0;
    fs::remove(note);
    for (pid_t pid : tl::test::DescendantsRunning(run.Pid(), ""))
      if (pid == tool) return tool;
    ADD_FAILURE() << "tool " << tool << " runs below no CLI";
    return 0;
  }
  // Waits until path or a temporary of it exists, then returns the tool
  // process (below the CLI) that runs program with marker on its command line.
  pid_t ToolWritingTo(BackgroundRun& run, const std::string& path, const std::string& program,
                      const std::string& marker) {
    EXPECT_TRUE(WaitUntil([&] { return FileExists(path) || PartExists(path); })) << run.Output();
    pid_t tool = 0;
    EXPECT_TRUE(WaitUntil([&] { return (tool = DescendantRunning(run.Pid(), program, marker)) > 0; })) << run.Output();
    return tool;
  }
  // A two-second sample, made aside, for a held input.
  std::string WholeSample() {
    tl::test::MakeSample(m_tools / "whole.avi", 2, "160x120");
    return ReadFile(m_tools / "whole.avi");
  }
  void ExpectNoWorkFolderLeft() { EXPECT_EQ(m_home.WorkFilesLeft(), std::vector<std::string>{}); }

  tl::test::TempDir m_app, m_work, m_tools;
  std::vector<std::string> m_runAs;  // words before the CLI's own (nohup)
  std::string m_path;                // the run's PATH, when not this one's
};

struct SignalCase {
  int signal;
  int exitCode;
};

// The fake tool: the first file is finished, the second hangs half-written.
TEST_F(CliRunsTest, SignalStopsTheToolRemovesTheUnfinishedFileAndKeepsTheFinished) {
  InstallHangingCodec();
  WriteFile(m_work / "a.avi", "a");
  WriteFile(m_work / "slow.avi", "s");
  for (const SignalCase c :
       {SignalCase{SIGINT, 1000 + SIGINT}, SignalCase{SIGTERM, 1000 + SIGTERM}, SignalCase{SIGHUP, 1000 + SIGHUP}}) {
    SCOPED_TRACE(c.signal);
    fs::remove_all(m_work / "out");
    auto run = Start({"convert", "--format", "0", "--out", "out", "a.avi", "slow.avi"}, "log.txt");
    // a.avi's run has ended before the signal.
    ASSERT_TRUE(WaitUntil([&] { return run->Output().find("a.avi -> ") != std::string::npos; })) << run->Output();
    const pid_t tool = HeldTool(*run);
    ASSERT_GT(tool, 0);
    const pid_t group = getpgid(tool);
    ASSERT_FALSE(ToolGone(tool, group));
    kill(run->Pid(), c.signal);
    EXPECT_EQ(run->Wait(), c.exitCode) << run->Output();
    EXPECT_TRUE(WaitUntil([&] { return ToolGone(tool, group); }, 2000)) << "tool " << tool << " is still running";
    EXPECT_EQ(ReadFile(m_work / "out/th_a.wmv"), "whole");
    EXPECT_FALSE(FileExists(m_work / "out/th_slow.wmv"));
    ExpectNoWorkFolderLeft();
  }
}

// Real FFmpeg, held in the middle of its input: it reads a pipe that holds
// only the first part of the file.
TEST_F(CliRunsTest, CtrlCInTheMiddleOfARealConversion) {
  tl::test::MakeSample(m_work / "a.avi", 1, "160x120");
  tl::test::HeldInput held(m_work / "b.avi", WholeSample());
  m_path = tl::test::HeldInput::ToolPath(m_tools.path());
  held.Pump();  // its first half; no more follows

  // An earlier run's file of the same name stays as it was.
  fs::create_directories(m_work / "out");
  WriteFile(m_work / "out/th_b.wmv", "earlier");
  auto run = Start({"convert", "--format", "0", "--out", "out", "a.avi", "b.avi"}, "log.txt");
  // a.avi's run has ended before the signal.
  ASSERT_TRUE(WaitUntil([&] { return run->Output().find("a.avi -> ") != std::string::npos; })) << run->Output();
  const pid_t tool = ToolWritingTo(*run, m_work / "out/th_b.wmv", "ffmpeg ", ".th_b.tesselink-part-");
  ASSERT_GT(tool, 0);
  const pid_t group = getpgid(tool);
  kill(run->Pid(), SIGINT);
  EXPECT_EQ(run->Wait(), 1000 + SIGINT) << run->Output();
  EXPECT_TRUE(WaitUntil([&] { return ToolGone(tool, group); }, 2000))
      << "tool " << tool << " is still running: " << ReadFile("/proc/" + std::to_string(tool) + "/stat")
      << CommandLineOf(tool);
  EXPECT_EQ(ReadFile(m_work / "out/th_b.wmv"), "earlier");
  EXPECT_EQ(PartsIn(m_work / "out"), std::vector<std::string>{});
  const tl::test::ProbeInfo finished = tl::test::Probe(m_work / "out/th_a.wmv");
  EXPECT_EQ(finished.videoCodec, "wmv2");
  EXPECT_NEAR(finished.duration, 1.0, 0.25);
  ExpectNoWorkFolderLeft();
}

// A stop while each step that writes holds its tool: an earlier run's files
// of the names this run writes stay byte for byte, and no temporary is left.
TEST_F(CliRunsTest, AStopDuringEveryStepThatWritesLeavesTheEarlierFilesAlone) {
  MakeTone(m_work / "tone.mp3", 440, 2,
           {"-c:a", "libmp3lame", "-b:a", "64k", "-ac", "1", "-write_xing", "0", "-id3v2_version", "0"});
  std::string side;
  WriteFile(m_work / "clip.flv",
            flvtest::Vp6FlvFromMp3(flvtest::SplitMp3Frames(ReadFile(m_work / "tone.mp3")), 3, &side));
  WriteFile(m_work / "song.aac", "aac");
  WriteFile(m_work / "movie.mov", "mov");
  const tl::test::FakeSteps hold = Hold("working");
  tl::test::FakeSteps holdTheFirstRun = {{"when-output-contains", "_v4"}};
  holdTheFirstRun.insert(holdTheFirstRun.end(), hold.begin(), hold.end());
  holdTheFirstRun.insert(holdTheFirstRun.end(), {{"end"}, {"exit", "9"}});
  struct Case {
    const char* step;
    const char* tool;  // the one held; the others fail if reached
    tl::test::FakeSteps steps;
    const char* input;
    const char* format;
    std::vector<std::string> earlier;  // under m_work
  };
  const Case cases[] = {
      {"FAAD decode", "faad.dll", hold, "song.aac", "22", {"out/th_song.mp3"}},
      {"FFmpeg", "codec.dll", hold, "song.aac", "22", {"out/th_song.mp3"}},
      {"FLV first run", "codec.dll", holdTheFirstRun, "clip.flv", "0", {"out/th_clip.wmv"}},
      {"MOV pre-pass", "excodec.dll", hold, "movie.mov", "0", {"movie.mov.avi", "out/th_movie.wmv"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    fs::remove_all(m_work / "out");
    tl::test::PopulateAppDir(m_app.path(), /*copy=*/true);
    // The FAAD case decodes for real up to the held tool: a fake WAV.
    InstallFake("faad.dll", std::string(c.tool) == "faad.dll" ? c.steps : tl::test::FakeSteps{{"output", "wav"}});
    InstallFake(c.tool, c.steps);
    if (std::string(c.tool) != "codec.dll") InstallFake("codec.dll", {{"exit", "9"}});
    fs::create_directories(m_work / "out");
    for (const std::string& name : c.earlier) WriteFile(m_work / name, "earlier " + name);
    auto run = Start({"convert", "--format", c.format, "--out", "out", c.input}, "log.txt");
    const pid_t tool = HeldTool(*run);
    ASSERT_GT(tool, 0) << run->Output();
    const pid_t group = getpgid(tool);
    kill(run->Pid(), SIGINT);
    EXPECT_EQ(run->Wait(), 1000 + SIGINT) << run->Output();
    EXPECT_TRUE(WaitUntil([&] { return ToolGone(tool, group); }, 2000)) << "tool " << tool << " is still running";
    for (const std::string& name : c.earlier) EXPECT_EQ(ReadFile(m_work / name), "earlier " + name) << name;
    EXPECT_EQ(PartsIn(m_work / "out"), std::vector<std::string>{});
    EXPECT_EQ(PartsIn(m_work.path()), std::vector<std::string>{});
    ExpectNoWorkFolderLeft();
  }
}

// FFmpeg killed half way by someone else: the file fails, says why, and
// nothing appears under its name; the run ends with 1.
TEST_F(CliRunsTest, AToolKilledHalfWayLeavesNoFileUnderTheFinalName) {
  tl::test::HeldInput held(m_work / "b.avi", WholeSample());
  m_path = tl::test::HeldInput::ToolPath(m_tools.path());
  held.Pump();  // its first half; no more follows
  auto run = Start({"convert", "--format", "0", "--out", "out", "b.avi"}, "log.txt");
  const pid_t tool = ToolWritingTo(*run, m_work / "out/th_b.wmv", "ffmpeg ", ".th_b.tesselink-part-");
  ASSERT_GT(tool, 0);
  kill(tool, SIGKILL);
  EXPECT_EQ(run->Wait(), 1) << run->Output();
  EXPECT_NE(run->Output().find("b.avi failed: "), std::string::npos) << run->Output();
  EXPECT_EQ(ListDir(m_work / "out"), std::vector<std::string>{});
  ExpectNoWorkFolderLeft();
}

// Each pipeline with working files of fixed names, two runs at once from one
// application folder: each output must carry its own input's sound.
TEST_F(CliRunsTest, TwoRunsAtOnceKeepTheirOwnSound) {
  struct Input {
    int frequency;
    int seconds;
  };
  const Input inputs[2] = {{440, 2}, {1000, 3}};
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    MakeTone(m_work / ("song" + n + ".aac"), inputs[i].frequency, inputs[i].seconds, {"-c:a", "aac"});
    MakeTone(m_work / ("tone" + n + ".mp3"), inputs[i].frequency, inputs[i].seconds,
             {"-c:a", "libmp3lame", "-b:a", "64k", "-ac", "1", "-write_xing", "0", "-id3v2_version", "0"});
    std::string side;
    WriteFile(m_work / ("clip" + n + ".flv"),
              flvtest::Vp6FlvFromMp3(flvtest::SplitMp3Frames(ReadFile(m_work / ("tone" + n + ".mp3"))), 3, &side));
  }
  struct Pipeline {
    const char* input;  // + n + extension
    const char* format;
    const char* output;  // + n + extension
  };
  const std::vector<std::string> appFiles = ListDir(m_app.path());
  for (const Pipeline p : {Pipeline{"song", "23", "th_song"}, Pipeline{"clip", "0", "th_clip"}}) {
    SCOPED_TRACE(p.input);
    const std::string ext = std::string(p.format) == "23" ? ".mp3" : ".wmv";
    const std::string inExt = std::string(p.input) == "song" ? ".aac" : ".flv";
    std::unique_ptr<BackgroundRun> runs[2];
    for (int i = 0; i < 2; ++i) {
      const std::string n = std::to_string(i);
      runs[i] = Start({"convert", "--format", p.format, "--out", "out" + n, p.input + n + inExt}, "log" + n + ".txt");
    }
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(runs[i]->Wait(), 0) << runs[i]->Output();
      const std::string output = m_work / ("out" + std::to_string(i) + "/" + p.output + std::to_string(i) + ext);
      EXPECT_NEAR(tl::test::ToneFrequency(output), inputs[i].frequency, inputs[i].frequency * 0.05);
      EXPECT_NEAR(tl::test::Probe(output).duration, inputs[i].seconds, 0.3);
    }
    EXPECT_EQ(ListDir(m_app.path()), appFiles) << "working files were left in the application folder";
    ExpectNoWorkFolderLeft();
  }
}

// The application folder and the source folder are bound read-only over
// themselves (a mount holds for root too, as mode bits do not).
TEST_F(CliRunsTest, ReadOnlyApplicationFolderAndReadOnlyMovSource) {
  fs::create_directories(m_work / "card");
  tl::test::MakeSample(m_work / "card/clip.mov", 1, "160x120");
  WriteFile(m_work / "card/.keep", "");
  const std::vector<std::string> before = ListDir(m_work / "card");
  const tl::test::ReadOnlyMount app(m_app.path());
  if (!app.ReadOnly()) TL_MISSING_TOOL("cannot make a folder read-only here: " + app.Why());
  const tl::test::ReadOnlyMount card(m_work / "card");
  ASSERT_TRUE(card.ReadOnly()) << card.Why();

  auto run = Start({"convert", "--format", "0", "--out", "out", "card/clip.mov"}, "log.txt");
  ASSERT_EQ(run->Wait(), 0) << run->Output();
  EXPECT_EQ(run->Output().find("Failed"), std::string::npos) << run->Output();
  const tl::test::ProbeInfo info = tl::test::Probe(m_work / "out/th_clip.wmv");
  EXPECT_EQ(info.videoCodec, "wmv2");
  EXPECT_EQ(info.audioCodec, "wmav2");
  EXPECT_NEAR(info.duration, 1.0, 0.25);
  EXPECT_EQ(ListDir(m_work / "card"), before);
  ExpectNoWorkFolderLeft();
}

// A rip stopped while MEncoder writes the rip, and while FFmpeg converts a
// finished rip: the stop ends the whole rip, so what was cut short goes and
// so does the finished intermediate rip (it was never asked for).
TEST_F(CliRunsTest, SignalStopsADvdRipAndItsPostConversion) {
  fs::create_directories(m_work / "disc");
  struct Case {
    tl::test::FakeSteps excodec;
    tl::test::FakeSteps codec;
    int signal, exitCode;
  };
  const Case cases[] = {
      {Hold("ripping"), {{"exit", "9"}}, SIGINT, 1000 + SIGINT},
      {{{"output", "whole"}, {"print", "ripped"}}, Hold("converting"), SIGTERM, 1000 + SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal);
    fs::remove_all(m_work / "rips");
    InstallFake("excodec.dll", c.excodec);
    InstallFake("codec.dll", c.codec);
    auto run = Start({"dvd", "rip", "disc", "--format", "0", "--out", "rips"}, "log.txt");
    const pid_t tool = HeldTool(*run);
    ASSERT_GT(tool, 0);
    const pid_t group = getpgid(tool);
    kill(run->Pid(), c.signal);
    EXPECT_EQ(run->Wait(), c.exitCode) << run->Output();
    EXPECT_TRUE(WaitUntil([&] { return ToolGone(tool, group); }, 2000)) << "tool " << tool << " is still running";
    EXPECT_EQ(ListDir(m_work / "rips"), std::vector<std::string>{}) << run->Output();
    ExpectNoWorkFolderLeft();
  }
}

// Every process on this machine whose command line holds marker.
std::vector<pid_t> ProcessesWith(const std::string& marker) {
  std::vector<pid_t> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    if (pid != getpid() && CommandLineOf(pid).find(marker) != std::string::npos) found.push_back(pid);
  }
  return found;
}

struct FileMark {
  ino_t inode = 0;
  timespec mtime{};
  bool operator==(const FileMark& o) const {
    return inode == o.inode && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
  }
};
FileMark MarkOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return {st.st_ino, st.st_mtim};
}

// A batch of six stopped after two outputs exist, run again with --resume
// (several at once): the missing four are converted under the names of an
// uninterrupted batch (two inputs share a base name), the first two are not
// touched.
TEST_F(CliRunsTest, ResumeConvertsOnlyWhatIsMissingUnderTheSameNames) {
  const std::vector<std::string> inputs = {"a.avi", "b.avi", "c.avi", "c.mkv", "d.avi", "e.avi"};
  for (const std::string& name : inputs) tl::test::MakeSample(m_work / name, name == "c.avi" ? 30 : 1, "640x480");
  const auto convert = [&](const std::string& out, std::vector<std::string> more) {
    std::vector<std::string> args = {"convert", "--format", "0", "--out", out};
    args.insert(args.end(), more.begin(), more.end());
    args.insert(args.end(), inputs.begin(), inputs.end());
    return args;
  };
  auto uninterrupted = Start(convert("ref", {"--jobs", "1"}), "ref.txt");
  ASSERT_EQ(uninterrupted->Wait(), 0) << uninterrupted->Output();
  const std::vector<std::string> names = {"th_a.wmv", "th_b.wmv", "th_c (2).wmv", "th_c.wmv", "th_d.wmv", "th_e.wmv"};
  ASSERT_EQ(ListDir(m_work / "ref"), names);

  auto stopped = Start(convert("out", {"--jobs", "1"}), "stopped.txt");
  ASSERT_TRUE(WaitUntil([&] { return stopped->Output().find("b.avi -> ") != std::string::npos; }, 60000))
      << stopped->Output();
  kill(stopped->Pid(), SIGINT);
  EXPECT_EQ(stopped->Wait(), 1000 + SIGINT) << stopped->Output();
  ASSERT_EQ(ListDir(m_work / "out"), (std::vector<std::string>{"th_a.wmv", "th_b.wmv"})) << stopped->Output();
  const FileMark first = MarkOf(m_work / "out/th_a.wmv"), second = MarkOf(m_work / "out/th_b.wmv");

  auto resumed = Start(convert("out", {"--resume"}), "resumed.txt");
  ASSERT_EQ(resumed->Wait(), 0) << resumed->Output();
  const std::string log = resumed->Output();
  EXPECT_NE(log.find("[1/6] a.avi -> " + m_work / "out/th_a.wmv (already done)\n"), std::string::npos) << log;
  EXPECT_NE(log.find("[2/6] b.avi -> " + m_work / "out/th_b.wmv (already done)\n"), std::string::npos) << log;
  EXPECT_NE(log.find("[4/6] c.mkv -> " + m_work / "out/th_c (2).wmv\n"), std::string::npos) << log;
  EXPECT_NE(log.find("4 converted, 0 failed, 2 already done\n"), std::string::npos) << log;
  EXPECT_EQ(ListDir(m_work / "out"), names);
  EXPECT_TRUE(MarkOf(m_work / "out/th_a.wmv") == first);
  EXPECT_TRUE(MarkOf(m_work / "out/th_b.wmv") == second);
  for (const std::string& name : names) {
    const tl::test::ProbeInfo info = tl::test::Probe(m_work / ("out/" + name));
    EXPECT_EQ(info.videoCodec, "wmv2") << name;
    EXPECT_NEAR(info.duration, name == "th_c.wmv" ? 30.0 : 1.0, 0.25) << name;
  }
  ExpectNoWorkFolderLeft();
}

// Started under nohup, a hang-up does not stop the run.
TEST_F(CliRunsTest, NohupKeepsTheRunThroughAHangUp) {
  InstallFake("codec.dll", {{"output", "whole"},
                            {"print", "working"},
                            {"append", m_app / "held.pid", "{pid}"},
                            {"sleep", "1500"},
                            {"print", "finished"}});
  WriteFile(m_work / "a.avi", "a");
  m_runAs = {"nohup"};
  auto run = Start({"convert", "--format", "0", "--out", "out", "a.avi"}, "log.txt");
  ASSERT_GT(HeldTool(*run), 0) << run->Output();
  kill(run->Pid(), SIGHUP);
  EXPECT_EQ(run->Wait(), 0) << run->Output();
  EXPECT_EQ(ReadFile(m_work / "out/th_a.wmv"), "whole");
  EXPECT_NE(run->Output().find("1 converted, 0 failed"), std::string::npos) << run->Output();
  ExpectNoWorkFolderLeft();
}

// `| head -n 5` on --verbose: the closed pipe stops the run as Ctrl-C does,
// and the program dies by SIGPIPE, which the shell reports as 141.
TEST_F(CliRunsTest, ClosedOutputStopsTheRun) {
  tl::test::MakeSample(m_work / "long.avi", 30, "960x720");
  const std::string cli = m_app / "tesselink-cli";
  auto run = std::make_unique<BackgroundRun>(
      std::vector<std::string>{"bash", "-c", "\"$0\" \"$@\" | head -n 5 >/dev/null; exit ${PIPESTATUS[0]}", cli,
                               "convert", "--verbose", "--format", "8", "--jobs", "1", "--out", "out", "long.avi"},
      m_work.path(), std::vector<std::string>{}, m_work / "log.txt");
  EXPECT_EQ(run->Wait(), 141) << run->Output();
  EXPECT_TRUE(WaitUntil([&] { return ProcessesWith(m_work / "out").empty(); }, 3000)) << "a tool is still running";
  EXPECT_TRUE(ListDir(m_work / "out").empty()) << "a cut file was left";
  EXPECT_EQ(PartsIn(m_work / "out"), std::vector<std::string>{});
  ExpectNoWorkFolderLeft();
}

// A shell loop over two files, its process group interrupted during the
// first: the program dies by SIGINT, so the loop stops before the second.
TEST_F(CliRunsTest, CtrlCStopsAShellLoopAroundTheProgram) {
  InstallHangingCodec();
  WriteFile(m_work / "slow.avi", "s");
  WriteFile(m_work / "next.avi", "n");
  const std::string cli = m_app / "tesselink-cli";
  auto run = std::make_unique<BackgroundRun>(
      std::vector<std::string>{"setsid", "bash", "-c",
                               "for f in slow.avi next.avi; do \"$0\" convert --format 0 --out out \"$f\"; "
                               "echo \"after $f\"; done",
                               cli},
      m_work.path(), std::vector<std::string>{}, m_work / "log.txt");
  const pid_t tool = HeldTool(*run);
  ASSERT_GT(tool, 0);
  kill(-run->Pid(), SIGINT);
  EXPECT_EQ(run->Wait(), 1000 + SIGINT) << run->Output();
  EXPECT_EQ(run->Output().find("after "), std::string::npos) << run->Output();
  EXPECT_FALSE(FileExists(m_work / "out/th_next.wmv"));
  EXPECT_FALSE(FileExists(m_work / "out/th_slow.wmv"));
  ExpectNoWorkFolderLeft();
}

// Fills the file system of path with the file path, all but free bytes.
void FillLeaving(const std::string& path, unsigned long long free) {
  struct statvfs disk;
  ASSERT_EQ(statvfs(fs::path(path).parent_path().c_str(), &disk), 0);
  const unsigned long long left = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
  ASSERT_GT(left, free);
  WriteFile(path, std::string(left - free, 'x'));
}

// The first file does not fit beside a blocker; codec.dll removes the
// blocker before the second file's run, so the space comes back.
TEST_F(CliRunsTest, AFullOutputFolderFailsItsFileNamingTheFolderAndTheNextFileRunsWhenSpaceReturns) {
  fs::create_directories(m_work / "card");
  const tl::test::SmallDisk disk(m_work / "card", "2m");
  if (!disk.Mounted()) TL_MISSING_TOOL("cannot mount a small disk here: " + disk.Why());
  const std::string out = m_work / "card/out";
  fs::create_directories(out);
  WriteFile(out + "/earlier.txt", "an earlier file");
  tl::test::MakeSample(m_work / "a.avi", 10, "320x240");
  tl::test::MakeSample(m_work / "b.avi", 1, "160x120");
  const std::string blocker = m_work / "card/blocker";
  FillLeaving(blocker, 200 * 1024);
  fs::copy_file(m_app / "codec.dll", m_app / "real-codec.dll");
  InstallFake("codec.dll",
              {{"when-output-contains", "th_b."}, {"remove", blocker}, {"end"}, {"run", m_app / "real-codec.dll"}});

  auto run = Start({"convert", "--format", "0", "--jobs", "1", "--out", out, "a.avi", "b.avi"}, "log.txt");
  EXPECT_EQ(run->Wait(), 1) << run->Output();
  EXPECT_NE(run->Output().find("[1/2] a.avi failed: codec.dll: no space left in " + out + "\n"), std::string::npos)
      << run->Output();
  EXPECT_NE(run->Output().find("[2/2] b.avi -> " + out + "/th_b.wmv\n"), std::string::npos) << run->Output();
  EXPECT_FALSE(FileExists(out + "/th_a.wmv"));
  EXPECT_EQ(PartsIn(out), std::vector<std::string>{});
  EXPECT_FALSE(FileExists(blocker));
  const tl::test::ProbeInfo info = tl::test::Probe(out + "/th_b.wmv");
  EXPECT_EQ(info.videoCodec, "wmv2");
  EXPECT_NEAR(info.duration, 1.0, 0.25);
  EXPECT_EQ(ReadFile(out + "/earlier.txt"), "an earlier file");
  ExpectNoWorkFolderLeft();
}

// The working folder on a small disk: the WAV decoded from a long AAC does
// not fit; once it is gone, a short one's does.
TEST_F(CliRunsTest, AFullWorkingFolderFailsItsFileNamingTheFolder) {
  const tl::test::SmallDisk disk(m_home.Cache(), "2m");
  if (!disk.Mounted()) TL_MISSING_TOOL("cannot mount a small disk here: " + disk.Why());
  MakeTone(m_work / "a_long.aac", 440, 30, {"-c:a", "aac"});  // some 5 MB of WAV
  MakeTone(m_work / "b_short.aac", 440, 2, {"-c:a", "aac"});  // some 350 kB

  auto run =
      Start({"convert", "--format", "23", "--jobs", "1", "--out", "out", "a_long.aac", "b_short.aac"}, "log.txt");
  EXPECT_EQ(run->Wait(), 1) << run->Output();
  EXPECT_NE(run->Output().find("[1/2] a_long.aac failed: faad.dll: no space left in " + m_home.Cache() +
                               "/tesselink/tesselink-"),
            std::string::npos)
      << run->Output();
  EXPECT_FALSE(FileExists(m_work / "out/th_a_long.mp3"));
  EXPECT_EQ(PartsIn(m_work / "out"), std::vector<std::string>{});
  EXPECT_NEAR(tl::test::Probe(m_work / "out/th_b_short.mp3").duration, 2.0, 0.3) << run->Output();
  ExpectNoWorkFolderLeft();
}

// A MOV on a full card: its pre-pass writes in the working folder, so the
// card needs no room and gets no file.
TEST_F(CliRunsTest, AMovOnAFullCardConvertsWithoutWritingToTheCard) {
  fs::create_directories(m_work / "card");
  const tl::test::SmallDisk disk(m_work / "card", "2m");
  if (!disk.Mounted()) TL_MISSING_TOOL("cannot mount a small disk here: " + disk.Why());
  tl::test::MakeSample(m_work / "card/a.mov", 2, "320x240");
  FillLeaving(m_work / "card/blocker", 0);

  auto run = Start({"convert", "--format", "0", "--jobs", "1", "--out", "out", "card/a.mov"}, "log.txt");
  EXPECT_EQ(run->Wait(), 0) << run->Output();
  EXPECT_NEAR(tl::test::Probe(m_work / "out/th_a.wmv").duration, 2.0, 0.3) << run->Output();
  EXPECT_EQ(ListDir(m_work / "card"), (std::vector<std::string>{"a.mov", "blocker"}));
  ExpectNoWorkFolderLeft();
}

// A link planted where the working folders go is not followed: the run
// works in the temp folder, says so once (not once per parallel file), and
// leaves nothing where the link leads.
TEST_F(CliRunsTest, APlantedCacheLinkIsRefusedAndSaidOnce) {
  tl::test::TempDir elsewhere, temp;
  fs::create_directory_symlink(elsewhere.path(), m_home.WorkFiles());
  MakeTone(m_work / "a.mp3", 440, 1, {"-c:a", "libmp3lame"});
  MakeTone(m_work / "b.mp3", 440, 1, {"-c:a", "libmp3lame"});
  const std::vector<std::string> argv = {
      m_app / "tesselink-cli", "convert",        "--format",      "23", "--jobs", "2", "--out",
      m_work / "out",          m_work / "a.mp3", m_work / "b.mp3"};
  // Standard error alone: the result lines are not what is counted.
  std::vector<std::string> run = {"sh", "-c", "\"$@\" 2>&1 >/dev/null", "sh"};
  run.insert(run.end(), argv.begin(), argv.end());
  const auto result = RunProgram(run, "", {"TMPDIR=" + temp.path()});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const std::string note = m_home.WorkFiles() + " is a link; working in " + temp.path() + "/tesselink-";
  const size_t first = result.output.find(note);
  EXPECT_NE(first, std::string::npos) << result.output;
  EXPECT_EQ(result.output.find(note, first + 1), std::string::npos) << result.output;
  EXPECT_TRUE(ListDir(elsewhere.path()).empty());
  EXPECT_TRUE(ListDir(temp.path()).empty());
  EXPECT_TRUE(FileExists(m_work / "out/th_b.mp3"));
}

}  // namespace
