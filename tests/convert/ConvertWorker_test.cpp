// The conversion worker against stand-in tools: the fake tool installed as
// codec.dll, excodec.dll and faad.dll that record each call's arguments and
// write the file a real tool would write.
#include "convert/ConvertWorker.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>
#include <tuple>

#include "convert/ConvertBatch.h"
#include "convert/ConvertPipelines.h"
#include "convert/ConvertProfiles.h"
#include "convert/FlvAudio.h"
#include "convert/ToolRunner.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "tests/convert/FlvTestFiles.h"
#include "tests/support/BatchRecorder.h"
#include "tests/support/EventLog.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using tl::test::FileExists;
using tl::test::ReadFile;
using tl::test::WriteFile;

// Each call is one line of calls.txt: the tool's name and each argument in
// brackets, then the side file's size while one exists. An input whose path
// holds "broken" fails; one holding "hold" waits for a file named release.
tl::test::FakeSteps CodecSteps(const std::string& app) {
  return {
      {"when-exists", "video/_v4.mp3"},  // in the job's working folder
      {"append", app + "/calls.txt", "codec {args} side={size:video/_v4.mp3}"},
      {"else"},
      {"append", app + "/calls.txt", "codec {args}"},
      {"end"},
      {"when-args-contain", "hold"},
      {"waitfile", app + "/release", "10000"},
      {"end"},
      {"when-args-contain", "broken"},
      {"eprint", "broken input"},
      {"exit", "1"},
      {"end"},
      {"output", ""},
  };
}

// MEncoder and FAAD: the call, then an empty output file.
tl::test::FakeSteps WriterSteps(const std::string& app, const std::string& tool) {
  return {{"append", app + "/calls.txt", tool + " {args}"}, {"output", ""}};
}

// Builds a line in the form the scripts print, so expected and recorded calls compare as plain
// text. The extra part takes the side file's size.
std::string Call(const std::string& tool, const std::vector<std::string>& args, const std::string& extra = "") {
  std::string line = tool;
  for (const auto& a : args) line += " [" + a + "]";
  return line + extra;
}

// The options of format 0, the one SetUp selects, split into the words the tool receives.
const std::vector<std::string> kWmv = {"-vcodec", "wmv2", "-acodec", "wmav2", "-sameq", "-y"};

// Must give the same words that Calls() puts in place of a temporary name.
std::string Part(const std::string& finalPath) { return "part of " + finalPath; }

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ConvertWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_strAppDir = m_app.path();
    g_strWorkDir = m_work.path();
    InstallTools();
    tl::test::InstallMediaCheckStandIn(m_app.path());
  }
  void InstallTools() {
    tl::test::InstallFakeTool(m_app / "codec.dll", CodecSteps(m_app.path()));
    for (const char* tool : {"excodec", "faad"})
      tl::test::InstallFakeTool(m_app / (std::string(tool) + ".dll"), WriterSteps(m_app.path(), tool));
  }
  void TearDown() override {
    g_strWorkDir.clear();
    // Every job's working folder went with its file.
    EXPECT_TRUE(fs::is_empty(m_work.path()));
  }

  std::string Source(const std::string& name, const std::string& bytes = "media") {
    WriteFile(m_src / name, bytes);
    return m_src / name;
  }
  // The batch the converter window makes of its sorted list.
  ConvertBatch Batch(const std::vector<std::string>& files, const std::string& outDir, int format = 0, int jobs = 1) {
    ConvertBatch batch = MakeConvertBatch(InListOrder(files), outDir, format);
    batch.jobs = jobs;
    return batch;
  }
  ConvertBatchResult Run(ConvertBatch batch) {
    ConvertWorker worker(std::move(batch), m_events);
    EXPECT_TRUE(worker.Start());
    return worker.Wait();
  }
  // Each argument that names a temporary of the program's outputs shows as
  // Part(final name): the tools must never get a final name to write.
  std::vector<std::string> Calls() {
    static const std::regex kPart(R"(\[([^\]]*/)\.([^\]/]*)\.tesselink-part-[0-9]+-[0-9]+(\.[^\]./]*)?\])");
    // A job's own working folder shows as JOB.
    const std::regex job(m_work.path() + "/tesselink-[A-Za-z0-9]{6}");
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(m_app / "calls.txt"));
    for (std::string line; std::getline(in, line);)
      lines.push_back(std::regex_replace(std::regex_replace(line, kPart, "[part of $1$2$3]"), job, "JOB"));
    return lines;
  }
  void WaitForCalls(std::size_t count) {
    for (int i = 0; i < 500 && Calls().size() < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(Calls().size(), count);
  }

  tl::test::TempDir m_app, m_src, m_out, m_work;
  tl::MemoryLog m_log;
  tl::test::BatchRecorder m_events{m_log};
};

