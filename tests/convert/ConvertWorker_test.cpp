// The conversion worker against stand-in tools: small scripts installed as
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

#include "convert/ConvertPipelines.h"
#include "convert/ConvertProfiles.h"
#include "convert/FlvAudio.h"
#include "convert/ToolRunner.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "tests/convert/FlvTestFiles.h"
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
const char* kCodecScript = R"SH(#!/bin/sh
{ printf 'codec'; for a in "$@"; do printf ' [%s]' "$a"; done
  [ -f video/_v4.mp3 ] && printf ' side=%s' "$(wc -c < video/_v4.mp3 | tr -d ' ')"
  printf '\n'; } >> calls.txt
case "$*" in *hold*) n=0; while [ ! -e release ] && [ $n -lt 500 ]; do sleep 0.02; n=$((n+1)); done;; esac
case "$*" in *broken*) echo "broken input" >&2; exit 1;; esac
for a in "$@"; do last="$a"; done
[ -n "$last" ] && : > "$last"
exit 0
)SH";

// Creates an empty file under the name that follows -o: next is 1 just for the argument after it.
// TOOL is set by a line that SetUp inserts, so one text serves two tools.
const char* kWriterScript = R"SH(#!/bin/sh
{ printf '%s' "$TOOL"; for a in "$@"; do printf ' [%s]' "$a"; done; printf '\n'; } >> calls.txt
next=0
for a in "$@"; do [ $next = 1 ] && : > "$a"; next=0; [ "$a" = "-o" ] && next=1; done
exit 0
)SH";

void InstallScript(const std::string& path, const std::string& text) {
  WriteFile(path, text);
  // A freshly written file has no execute permission, and without it the script could not be
  // started as a tool.
  chmod(path.c_str(), 0755);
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

// Runs the real worker on in-memory controls in place of the window's. Tools, sources and outputs
// have separate temporary folders, so a file that turns up in the wrong one is noticed.
class ConvertWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_strAppDir = m_app.path();
    InstallScript(m_app / "codec.dll", kCodecScript);
    // The first line, "#!/bin/sh" with its line break, is 10 characters long, so the assignment
    // lands directly below it and the script stays a valid one.
    InstallScript(m_app / "excodec.dll", std::string(kWriterScript).insert(10, "TOOL=excodec\n"));
    InstallScript(m_app / "faad.dll", std::string(kWriterScript).insert(10, "TOOL=faad\n"));
    // Added in table order, so a selection index here is also the format's index.
    for (const std::string& name : GetConvertProfileNames()) m_formats.AddString(name);
    m_formats.SetCurSel(0);
    g_pFileList = &m_files;
    g_pFormatCombo = &m_formats;
    g_pPartCheck = &m_part;
    g_hConvertLog = &m_log;
    g_pMessageBox = &m_box;
    g_bToITunes = false;
  }
  void TearDown() override {
    // Comes first, because the worker may use the controls behind these pointers for as long as it
    // runs.
    WaitConvertBatch();
    g_pFileList = nullptr;
    g_pFormatCombo = nullptr;
    g_pPartCheck = nullptr;
    g_hConvertLog = nullptr;
    g_pMessageBox = nullptr;
  }

  std::string Source(const std::string& name, const std::string& bytes = "media") {
    WriteFile(m_src / name, bytes);
    return m_src / name;
  }
  // Starts a batch and blocks until it is over, so what it wrote can be read on return. Tests that
  // have to act during a batch call the two steps themselves.
  ConvertBatchResult RunBatch(const std::string& outDir, const std::string& start = "",
                              const std::string& length = "") {
    EXPECT_TRUE(StartConvertBatch(outDir, start, length));
    return WaitConvertBatch();
  }
  // Each argument that names a temporary of the program's outputs shows as
  // Part(final name): the tools must never get a final name to write.
  std::vector<std::string> Calls() {
    // The groups are the folder, the name after the leading dot, and the extension after the two
    // numbers. With "/out/", "th_a" and ".wmv" the argument becomes [part of /out/th_a.wmv]. The
    // numbers are dropped, so expected lines need not know them.
    static const std::regex kPart(R"(\[([^\]]*/)\.([^\]/]*)\.tesselink-part-[0-9]+-[0-9]+(\.[^\]./]*)?\])");
    std::vector<std::string> lines;
    // Several tests poll this before the tool has written anything, and rely on a missing file
    // giving no lines.
    std::istringstream in(ReadFile(m_app / "calls.txt"));
    for (std::string line; std::getline(in, line);)
      lines.push_back(std::regex_replace(line, kPart, "[part of $1$2$3]"));
    return lines;
  }
  // Hands out a copy made under the lock, since the worker may add a message at the same time.
  std::vector<std::string> Messages() {
    std::lock_guard<std::mutex> lock(m_boxMutex);
    return m_messages;
  }

  tl::test::TempDir m_app, m_src, m_out;
  // Built as a sorted list, unlike the formats below, whose order has to stay that of the table.
  tl::MemoryList m_files{true};
  tl::MemoryList m_formats;
  tl::MemoryCheck m_part;
  tl::MemoryLog m_log;
  // The lock and the messages are declared ahead of the box that uses them, so they are
  // constructed before it and destroyed after it.
  std::mutex m_boxMutex;
  std::vector<std::string> m_messages;
  tl::CallbackMessageBox m_box{[this](const std::string& text) {
    std::lock_guard<std::mutex> lock(m_boxMutex);
    m_messages.push_back(text);
  }};
};

