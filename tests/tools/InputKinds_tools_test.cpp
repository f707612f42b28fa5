// Every converter profile over inputs shaped like the ones users have
// (films with surround sound, 10-bit and 4:2:2/4:4:4 camera video, odd
// frame sizes, unusual sample rates, files without sound or picture), run
// the way the program runs them: BuildConvertArgs, then RunCodec through
// codec.dll in an application folder. Each output is judged by ffprobe and
// a full decode; where the target cannot hold the input, the run must fail
// and say why in its last line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "convert/ConversionCheck.h"
#include "convert/ConvertPipelines.h"
#include "convert/ConvertProfiles.h"
#include "convert/ToolRunner.h"
#include "platform/CommandLine.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// ---- the inputs -----------------------------------------------------------

struct InputKind {
  // This is also the key that kTruthfulFailures refers to and a part of the output file's name, so
  // it has to be unique and fit for a file name.
  const char* name;
  const char* file;
  // Picture comes first and sound second where an input has both. Each lavfi source needs its own
  // "-f lavfi" directly before its "-i".
  std::vector<std::string> sources;  // ffmpeg arguments: the lavfi inputs
  std::vector<std::string> encode;   // ffmpeg arguments: how they are stored
  // These are the expectations that ExpectPicture works from, so they must agree with the size in
  // the sources. Zero makes it demand that the output has no video stream.
  int width, height;                 // 0 without picture
  int channels;                      // 0 without sound
};

constexpr const char* kPicture = "testsrc=size=160x120:rate=25:duration=0.5";
// Builds one sine expression per channel, joined by '|', each 110 Hz above the last so that the
// channels differ. Tones(2, "stereo", 48000) gives
// "aevalsrc=sin(330*2*PI*t)|sin(440*2*PI*t):c=stereo:s=48000:d=0.5". The channel count has to
// agree with the layout's name.
std::string Tones(int channels, const char* layout, int rate) {
  std::string expr;
  for (int c = 0; c < channels; ++c)
    expr += (c ? "|" : "") + std::string("sin(") + std::to_string(330 + 110 * c) + "*2*PI*t)";
  return "aevalsrc=" + expr + ":c=" + layout + ":s=" + std::to_string(rate) + ":d=0.5";
}

// The list is built on the first call and lives until the process ends, so references to its
// entries stay valid. The rows use lossless video and PCM sound, so what is lost in an output was
// lost by the conversion. Adding a row adds one conversion to every target's test.
const std::vector<InputKind>& Kinds() {
  static const std::vector<InputKind> kinds = {
      {"surround51",
       "surround51.mkv",
       {"-f", "lavfi", "-i", kPicture, "-f", "lavfi", "-i", Tones(6, "5.1", 48000)},
       {"-pix_fmt", "yuv420p", "-c:v", "ffv1", "-c:a", "pcm_s16le"},
       160,
       120,
       6},
      {"surround71",
       "surround71.mkv",
       {"-f", "lavfi", "-i", kPicture, "-f", "lavfi", "-i", Tones(8, "7.1", 48000)},
       {"-pix_fmt", "yuv420p", "-c:v", "ffv1", "-c:a", "pcm_s16le"},
       160,
       120,
       8},
      {"yuv422p10",
       "yuv422p10.mkv",
       {"-f", "lavfi", "-i", kPicture, "-f", "lavfi", "-i", Tones(2, "stereo", 48000)},
       {"-pix_fmt", "yuv422p10le", "-c:v", "ffv1", "-c:a", "pcm_s16le"},
       160,
       120,
       2},
      {"yuv444p",
       "yuv444p.mkv",
       {"-f", "lavfi", "-i", kPicture, "-f", "lavfi", "-i", Tones(2, "stereo", 48000)},
       {"-pix_fmt", "yuv444p", "-c:v", "ffv1", "-c:a", "pcm_s16le"},
       160,
       120,
       2},
      {"odd321x241",
       "odd321x241.mkv",
       {"-f", "lavfi", "-i", "testsrc=size=321x241:rate=25:duration=0.5", "-f", "lavfi", "-i",
        Tones(2, "stereo", 48000)},
       {"-pix_fmt", "yuv420p", "-c:v", "ffv1", "-c:a", "pcm_s16le"},
       321,
       241,
       2},
      {"rate96k",
       "rate96k.mkv",
       {"-f", "lavfi", "-i", kPicture, "-f", "lavfi", "-i", Tones(2, "stereo", 96000)},
       {"-pix_fmt", "yuv420p", "-c:v", "ffv1", "-c:a", "pcm_s24le"},
       160,
       120,
       2},
      {"rate8kMono",
       "rate8kmono.mkv",
       {"-f", "lavfi", "-i", kPicture, "-f", "lavfi", "-i", Tones(1, "mono", 8000)},
       {"-pix_fmt", "yuv420p", "-c:v", "ffv1", "-c:a", "pcm_s16le"},
       160,
       120,
       1},
      {"pictureOnly",
       "pictureonly.mkv",
       {"-f", "lavfi", "-i", kPicture},
       {"-pix_fmt", "yuv420p", "-c:v", "ffv1"},
       160,
       120,
       0},
      {"soundOnly", "soundonly.mka", {"-f", "lavfi", "-i", Tones(2, "stereo", 44100)}, {"-c:a", "pcm_s16le"}, 0, 0, 2},
  };
  return kinds;
}