// Returns an FLV with one video tag and two audio tags of the same payload. Through side, which
// must not be null, it gives that payload twice: the sound expected in the side file.
std::string Vp6Flv(const std::string& audio, std::string* side) {
  using namespace flvtest;
  *side = audio + audio;
  return Header() + VideoTag(0x14, "v") + AudioTag(audio) + AudioTag(audio);
}

TEST_F(ConvertWorkerTest, BatchWorksOffTheSortedListThroughEachPipeline) {
  std::string side1, side2;
  const std::string flv1 = Vp6Flv(std::string(300, 'a'), &side1);
  const std::string flv2 = Vp6Flv(std::string(400, 'b'), &side2);
  const std::string sorenson = flvtest::Header() + flvtest::VideoTag(0x12, "s") + flvtest::AudioTag("x");
  // Added out of order: the sorted list decides, ignoring case.
  const std::vector<std::string> files = {Source("e.flv", flv1), Source("b.avi"), Source("a.MOV"),
                                          Source("f.FLV", flv2), Source("c.AAC"), Source("d.flv", sorenson),
                                          Source("a.avi")};
  const std::string out = m_out / "new";
  ConvertBatch batch = Batch(files, out);
  batch.part = true;
  batch.clipStart = "5";
  batch.clipDuration = "10";

  const ConvertBatchResult result = Run(batch);
  EXPECT_EQ(result.workerResult, kWorkerListDone);
  EXPECT_EQ(result.failedRuns, 0);

  const std::string src = m_src.path() + "/", o = out + "/";
  const std::vector<std::string> clip = {"-ss", "5", "-t", "10"};
  const auto plain = [&](const std::string& in, const std::string& output) {
    return Call("codec", Join(Join(Join({"-i", in}, kWmv), clip), {output}));
  };
  const auto flvFirst = [&](const std::string& in, const std::string& sideBytes) {
    return Call("codec", Join(Join({"-i", in}, kWmv), {"-an", "./video/_v4.wmv"}),
                " side=" + std::to_string(sideBytes.size()));
  };
  const auto flvSecond = [&](const std::string& output, const std::string& sideBytes) {
    return Call("codec", Join(Join(Join({"-i", "./video/_v4.mp3", "-i", "./video/_v4.wmv"}, kWmv), clip), {output}),
                " side=" + std::to_string(sideBytes.size()));
  };
  const std::vector<std::string> expected = {
      plain(src + "a.avi", Part(o + "th_a.wmv")),
      Call("excodec", {"-oac", "mp3lame", "-lameopts", "aq=7:cbr:br=64", src + "a.MOV", "-ovc", "lavc", "-ffourcc",
                       "DX50", "-lavcopts",
                       "vcodec=mpeg4:vhq:mbd=2:vbitrate=8000:vmax_b_frames=1:v4mv:vb_strategy=0:vlelim=0:vcelim=0:"
                       "cmp=2:subcmp=2:precmp=2:predia=1:dia=1:vme=4",
                       "-o", "JOB/_mov.avi"}),
      plain("JOB/_mov.avi", Part(o + "th_a (2).wmv")),  // a later file never replaces an earlier output
      plain(src + "b.avi", Part(o + "th_b.wmv")),
      Call("faad", {"-o", "_tmp982203.wav", src + "c.AAC"}),
      Call("codec", Join(Join({"-i", "_tmp982203.wav"}, clip), {"-y", Part(o + "th_c.wmv")})),
      plain(src + "d.flv", Part(o + "th_d.wmv")),
      flvFirst(src + "e.flv", side1),
      flvSecond(Part(o + "th_e.wmv"), side1),
      flvFirst(src + "f.FLV", side2),
      flvSecond(Part(o + "th_f.wmv"), side2),
  };
  EXPECT_EQ(Calls(), expected);

  EXPECT_EQ(result.convertedFiles, 7);
  EXPECT_EQ(m_events.Notices(),
            std::vector<std::string>{out + "/ does not exist.\nTesselink will create this folder.\n\n"});
  for (const char* name : {"th_a.wmv", "th_a (2).wmv", "th_b.wmv", "th_c.wmv", "th_d.wmv", "th_e.wmv", "th_f.wmv"})
    EXPECT_TRUE(FileExists(o + name)) << name;
  // The pre-pass wrote in its job's working folder, which went with it.
  EXPECT_FALSE(FileExists(src + "a.MOV.avi"));
  const std::vector<std::string> texts = m_log.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), kMovProcessingText), texts.end());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), tl::kDoneBanner), 9);
}