// Returns an FLV with one video tag and two audio tags of the same payload. Through side, which
// must not be null, it gives that payload twice: the sound expected in the side file.
std::string Vp6Flv(const std::string& audio, std::string* side) {
  using namespace flvtest;
  *side = audio + audio;
  return Header() + VideoTag(0x14, "v") + AudioTag(audio) + AudioTag(audio);
}

TEST_F(ConvertWorkerTest, BatchWorksOffTheSortedListThroughEachPipeline) {
  // The two sounds differ in length on purpose: 2 × 300 = 600 bytes and 2 × 400 = 800. The size
  // recorded with each call then shows a side file left over from the earlier FLV.
  std::string side1, side2;
  const std::string flv1 = Vp6Flv(std::string(300, 'a'), &side1);
  const std::string flv2 = Vp6Flv(std::string(400, 'b'), &side2);
  // Its video tag has another first byte than the ones Vp6Flv builds, and the worker is expected
  // to treat this FLV as a plain input.
  const std::string sorenson = flvtest::Header() + flvtest::VideoTag(0x12, "s") + flvtest::AudioTag("x");
  // Added out of order: the sorted list decides, ignoring case.
  for (const std::string& f : {Source("e.flv", flv1), Source("b.avi"), Source("a.MOV"), Source("f.FLV", flv2),
                               Source("c.AAC"), Source("d.flv", sorenson), Source("a.avi")})
    m_files.AddString(f);
  // Makes the batch use the start and length given to RunBatch; with the box clear they are left
  // out of the commands.
  m_part.SetCheck(1);
  // Neither existing nor ending in a slash, so the worker has to add the slash, announce the
  // folder and create it.
  const std::string out = m_out / "new";

  const ConvertBatchResult result = RunBatch(out, "5", "10");
  EXPECT_EQ(result.workerResult, kWorkerListDone);
  EXPECT_EQ(result.failedRuns, 0);

  const std::string src = m_src.path() + "/", o = out + "/";
  const std::vector<std::string> clip = {"-ss", "5", "-t", "10"};
  // The clip options stand after the format's options and before the output.
  const auto plain = [&](const std::string& in, const std::string& output) {
    return Call("codec", Join(Join(Join({"-i", in}, kWmv), clip), {output}));
  };
  // The first FLV run writes the picture without sound. It has no clip options, and its output is
  // a fixed working file, not a part of a final one.
  const auto flvFirst = [&](const std::string& in, const std::string& sideBytes) {
    return Call("codec", Join(Join({"-i", in}, kWmv), {"-an", "./video/_v4.wmv"}),
                " side=" + std::to_string(sideBytes.size()));
  };
  // The second run joins the sound and the picture again, and it alone carries the clip. Cutting
  // in both runs would apply the start offset twice to the picture.
  const auto flvSecond = [&](const std::string& output, const std::string& sideBytes) {
    return Call("codec", Join(Join(Join({"-i", "./video/_v4.mp3", "-i", "./video/_v4.wmv"}, kWmv), clip), {output}),
                " side=" + std::to_string(sideBytes.size()));
  };
  // Seven inputs make eleven calls: the MOV and the AAC each need another tool first, and each of
  // the two FLVs built by Vp6Flv needs two runs.
  const std::vector<std::string> expected = {
      plain(src + "a.avi", Part(o + "th_a.wmv")),
      Call("excodec", {"-oac", "mp3lame", "-lameopts", "aq=7:cbr:br=64", src + "a.MOV", "-ovc", "lavc", "-ffourcc",
                       "DX50", "-lavcopts",
                       "vcodec=mpeg4:vhq:mbd=2:vbitrate=8000:vmax_b_frames=1:v4mv:vb_strategy=0:vlelim=0:vcelim=0:"
                       "cmp=2:subcmp=2:precmp=2:predia=1:dia=1:vme=4",
                       "-o", Part(src + "a.MOV.avi")}),
      plain(src + "a.MOV.avi", Part(o + "th_a (2).wmv")),  // a later file never replaces an earlier output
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

  // Each file leaves the list once it has been handled.
  EXPECT_EQ(m_files.GetCount(), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{out + "/ does not exist.\nTesselink will create this folder.\n\n"});
  for (const char* name : {"th_a.wmv", "th_a (2).wmv", "th_b.wmv", "th_c.wmv", "th_d.wmv", "th_e.wmv", "th_f.wmv"})
    EXPECT_TRUE(FileExists(o + name)) << name;
  // The AVI made from the MOV stays beside its source, while the working files checked next are
  // removed.
  EXPECT_TRUE(FileExists(src + "a.MOV.avi"));
  for (const char* temp : {"_tmp982203.wav", "video/_v4.mp3", "video/_v4.wmv"})
    EXPECT_FALSE(FileExists(m_app / temp)) << temp;
  const std::vector<std::string> texts = m_log.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), kMovProcessingText), texts.end());
  // One banner for each run of codec: five files with one run and two FLVs with two make 9. The
  // excodec and faad runs add none.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), tl::kDoneBanner), 9);
}