// The inputs, made once per build tree (every test process of this program
// uses them; the first to finish publishes its folder by a rename).
std::string InputFolder() {
  // The static initializer runs once per process, and later calls return the stored path. If it
  // throws, nothing is stored, and the next call tries again.
  static const std::string folder = [] {
    // A folder that is ready is reused by its name alone. After a change to Kinds() this string
    // must change too, or an existing build tree goes on using the old inputs.
    constexpr const char* kVersion = "input-kinds-v1";
    const std::string parent = std::string(TESSELINK_BINARY_DIR) + "/test-data";
    const std::string ready = parent + "/" + kVersion;
    // The marker is tested rather than the folder, and it is written only after every input was
    // made.
    if (tl::test::FileExists(ready + "/READY")) return ready;
    fs::create_directories(parent);
    // The process id keeps test processes that run at the same time out of each other's scratch
    // folders. The scratch folder sits beside the final one, so that a plain rename can publish
    // it.
    const std::string scratch = ready + ".tmp-" + std::to_string(getpid());
    // An earlier process with the same id may have stopped halfway and left its folder behind.
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    for (const InputKind& kind : Kinds()) {
      std::vector<std::string> argv = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y"};
      argv.insert(argv.end(), kind.sources.begin(), kind.sources.end());
      argv.insert(argv.end(), kind.encode.begin(), kind.encode.end());
      argv.push_back(scratch + "/" + kind.file);
      const tl::test::CommandResult r = tl::test::RunProgram(argv);
      // Throwing here leaves the scratch folder without its marker and unpublished, so no later
      // run takes a partial set for a complete one.
      if (r.exitCode != 0) throw std::runtime_error(std::string("cannot make ") + kind.file + ": " + r.output);
    }
    // This must come after the loop: the marker states that all the files before it are complete.
    tl::test::WriteFile(scratch + "/READY", "");
    // A rename onto a folder that already has content fails. That is the case where another
    // process published first: its set is equivalent, so this one is dropped and the same path is
    // returned.
    if (rename(scratch.c_str(), ready.c_str()) != 0) fs::remove_all(scratch);
    return ready;
  }();
  return folder;
}

// ---- the targets ----------------------------------------------------------

enum class Frame {
  Source,  // the source's size, odd or not: the encoder takes any size
  Even,    // the source's size rounded down to even numbers
  Fixed,   // the size the profile asks for, whatever the source's
};