// What the log hears of each pipeline's runs, each event before the text it
// goes with: the pre-pass and the decode as runs of their own, the FLV's two
// conversions, a failure with the tool's last line.
TEST_F(ConvertWorkerTest, EachRunIsToldBeganAndEndedBeforeItsBanner) {
  std::string side;
  const std::vector<std::string> files = {Source("a.MOV"), Source("b broken.avi"), Source("c.AAC"),
                                          Source("e.flv", Vp6Flv(std::string(300, 'a'), &side))};
  tl::test::EventLog log;
  tl::test::BatchRecorder recorder(log);
  ConvertWorker worker(Batch(files, m_out.path()), recorder);
  ASSERT_TRUE(worker.Start());
  worker.Wait();
  const std::string o = m_out.path() + "/";
  const std::vector<std::string> expected = {
      "began pre-pass JOB/_mov.avi",
      "ended pre-pass done",
      "began conversion " + o + "th_a.wmv",
      "ended conversion done",
      "began conversion " + o + "th_b broken.wmv",
      "ended conversion failed: broken input",
      "began decode JOB/_tmp982203.wav",
      "ended decode done",
      "began conversion " + o + "th_c.wmv",
      "ended conversion done",
      "began conversion " + o + "th_e.wmv",
      "ended conversion done",
      "began conversion " + o + "th_e.wmv",
      "ended conversion done",
  };
  std::vector<std::string> events = log.Events();
  // The pre-pass and the decode write into their job's own working folder.
  static const std::regex kJob(m_work.path() + "/tesselink-[A-Za-z0-9]{6}");
  for (std::string& line : events) line = std::regex_replace(line, kJob, "JOB");
  EXPECT_EQ(events, expected);
  const std::vector<std::string> lines = log.Lines();
  const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  EXPECT_EQ(at("ended pre-pass done"), at("text: " + std::string(kMovProcessingText)) + 1);
  EXPECT_EQ(at("text: ====================\nFailed !\n====================\nbroken input"),
            at("ended conversion failed: broken input") + 1);
}

// A VP6 FLV into a sound-only format is converted in one run from the FLV
// itself: the video-only first run would have nothing to write.
TEST_F(ConvertWorkerTest, Vp6FlvIntoAnAudioFormatTakesThePlainPipeline) {
  std::string side;
  EXPECT_EQ(Run(Batch({Source("v.flv", Vp6Flv(std::string(600, 'a'), &side))}, m_out.path(), 23)).failedRuns, 0);
  EXPECT_EQ(Calls(), std::vector<std::string>{Call("codec", {"-i", m_src / "v.flv", "-y", "-acodec", "libmp3lame",
                                                             "-ar", "48000", "-ab", "128", Part(m_out / "th_v.mp3")})});
}