// What the log hears of each pipeline's runs, each event before the text it
// goes with: the pre-pass and the decode as runs of their own, the FLV's two
// conversions, a failure with the tool's last line.
TEST_F(ConvertWorkerTest, EachRunIsToldBeganAndEndedBeforeItsBanner) {
  std::string side;
  for (const std::string& f : {Source("a.MOV"), Source("b broken.avi"), Source("c.AAC"),
                               Source("e.flv", Vp6Flv(std::string(300, 'a'), &side))})
    m_files.AddString(f);
  tl::test::EventLog log;
  // Takes the place of the fixture's log. It is local, which works because RunBatch returns only
  // after the worker is done with it.
  g_hConvertLog = &log;
  RunBatch(m_out.path());
  const std::string o = m_out.path() + "/", src = m_src.path() + "/";
  // The two FLV runs are both reported under the final name, so the same pair of events appears
  // twice at the end.
  const std::vector<std::string> expected = {
      "began pre-pass " + src + "a.MOV.avi",       "ended pre-pass done",
      "began conversion " + o + "th_a.wmv",        "ended conversion done",
      "began conversion " + o + "th_b broken.wmv", "ended conversion failed: broken input",
      "began decode " + m_app / "_tmp982203.wav",  "ended decode done",
      "began conversion " + o + "th_c.wmv",        "ended conversion done",
      "began conversion " + o + "th_e.wmv",        "ended conversion done",
      "began conversion " + o + "th_e.wmv",        "ended conversion done",
  };
  EXPECT_EQ(log.Events(), expected);
  const std::vector<std::string> lines = log.Lines();
  // Gives the position of the first match, or the number of lines when there is none.
  const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  // Nothing may be logged between the processing text and the event that closes the pre-pass.
  EXPECT_EQ(at("ended pre-pass done"), at("text: " + std::string(kMovProcessingText)) + 1);
  EXPECT_EQ(at("text: ====================\nFailed !\n====================\nbroken input"),
            at("ended conversion failed: broken input") + 1);
}