// One row states what a converter profile must produce. ExpectPicture and ExpectSound read it, and
// the test passes its index to the converter to build the command.
struct Target {
  int index;
  const char* video;  // "" for a sound-only target
  const char* audio;  // "amr" reads amr_nb where ffmpeg has an AMR encoder, else aac
  // This is an upper limit for ExpectSound, not a required count: an output with fewer channels
  // also passes.
  int maxChannels;    // what the target holds
  Frame frame;
  int width = 0, height = 0;  // for Frame::Fixed
};

// A row's position must equal its index, because CoversEveryProfileAndNamesOnlyRealCells looks
// rows up by position. In sound-only rows Frame::Source is just a filler, since ExpectPicture
// returns before it reads the frame rule.
const Target kTargets[] = {
    {0, "wmv2", "wmav2", 2, Frame::Even},
    {1, "msmpeg4v2", "mp3", 2, Frame::Source},
    {2, "flv1", "mp3", 2, Frame::Source},
    {3, "mpeg4", "mp3", 2, Frame::Even},
    {4, "mpeg4", "mp3", 2, Frame::Even},
    {5, "mpeg1video", "mp2", 2, Frame::Source},
    {6, "mpeg4", "aac", 2, Frame::Fixed, 320, 240},
    {7, "mpeg4", "aac", 2, Frame::Fixed, 640, 480},
    {8, "mpeg4", "aac", 2, Frame::Fixed, 640, 480},
    {9, "h264", "aac", 2, Frame::Even},
    {10, "", "mp3", 2, Frame::Source},
    {11, "", "mp3", 2, Frame::Source},
    {12, "", "mp3", 2, Frame::Source},
    {13, "mpeg4", "aac", 8, Frame::Source},
    {14, "mpeg4", "aac", 2, Frame::Fixed, 368, 208},
    {15, "h264", "aac", 2, Frame::Fixed, 368, 208},
    {16, "mpeg4", "aac", 2, Frame::Fixed, 320, 240},
    {17, "h264", "aac", 2, Frame::Fixed, 320, 240},
    {18, "h263", "amr", 1, Frame::Fixed, 176, 144},
    {19, "mpeg4", "amr", 1, Frame::Fixed, 176, 144},
    {20, "flv1", "mp3", 2, Frame::Fixed, 320, 240},
    {21, "", "aac", 2, Frame::Source},
    {22, "", "mp3", 2, Frame::Source},
    {23, "", "mp3", 2, Frame::Source},
    {24, "mpeg4", "aac", 8, Frame::Source},
    {25, "", "pcm_s16le", 8, Frame::Source},
    {26, "", "aac", 8, Frame::Source},
    {27, "", "ac3", 6, Frame::Source},
};

// The cells where the target cannot hold the input, with the last line the
// user is shown. Every other cell must give a valid file.
struct TruthfulFailure {
  // Must be spelled exactly as an InputKind's name; the table test at the end checks this.
  const char* kind;
  int index;
  // Compared in full with the run's last line, so a change to the program's wording has to be made
  // here too.
  const char* lastLine;
};

const TruthfulFailure kTruthfulFailures[] = {
    {"pictureOnly", 10, "codec.dll: the input has no sound track, and a .mp3 file holds sound only"},
    {"pictureOnly", 11, "codec.dll: the input has no sound track, and a .mp3 file holds sound only"},
    {"pictureOnly", 12, "codec.dll: the input has no sound track, and a .mp3 file holds sound only"},
    {"pictureOnly", 21, "codec.dll: the input has no sound track, and a .m4a file holds sound only"},
    {"pictureOnly", 22, "codec.dll: the input has no sound track, and a .mp3 file holds sound only"},
    {"pictureOnly", 23, "codec.dll: the input has no sound track, and a .mp3 file holds sound only"},
    {"pictureOnly", 25, "codec.dll: the input has no sound track, and a .wav file holds sound only"},
    {"pictureOnly", 26, "codec.dll: the input has no sound track, and a .aac file holds sound only"},
    {"pictureOnly", 27, "codec.dll: the input has no sound track, and a .ac3 file holds sound only"},
};