TEST_F(ConvertWorkerTest, NameCheckStopsAtAShortEntryWithoutFolder) {
  ConvertBatch batch = Batch({"a.b"}, "");
  batch.outDir = "";
  const ConvertBatchResult result = Run(batch);
  EXPECT_EQ(result.workerResult, kWorkerBadEntry);
  EXPECT_EQ(result.failedFiles, 1);
  EXPECT_TRUE(Calls().empty());
  ASSERT_EQ(m_events.Ended().size(), 1u);
  EXPECT_EQ(m_events.Ended()[0].end, FileEnd::NotConvertible);
}

// The window lets Start run with no format picked; a VP6 FLV then used to
// reach a command builder with an empty profile.
TEST_F(ConvertWorkerTest, NoFormatSelectedDoesNothingAndSaysWhy) {
  std::string side;
  const std::vector<std::string> entries = {Source("clip.avi"), Source("v.flv", Vp6Flv(std::string(600, 'a'), &side))};
  const std::string out = m_out / "never";
  EXPECT_EQ(Run(Batch(entries, out, -1)).workerResult, kWorkerNoFormat);
  EXPECT_FALSE(FileExists(m_app / "calls.txt")) << "no tool ran";
  EXPECT_EQ(m_events.Notices(), std::vector<std::string>{kNoFormatText});
  EXPECT_TRUE(m_events.Ended().empty());
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(ConvertWorkerTest, FailedRunIsCountedAndTheBatchGoesOn) {
  const ConvertBatchResult result = Run(Batch({Source("broken.avi"), Source("fine.avi")}, m_out.path()));
  EXPECT_EQ(result.failedRuns, 1);
  EXPECT_EQ(result.failedFiles, 1);
  EXPECT_EQ(result.convertedFiles, 1);
  EXPECT_EQ(Calls().size(), 2u);
  EXPECT_TRUE(FileExists(m_out / "th_fine.wmv"));
  const std::vector<std::string> texts = m_log.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "====================\nFailed !\n====================\nbroken input"),
            texts.end());
}

// A batch of quick files: each job takes the next file as soon as its own
// has ended, with no polling between files. A job or worker that looks for
// work on a timer (every 500 ms, say) starts each tool at a later tick than
// the one before, so no two starts come closer than the timer's period; on a
// busy machine some starts come late, but not all nine of them.
TEST_F(ConvertWorkerTest, JobsTakeTheNextFileAtOnce) {
  constexpr int kFiles = 10;
  tl::test::InstallFakeTool(
      m_app / "codec.dll",
      {{"append", m_app / "calls.txt", "codec {args}"}, {"append", m_app / "starts.txt", "{ms}"}, {"output", ""}});
  std::vector<std::string> files;
  for (int i = 0; i < kFiles; ++i) files.push_back(Source("quick" + std::to_string(i) + ".avi"));
  const ConvertBatchResult result = Run(Batch(files, m_out.path()));
  EXPECT_EQ(result.failedRuns, 0);
  EXPECT_EQ(Calls().size(), static_cast<size_t>(kFiles));
  std::istringstream starts(ReadFile(m_app / "starts.txt"));
  std::vector<long long> ms;
  for (long long t; starts >> t;) ms.push_back(t);
  ASSERT_EQ(ms.size(), static_cast<size_t>(kFiles));
  long long closest = ms[1] - ms[0];
  for (size_t i = 2; i < ms.size(); ++i) closest = std::min(closest, ms[i] - ms[i - 1]);
  std::printf("batch of %d quick files: %lld ms start to start at the closest, %lld ms in all\n", kFiles, closest,
              ms.back() - ms.front());
  EXPECT_LT(closest, 500);
}

TEST_F(ConvertWorkerTest, AWorkerStartsOnce) {
  ConvertWorker worker(Batch({Source("hold.avi")}, m_out.path()), m_events);
  ASSERT_TRUE(worker.Start());
  WaitForCalls(1);
  EXPECT_TRUE(worker.IsRunning());
  EXPECT_FALSE(worker.Start());
  WriteFile(m_app / "release", "");
  worker.Wait();
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_EQ(Calls().size(), 1u);
  EXPECT_EQ(m_events.BatchEnds(), 1);
}