// A VP6 FLV into a sound-only format is converted in one run from the FLV
// itself: the video-only first run would have nothing to write.
TEST_F(ConvertWorkerTest, Vp6FlvIntoAnAudioFormatTakesThePlainPipeline) {
  std::string side;
  m_files.AddString(Source("v.flv", Vp6Flv(std::string(600, 'a'), &side)));
  // A sound-only format; the table has it as "MP3 (Best Quality)".
  m_formats.SetCurSel(23);
  EXPECT_EQ(RunBatch(m_out.path()).failedRuns, 0);
  // The recorded call has no side= mark either, so no side file was there while the tool ran.
  EXPECT_EQ(Calls(), std::vector<std::string>{Call("codec", {"-i", m_src / "v.flv", "-y", "-acodec", "libmp3lame",
                                                             "-ar", "48000", "-ab", "128", Part(m_out / "th_v.mp3")})});
  EXPECT_FALSE(FileExists(m_app / "video/_v4.mp3"));
}

TEST_F(ConvertWorkerTest, NameCheckStopsAtAShortEntryWithoutFolder) {
  // Three characters and no folder. The worker ends the batch at such an entry and leaves it in
  // the list.
  m_files.AddString("a.b");
  const ConvertBatchResult result = RunBatch("");
  EXPECT_EQ(result.workerResult, kWorkerBadEntry);
  EXPECT_EQ(m_files.Entries(), std::vector<std::string>{"a.b"});
  EXPECT_TRUE(Calls().empty());
}

// The window lets Start run with no format picked; a VP6 FLV then used to
// reach a command builder with an empty profile.
TEST_F(ConvertWorkerTest, NoFormatSelectedDoesNothingAndSaysWhy) {
  std::string side;
  m_formats.SetCurSel(-1);
  const std::vector<std::string> entries = {Source("clip.avi"), Source("v.flv", Vp6Flv(std::string(600, 'a'), &side))};
  for (const std::string& entry : entries) m_files.AddString(entry);
  // The missing format must be noticed before the output folder is dealt with: the folder is not
  // created, and no message about it is shown.
  const std::string out = m_out / "never";
  EXPECT_EQ(RunBatch(out).workerResult, kWorkerNoFormat);
  EXPECT_FALSE(FileExists(m_app / "calls.txt")) << "no tool ran";
  EXPECT_EQ(Messages(), std::vector<std::string>{kNoFormatText});
  EXPECT_EQ(m_files.Entries(), entries);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_FALSE(FileExists(m_app / "video/_v4.mp3"));

  // Without a message box the log says it.
  g_pMessageBox = nullptr;
  // Can run on the same list because the first attempt took nothing from it.
  EXPECT_EQ(RunBatch(out).workerResult, kWorkerNoFormat);
  EXPECT_EQ(m_log.Current(), kNoFormatText);
  EXPECT_EQ(m_files.Entries(), entries);
}

TEST_F(ConvertWorkerTest, FailedRunIsCountedAndTheBatchGoesOn) {
  // Sorts ahead of fine.avi, so the second file is converted only if the batch survives the
  // failure. The script fails on the word in the name and prints the line that the log has to
  // show.
  m_files.AddString(Source("broken.avi"));
  m_files.AddString(Source("fine.avi"));
  const ConvertBatchResult result = RunBatch(m_out.path());
  EXPECT_EQ(result.failedRuns, 1);
  EXPECT_EQ(Calls().size(), 2u);
  EXPECT_TRUE(FileExists(m_out / "th_fine.wmv"));
  const std::vector<std::string> texts = m_log.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "====================\nFailed !\n====================\nbroken input"),
            texts.end());
}