// Searches the table for this pair of input and target. A null result means that the conversion
// has to succeed. The names are compared as std::string because comparing two char pointers would
// compare addresses, not text.
const TruthfulFailure* ExpectedFailure(const InputKind& kind, int index) {
  for (const TruthfulFailure& f : kTruthfulFailures)
    if (f.index == index && std::string(f.kind) == kind.name) return &f;
  return nullptr;
}

// Asks ffmpeg for its encoder list once per process and keeps the answer. The spaces around the
// name make it match as a whole word, not as part of a longer name or description.
bool HasAmrEncoder() {
  static const bool has =
      tl::test::RunProgram({"ffmpeg", "-hide_banner", "-encoders"}).output.find(" libopencore_amrnb ") !=
      std::string::npos;
  return has;
}

// ---- judging an output ----------------------------------------------------

struct Stream {
  // Text fields stay empty and numbers stay 0 when ffprobe does not report them, as with the width
  // of an audio stream.
  std::string type, codec, pixFmt;
  int width = 0, height = 0, channels = 0, sampleRate = 0;
};

// Turns ffprobe's sectioned text into one entry per stream, in file order. A failed ffprobe run
// gives an empty list, which the caller reports as an unreadable output.
std::vector<Stream> Streams(const std::string& path) {
  const tl::test::CommandResult r = tl::test::RunProgram(
      {"ffprobe", "-v", "error", "-show_entries",
       "stream=codec_type,codec_name,pix_fmt,width,height,channels,sample_rate", "-of", "default", path});
  std::vector<Stream> streams;
  if (r.exitCode != 0) return streams;
  std::istringstream lines(r.output);
  // ffprobe can print "N/A" for a value that it does not know; that counts as 0, like an absent
  // field.
  auto number = [](const std::string& s) { return s.empty() || s == "N/A" ? 0 : std::atoi(s.c_str()); };
  for (std::string line; std::getline(lines, line);) {
    // The opening marker starts a new entry, and the key=value lines after it fill that entry. The
    // marker itself has no '=', so the test below then skips it, as it does the closing marker.
    if (line == "[STREAM]") streams.emplace_back();
    const size_t eq = line.find('=');
    if (streams.empty() || eq == std::string::npos) continue;
    // The split is at the first '=': "width=160" becomes the key "width" and the value "160".
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    Stream& s = streams.back();
    if (key == "codec_type") s.type = value;
    if (key == "codec_name") s.codec = value;
    if (key == "pix_fmt") s.pixFmt = value;
    if (key == "width") s.width = number(value);
    if (key == "height") s.height = number(value);
    if (key == "channels") s.channels = number(value);
    if (key == "sample_rate") s.sampleRate = number(value);
  }
  return streams;
}

// Returns the first stream of that type, or null. The pointer leads into the caller's vector, so
// that vector has to outlive it; a temporary must not be passed.
const Stream* Find(const std::vector<Stream>& streams, const std::string& type) {
  for (const Stream& s : streams)
    if (s.type == type) return &s;
  return nullptr;
}

// Decodes every stream to the end; the text is ffmpeg's complaint, empty
// for a file that decodes cleanly.
std::string DecodeErrors(const std::string& path) {
  // The null muxer throws the decoded data away, so only the decoding is exercised. At log level
  // "error" a clean run prints nothing.
  const tl::test::CommandResult r = tl::test::RunProgram({"ffmpeg", "-v", "error", "-i", path, "-f", "null", "-"});
  // A failed exit without any text would otherwise look like a clean decode to the caller, which
  // compares with "".
  if (r.exitCode != 0 && r.output.empty()) return "exit " + std::to_string(r.exitCode);
  return r.output;
}