// Several jobs give what one job gives: the same calls (in another order),
// the same names and files, the same counts.
TEST_F(ConvertWorkerTest, SeveralJobsGiveTheResultsOfOne) {
  std::string side;
  const std::vector<std::string> files = {Source("a.avi"), Source("b broken.avi"),
                                          Source("c.AAC"), Source("d.flv", Vp6Flv(std::string(300, 'a'), &side)),
                                          Source("e.mp4"), Source("a.MOV")};
  const auto runWith = [&](int jobs, const std::string& out) {
    fs::remove(m_app / "calls.txt");
    const ConvertBatchResult result = Run(Batch(files, out, 0, jobs));
    std::vector<std::string> calls = Calls();
    for (std::string& call : calls) call = std::regex_replace(call, std::regex(out), "OUT");
    std::sort(calls.begin(), calls.end());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return std::make_tuple(result.convertedFiles, result.failedFiles, result.failedRuns, calls, names);
  };
  const auto one = runWith(1, m_out / "one");
  const auto three = runWith(3, m_out / "three");
  EXPECT_EQ(one, three);
  EXPECT_EQ(std::get<0>(one), 5);
  EXPECT_EQ(std::get<1>(one), 1);
}

// Two jobs run two tools at once, and a file that joins the running batch
// is taken by the next free job, under a name of its own.
TEST_F(ConvertWorkerTest, TwoToolsRunAtOnceAndALateFileJoins) {
  ConvertWorker worker(Batch({Source("hold1.avi"), Source("hold2.avi")}, m_out.path(), 0, 2), m_events);
  ASSERT_TRUE(worker.Start());
  WaitForCalls(2);
  EXPECT_EQ(worker.RunningFiles(), (std::vector<int>{0, 1}));
  ASSERT_TRUE(worker.Append({Source("late.avi"), m_src / "hold1.avi"}));
  WriteFile(m_app / "release", "");
  const ConvertBatchResult result = worker.Wait();
  EXPECT_EQ(result.convertedFiles, 4);
  for (const char* name : {"th_hold1.wmv", "th_hold2.wmv", "th_late.wmv", "th_hold1 (2).wmv"})
    EXPECT_TRUE(FileExists(m_out / name)) << name;
  EXPECT_FALSE(worker.Append({Source("after.avi")})) << "an ended batch takes no file";
}