// The worker sleeps until the flag clears and is woken at once: a batch of
// quick files must not wait the 500 ms look interval per file.
TEST_F(ConvertWorkerTest, WorkerWakesAsSoonAsTheFlagClears) {
  // Ten files mean nine waits between them, hence the factor kFiles - 1 in the printed estimate.
  constexpr int kFiles = 10;
  for (int i = 0; i < kFiles; ++i) m_files.AddString(Source("quick" + std::to_string(i) + ".avi"));
  const auto start = std::chrono::steady_clock::now();
  const ConvertBatchResult result = RunBatch(m_out.path());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(result.failedRuns, 0);
  EXPECT_EQ(Calls().size(), static_cast<size_t>(kFiles));
  std::printf("batch of %d quick files: %.3f s (%.1f ms per file; polling alone would add %d ms)\n", kFiles, seconds,
              seconds * 1000 / kFiles, 500 * (kFiles - 1));
  // Polling every 500 ms would need at least 4.5 s.
  EXPECT_LT(seconds, 2.0);
}

TEST_F(ConvertWorkerTest, SecondStartWhileABatchRunsIsIgnored) {
  // The name makes the script wait for the release file, for at most 500 × 0.02 = 10 s.
  m_files.AddString(Source("hold.avi"));
  ASSERT_TRUE(StartConvertBatch(m_out.path(), "1", "2"));
  // The script records its call before it starts to wait, so a line in the file means the batch is
  // now held. The loop gives up after 500 × 10 ms = 5 s.
  for (int i = 0; i < 500 && Calls().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_TRUE(IsConvertBatchRunning());
  EXPECT_FALSE(StartConvertBatch(m_src.path(), "3", "4"));
  // The refused start must not leave its folder or clip behind, since these globals describe the
  // running batch.
  EXPECT_EQ(g_strOutDirField, m_out.path());
  EXPECT_EQ(g_strClipStart, "1");
  // Goes into the application folder, where the scripts run and also keep calls.txt.
  WriteFile(m_app / "release", "");
  WaitConvertBatch();
  EXPECT_FALSE(IsConvertBatchRunning());
  EXPECT_EQ(Calls().size(), 1u);
  EXPECT_TRUE(StartConvertBatch(m_out.path(), "", ""));  // the list is empty now: ends at once
  WaitConvertBatch();
  // Empty fields become 0 and 30 at the start of a batch, even one that has no file to convert.
  EXPECT_EQ(g_strClipStart, "0");
  EXPECT_EQ(g_strClipDuration, "30");
}

// The format and clip are the batch's from its start: a change of the
// controls while it runs reaches neither the running file nor the next.
TEST_F(ConvertWorkerTest, BatchKeepsTheFormatAndClipItStartedWith) {
  // The held file sorts first, so the controls change between the start of one conversion and the
  // start of the next.
  const std::string held = Source("hold.avi"), next = Source("next.avi");
  m_files.AddString(held);
  m_files.AddString(next);
  ASSERT_TRUE(StartConvertBatch(m_out.path(), "5", "10"));
  for (int i = 0; i < 500 && Calls().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(Calls().size(), 1u);
  m_formats.SetCurSel(23);
  // The box was clear when the batch began, so the clip of 5 and 10 is unused, and ticking it now
  // must not bring it into the second file's command.
  m_part.SetCheck(1);
  WriteFile(m_app / "release", "");
  const ConvertBatchResult result = WaitConvertBatch();
  EXPECT_EQ(result.failedRuns, 0);
  const std::string o = m_out.path() + "/";
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{Call("codec", Join(Join({"-i", held}, kWmv), {Part(o + "th_hold.wmv")})),
                                      Call("codec", Join(Join({"-i", next}, kWmv), {Part(o + "th_next.wmv")}))}));
}

struct NameCase {
  std::string path, base, ext;
};