// Checks that a picture is present exactly when both the target and the input have one, then its
// codec, pixel format and size. The ASSERT leaves only this function, so the sound is still
// checked after a missing picture.
void ExpectPicture(const Target& target, const InputKind& kind, const Stream* video) {
  if (!*target.video || kind.width == 0) {
    EXPECT_EQ(video, nullptr) << "no picture where the target or the input has none";
    return;
  }
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->codec, target.video);
  EXPECT_EQ(video->pixFmt, "yuv420p") << "8-bit 4:2:0, what these encoders and profiles code";
  int w = kind.width, h = kind.height;
  // Clearing the lowest bit rounds down to even: 321x241 becomes 320x240, while 160x120 stays as
  // it is.
  if (target.frame == Frame::Even) w &= ~1, h &= ~1;
  // For these targets the input's size plays no part: 160x120 and 321x241 must both come out at
  // the size in the row.
  if (target.frame == Frame::Fixed) w = target.width, h = target.height;
  EXPECT_EQ(video->width, w);
  EXPECT_EQ(video->height, h);
}

// Checks the codec and a range of channel counts. The exact sample rate is left open, since a
// target may resample, as it must for some of the 96 kHz or 8 kHz inputs.
void ExpectSound(const Target& target, const InputKind& kind, const Stream* audio) {
  // Only targets with a picture get this far with a silent input; the sound-only ones are listed
  // in kTruthfulFailures and never reach this check.
  if (kind.channels == 0) {
    EXPECT_EQ(audio, nullptr);
    return;
  }
  ASSERT_NE(audio, nullptr);
  const std::string codec = std::string(target.audio) == "amr" ? (HasAmrEncoder() ? "amr_nb" : "aac") : target.audio;
  EXPECT_EQ(audio->codec, codec);
  EXPECT_GE(audio->channels, 1);
  // For mono into a stereo target the limit is min(2, max(1, 2)) = 2, so doubling the channel is
  // allowed. For 7.1 sound into target 27 it is min(6, 8) = 6, and for stereo into target 18 it is
  // min(1, 2) = 1.
  EXPECT_LE(audio->channels, std::min(target.maxChannels, std::max(kind.channels, 2)))
      << "at most what the target holds, and no more than the source had (or stereo)";
  EXPECT_GT(audio->sampleRate, 0);
}

// ---- the table ------------------------------------------------------------

class InputKinds : public ::testing::TestWithParam<Target> {
 protected:
  // The "out" folder must exist before the first conversion, because the test writes all its
  // outputs there.
  void SetUp() override {
    tl::test::PopulateAppDir(m_app.path());
    g_strAppDir = m_app.path();
    m_job.log = &m_log;
    m_job.workDir = m_app.path();
    fs::create_directories(m_app / "out");
  }

  tl::test::TempDir m_app;
  tl::MemoryLog m_log;
  ConvertJobContext m_job;
  tl::CMediaChecker m_checker;
};

// The sweep judges what the tools write, which a sanitizer does not change;
// a sanitizer tree runs one video and one sound-only target through the same
// job code, and the other conversion tests.
bool SweptInThisTree(int profile) {
#ifdef TESSELINK_SANITIZED
  return profile == 0 || profile == 23;
#else
  (void)profile;
  return true;
#endif
}

// Removes the first "$$PART$$" from the command that BuildConvertArgs returns, since this test
// hands the command straight to RunCodec. A command without the mark comes back unchanged.
std::string WithoutPlaceholder(std::string args) {
  const std::string placeholder = "$$PART$$";
  const size_t at = args.find(placeholder);
  if (at != std::string::npos) args.erase(at, placeholder.size());
  return args;
}