// An output never replaces an input of its batch: the user's own video
// that bears the name an output would take stays as it was, whatever the
// number of jobs.
TEST_F(ConvertWorkerTest, AnInputThatBearsAnOutputsNameIsNotReplaced) {
  for (int jobs : {1, 2}) {
    SCOPED_TRACE(jobs);
    const std::string out = m_out / ("jobs" + std::to_string(jobs));
    fs::create_directories(out);
    WriteFile(out + "/th_a.wmv", "the user's own video");
    const ConvertBatchResult result = Run(Batch({Source("a.avi"), out + "/th_a.wmv"}, out, 0, jobs));
    EXPECT_EQ(result.convertedFiles, 2);
    EXPECT_TRUE(FileExists(out + "/th_a (2).wmv"));
    EXPECT_TRUE(FileExists(out + "/th_th_a.wmv"));
  }
  std::vector<std::string> calls = Calls();
  std::sort(calls.begin(), calls.end());
  const std::string o1 = m_out / "jobs1/", o2 = m_out / "jobs2/";
  std::vector<std::string> expected = {
      Call("codec", Join(Join({"-i", o1 + "th_a.wmv"}, kWmv), {Part(o1 + "th_th_a.wmv")})),
      Call("codec", Join(Join({"-i", o2 + "th_a.wmv"}, kWmv), {Part(o2 + "th_th_a.wmv")})),
      Call("codec", Join(Join({"-i", m_src / "a.avi"}, kWmv), {Part(o1 + "th_a (2).wmv")})),
      Call("codec", Join(Join({"-i", m_src / "a.avi"}, kWmv), {Part(o2 + "th_a (2).wmv")})),
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(calls, expected);
}

struct NameCase {
  std::string path, base, ext;
};

// A stop cuts the batch short at whichever tool runs: the conversion, the
// FAAD decode of an AAC input, the MOV pre-pass. The tool stands in as one
// that records its pid and never ends by itself, so the batch ends only
// because the stop ended the tool.
TEST_F(ConvertWorkerTest, StopEndsTheRunningToolAndTakesNoFurtherFile) {
  struct StopCase {
    const char* input;
    const char* tool;
  } cases[] = {{"a.avi", "codec"}, {"a.aac", "faad"}, {"a.mov", "excodec"}};
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.input);
    fs::remove(m_app / "calls.txt");
    tl::test::InstallFakeTool(m_app / (std::string(c.tool) + ".dll"),
                              {{"append", m_app / "calls.txt", std::string(c.tool) + " {pid}"}, {"hang"}});
    ConvertBatch batch = Batch({Source(c.input), Source("b.avi")}, m_out.path());
    batch.toLibrary = true;  // a stopped job imports nothing
    ConvertWorker worker(batch, m_events);
    ASSERT_TRUE(worker.Start());
    WaitForCalls(1);
    StopConvertBatches();
    const ConvertBatchResult result = worker.Wait();
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.convertedFiles + result.failedFiles, 0);
    EXPECT_FALSE(worker.IsRunning());
    // One call: the stopped tool's; nothing after it, not even the import.
    const std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    const pid_t pid = std::atoi(calls[0].substr(calls[0].find(' ') + 1).c_str());
    EXPECT_EQ(calls[0], std::string(c.tool) + " " + std::to_string(pid));
    EXPECT_NE(kill(pid, 0), 0) << "the tool still runs";
    InstallTools();
  }
  // The next batch runs again.
  fs::remove(m_app / "calls.txt");
  const ConvertBatchResult next = Run(Batch({Source("c.avi")}, m_out.path()));
  EXPECT_FALSE(next.stopped);
  EXPECT_EQ(Calls().size(), 1u);
  EXPECT_TRUE(FileExists(m_out / "th_c.wmv"));
}

TEST(ConvertWorkerNames, BaseNameAndInputExtension) {
  // The extension comes back in lower case and the base name keeps its case. A dot in a folder
  // name counts for the extension when the file has none: "/my.videos/clip" gives ".videos/clip".
  // A name that is just a dot and letters gives two empty strings.
  const std::vector<NameCase> cases = {
      {"/Films/Holiday.Clip.AVI", "Holiday.Clip", ".avi"},
      {"/my.videos/clip", "clip", ".videos/clip"},
      {"/my.videos/clip.flv", "clip", ".flv"},
      {"/music/SONG.AAC", "SONG", ".aac"},
      {"noext", "noext", ""},
      {".hidden", "", ""},
      {"/dir/", "", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(GetBaseName(c.path), c.base);
    EXPECT_EQ(GetInputExtension(c.path), c.ext);
  }
}

TEST(ConvertWorkerNames, LaterFilesGetTheFirstFreeNumberedName) {
  COutputNames wmv("/out/", ".wmv");
  wmv.AddInput("/out/th_b.wmv");
  wmv.AddInput("/out/sub/../th_c.wmv");
  EXPECT_EQ(wmv.Claim("a"), "/out/th_a.wmv");
  EXPECT_EQ(wmv.Claim("a"), "/out/th_a (2).wmv");
  EXPECT_EQ(wmv.Claim("A"), "/out/th_A.wmv");  // names keep their case
  EXPECT_EQ(wmv.Claim("a"), "/out/th_a (3).wmv");
  EXPECT_EQ(wmv.Claim("b"), "/out/th_b (2).wmv");  // an input of the batch
  EXPECT_EQ(wmv.Claim("c"), "/out/th_c (2).wmv");
  COutputNames mp4("/out/", ".mp4");
  EXPECT_EQ(mp4.Claim("a"), "/out/th_a.mp4");
  COutputNames none("/out/", ".");
  EXPECT_EQ(none.Claim("clip"), "/out/th_clip.");
}

}  // namespace