// A stop cuts the batch short at whichever tool runs: the conversion, the
// FAAD decode of an AAC input, the MOV pre-pass. The tool stands in as a
// sleeper that records its pid.
TEST_F(ConvertWorkerTest, StopEndsTheRunningToolAndTakesNoFurtherFile) {
  // Pairs an input with the tool that is running when the stop arrives.
  struct StopCase {
    const char* input;
    const char* tool;
  } cases[] = {{"a.avi", "codec"}, {"a.aac", "faad"}, {"a.mov", "excodec"}};
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.input);
    // Removes the previous round's line, which would otherwise end the wait below too early.
    fs::remove(m_app / "calls.txt");
    // The shell writes its own pid and then becomes sleep through exec, which keeps the pid. The
    // number in the file is therefore the process that the stop has to end.
    InstallScript(m_app / (std::string(c.tool) + ".dll"),
                  std::string("#!/bin/sh\necho \"") + c.tool + " $$\" >> calls.txt\nexec sleep 30\n");
    g_bToITunes = true;  // a stopped job imports nothing
    // The second entry shows whether the worker goes on after the stop.
    const std::vector<std::string> entries = {Source(c.input), Source("b.avi")};
    for (const std::string& entry : entries) m_files.AddString(entry);
    ASSERT_TRUE(StartConvertBatch(m_out.path(), "", ""));
    for (int i = 0; i < 500 && Calls().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(Calls().size(), 1u);
    // Timed from just before the stop. The limit of 5 s is well under the sleeper's 30, so a batch
    // that merely waited for the tool would fail.
    const auto start = std::chrono::steady_clock::now();
    StopConvertBatch();
    const ConvertBatchResult result = WaitConvertBatch();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(IsConvertBatchRunning());
    // One call: the stopped tool's; nothing after it, not even the import.
    const std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    // The line reads like "codec 1234"; what follows the blank is the pid.
    const pid_t pid = std::atoi(calls[0].substr(calls[0].find(' ') + 1).c_str());
    // Putting the line together again from the parsed number shows that nothing else was written
    // on it.
    EXPECT_EQ(calls[0], std::string(c.tool) + " " + std::to_string(pid));
    // Signal 0 is not delivered and just asks whether the process exists. A dead child that was
    // not reaped still exists, so this also requires the worker to have collected it.
    EXPECT_NE(kill(pid, 0), 0) << "the tool still runs";
    // The interrupted file stays listed along with the one not yet begun, so a new start can take
    // both.
    EXPECT_EQ(m_files.Entries(), entries);
    // Empties the list by hand, since the stopped batch kept its entries and the next round adds
    // its own.
    m_files.ResetContent();
    // Takes the sleeper away again; the batch after the loop needs a codec that finishes.
    InstallScript(m_app / (std::string(c.tool) + ".dll"),
                  std::string(c.tool == std::string("codec") ? kCodecScript : kWriterScript));
  }
  // The next batch runs again.
  g_bToITunes = false;
  fs::remove(m_app / "calls.txt");
  m_files.AddString(Source("c.avi"));
  const ConvertBatchResult next = RunBatch(m_out.path());
  // The stop belongs to the batch it ended and must not carry over into the next one.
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
  // Shared by all the calls below, so each claim narrows the choice for the next.
  std::set<std::string> claimed;
  EXPECT_EQ(ClaimOutputPath("/out/", "a", ".wmv", claimed), "/out/th_a.wmv");
  // The first file keeps the plain name and counts as number one, so numbering starts at 2.
  EXPECT_EQ(ClaimOutputPath("/out/", "a", ".wmv", claimed), "/out/th_a (2).wmv");
  EXPECT_EQ(ClaimOutputPath("/out/", "A", ".wmv", claimed), "/out/th_A.wmv");  // names keep their case
  // The extension is part of the claimed name, so the same base in another format needs no number.
  EXPECT_EQ(ClaimOutputPath("/out/", "a", ".mp4", claimed), "/out/th_a.mp4");
  // Both the plain name and (2) are taken by now, and the claims in between do not affect the
  // count.
  EXPECT_EQ(ClaimOutputPath("/out/", "a", ".wmv", claimed), "/out/th_a (3).wmv");
  // An extension of a lone dot is appended as it is.
  EXPECT_EQ(ClaimOutputPath("/out/", "clip", ".", claimed), "/out/th_clip.");
}

}  // namespace