// Runs once per row of kTargets and converts every input in turn within one application folder.
// Failures are recorded and the loop goes on, so one run shows all the bad inputs of a profile.
TEST_P(InputKinds, EveryInputGivesAValidFileOrSaysWhyTheTargetCannotHoldIt) {
  const Target& target = GetParam();
  if (!SweptInThisTree(target.index)) GTEST_SKIP() << "a sanitizer build: the Release tree sweeps every target";
  const std::string inputs = InputFolder();
  ConversionAsk ask;
  // This depends only on the target, so one value serves all inputs. The dot is added because
  // GetConvertExtension returns the extension without it.
  ask.audioOnlyTarget = IsAudioOnlyExtension("." + GetConvertExtension(target.index));
  for (const InputKind& kind : Kinds()) {
    SCOPED_TRACE(std::string("input ") + kind.name);
    // The input's name in the file name keeps the outputs apart, as in "out/th_surround51.mp3".
    // With a shared name, a file left by one input could be taken for the next one's.
    const std::string output = m_app / ("out/th_" + std::string(kind.name) + "." + GetConvertExtension(target.index));
    const std::string args = WithoutPlaceholder(
        BuildConvertArgs(tl::QuotePath(inputs + "/" + kind.file), tl::QuotePath(output), target.index));
    const tl::RunOutcome outcome = RunCodec(m_job, args);

    // A listed pair has to fail in exactly the listed way; an unexpected success is a test failure
    // too. None of the checks below apply to it, hence the continue.
    if (const TruthfulFailure* failure = ExpectedFailure(kind, target.index)) {
      EXPECT_EQ(outcome.kind, tl::RunOutcome::Failed);
      EXPECT_EQ(outcome.lastLine, failure->lastLine);
      EXPECT_EQ(m_log.Current(), tl::FailureBanner(outcome)) << "the user is shown that line";
      EXPECT_FALSE(tl::test::FileExists(output)) << "no file is left for a run that failed";
      continue;
    }
    // There is no sound output to judge after a failed run, so the checks below are skipped for
    // this input and the command is shown instead.
    if (outcome.kind != tl::RunOutcome::Clean) {
      ADD_FAILURE() << args << "\nlast line: " << outcome.lastLine;
      continue;
    }
    const std::vector<Stream> streams = Streams(output);
    // Without this, an unreadable output would pass ExpectPicture wherever no picture is expected.
    if (streams.empty()) {
      ADD_FAILURE() << "ffprobe cannot read " << output;
      continue;
    }
    ExpectPicture(target, kind, Find(streams, "video"));
    ExpectSound(target, kind, Find(streams, "audio"));
    EXPECT_EQ(DecodeErrors(output), "") << "a full decode of " << output;
    // What converts passes the look the program takes before delivering.
    const std::string source = inputs + "/" + kind.file;
    // The expectation is drawn from the source and the ask, and the output is then judged against
    // it. The output gets the Packets look while the source gets only the Header one.
    const ConversionExpectation asked =
        ExpectConversion(m_checker.Look(source, tl::MediaLook::Header), ask, output, source);
    EXPECT_EQ(asked.refusal, "");
    EXPECT_EQ(tl::JudgeDelivery(m_checker.Look(output, tl::MediaLook::Packets), asked.expect, "the output"), "");
  }
}

// GoogleTest finds this overload through the argument's type, so it has to stay in Target's
// namespace. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Target& target, std::ostream* out) { *out << "profile " << target.index; }

// The lambda names each instance by its profile, such as "profile9", so that one can be picked
// with a filter. The names must be unique, which holds as long as no index is repeated.
INSTANTIATE_TEST_SUITE_P(Converter, InputKinds, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return "profile" + std::to_string(info.param.index); });

TEST(InputKindsTable, CoversEveryProfileAndNamesOnlyRealCells) {
  // This is an ASSERT because the loop below indexes kTargets up to the profile count and would
  // run past a shorter table.
  ASSERT_EQ(std::size(kTargets), size_t(kConvertProfileCount));
  for (int i = 0; i < kConvertProfileCount; ++i) EXPECT_EQ(kTargets[i].index, i);
  EXPECT_GE(Kinds().size(), 6u);
  for (const TruthfulFailure& f : kTruthfulFailures) {
    // ExpectedFailure would simply never match a row with a misspelled input name, so the mistake
    // has to be caught here.
    const bool known =
        std::any_of(Kinds().begin(), Kinds().end(), [&](const InputKind& k) { return std::string(k.name) == f.kind; });
    EXPECT_TRUE(known) << f.kind;
    EXPECT_TRUE(f.index >= 0 && f.index < kConvertProfileCount);
    EXPECT_STREQ(kTargets[f.index].video, "") << "only a sound-only target may refuse an input: " << f.index;
  }
}

}  // namespace
