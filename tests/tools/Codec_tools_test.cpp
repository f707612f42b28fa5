// codec.dll against the installed ffmpeg: every converter profile, the
// pipelines' composite texts and the DVD post-conversion, run the way the
// program runs them (RunCodec in an application folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "convert/ConvertPipelines.h"
#include "convert/ConvertProfiles.h"
#include "convert/ToolRunner.h"
#include "dvd/DvdFormatProfiles.h"
#include "dvd/DvdRipCommand.h"
#include "platform/CommandLine.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using tl::test::Probe;
using tl::test::ProbeInfo;

bool HasAmrEncoder() {
  static const bool has =
      tl::test::RunProgram({"ffmpeg", "-hide_banner", "-encoders"}).output.find(" libopencore_amrnb ") !=
      std::string::npos;
  return has;
}

// An application folder of its own, with the sample made once per program.
class CodecRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_samples = std::make_unique<tl::test::TempDir>();
    tl::test::MakeSample(*s_samples / "in.avi");  // 2 s, 320x240, 48 kHz sound
    tl::test::MakeSample(*s_samples / "sound.wav", 2, "320x240", true, {"-vn"});
  }
  static void TearDownTestSuite() { s_samples.reset(); }

  void SetUp() override {
    tl::test::PopulateAppDir(m_app.path());
    g_strAppDir = m_app.path();
    m_job.log = &m_log;
    m_job.workDir = m_app.path();
    fs::create_directories(m_app / "out");
  }

  std::string Sample(const std::string& name) const { return *s_samples / name; }

  // Runs one argument text as the program does and says how it went.
  void ExpectClean(const std::string& args) {
    const tl::RunOutcome outcome = RunCodec(m_job, args);
    EXPECT_EQ(outcome.kind, tl::RunOutcome::Clean) << args << "\nlast line: " << outcome.lastLine;
  }

  static std::unique_ptr<tl::test::TempDir> s_samples;
  tl::test::TempDir m_app;
  tl::MemoryLog m_log;
  ConvertJobContext m_job;
};
std::unique_ptr<tl::test::TempDir> CodecRun::s_samples;

// The container as a user would name it: the ISO file's major brand
// ("isom", "qt", "3gp4", "3g2a", "M4A"), else ffprobe's format name.
std::string Container(const std::string& path, const ProbeInfo& info) {
  std::string brand = tl::test::RunProgram({"ffprobe", "-v", "error", "-show_entries", "format_tags=major_brand", "-of",
                                            "default=nw=1:nk=1", path})
                          .output;
  while (!brand.empty() && (brand.back() == '\n' || brand.back() == ' ')) brand.pop_back();
  return brand.empty() ? info.formatName : brand;
}

// Seconds of media in a file; for a container that records no duration
// (swf) the time of its last packet.
double Seconds(const std::string& path) {
  const double duration = Probe(path).duration;
  if (duration > 0) return duration;
  const std::string times =
      tl::test::RunProgram({"ffprobe", "-v", "error", "-show_entries", "packet=pts_time", "-of", "csv=p=0", path})
          .output;
  double last = 0;
  std::istringstream lines(times);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line != "N/A") last = std::max(last, std::stod(line));
  return last;
}

void ExpectStreams(const std::string& path, const std::string& container, const std::string& video,
                   const std::string& audio) {
  const ProbeInfo info = Probe(path);
  ASSERT_TRUE(info.ok) << path;
  EXPECT_EQ(Container(path, info), container);
  EXPECT_EQ(info.videoCodec, video);
  EXPECT_EQ(info.audioCodec, audio);
}

// ---- every converter profile -------------------------------------------

struct ProfileRow {
  int index;
  const char* container;  // major brand of an ISO file, else ffprobe's format name
  const char* video;      // "" for no video stream
  const char* audio;      // "amr" reads amr_nb where ffmpeg has an AMR encoder, else aac
  // What the format fixes whatever the source (a 320x240, 48 kHz mono
  // sample): frame size, sample rate in Hz and channels; "" or 0 where the
  // format leaves it to the source or to the encoder.
  const char* size;
  int sampleRate;
  int channels;
};

// What each format asks for, read back from the written file. The numbers
// are those of the formats' option texts as the devices need them.
const ProfileRow kProfileRows[] = {
    {0, "asf", "wmv2", "wmav2", "", 0, 0},
    {1, "avi", "msmpeg4v2", "mp3", "", 44100, 0},
    {2, "flv", "flv1", "mp3", "", 44100, 0},
    {3, "avi", "mpeg4", "mp3", "", 44100, 0},
    {4, "avi", "mpeg4", "mp3", "", 44100, 0},
    {5, "mpeg", "mpeg1video", "mp2", "", 44100, 0},
    {6, "isom", "mpeg4", "aac", "320x240", 44100, 0},
    {7, "isom", "mpeg4", "aac", "640x480", 44100, 0},
    {8, "isom", "mpeg4", "aac", "640x480", 44100, 0},
    {9, "isom", "h264", "aac", "", 48000, 2},
    {10, "mp3", "", "mp3", "", 0, 0},
    {11, "mp3", "", "mp3", "", 0, 0},
    {12, "mp3", "", "mp3", "", 0, 0},
    {13, "qt", "mpeg4", "aac", "", 44100, 0},
    {14, "isom", "mpeg4", "aac", "368x208", 24000, 0},
    {15, "isom", "h264", "aac", "368x208", 48000, 0},
    {16, "isom", "mpeg4", "aac", "320x240", 48000, 0},
    {17, "isom", "h264", "aac", "320x240", 48000, 0},
    {18, "3gp4", "h263", "amr", "176x144", 8000, 1},
    {19, "3g2a", "mpeg4", "amr", "176x144", 8000, 1},
    {20, "swf", "flv1", "mp3", "320x240", 22050, 0},
    {21, "M4A", "", "aac", "", 22050, 0},
    {22, "mp3", "", "mp3", "", 0, 0},
    {23, "mp3", "", "mp3", "", 48000, 0},
    {24, "isom", "mpeg4", "aac", "", 0, 0},
    {25, "wav", "", "pcm_s16le", "", 0, 0},
    {26, "aac", "", "aac", "", 0, 0},
    {27, "ac3", "", "ac3", "", 0, 0},
};

void PrintTo(const ProfileRow& row, std::ostream* out) {
  *out << "profile " << row.index << ": " << row.container << " " << (*row.video ? row.video : "-") << " " << row.audio
       << " " << (*row.size ? row.size : "-") << " " << row.sampleRate << " Hz " << row.channels << " ch";
}

class EveryProfile : public CodecRun, public ::testing::WithParamInterface<ProfileRow> {};

TEST_P(EveryProfile, WritesTheContainerCodecsAndSizesItAsksFor) {
  const ProfileRow& row = GetParam();
#ifdef TESSELINK_SANITIZED
  // What the tools write does not change under a sanitizer; the job code is
  // the same for every profile.
  if (row.index != 0 && row.index != 23) GTEST_SKIP() << "a sanitizer build: the Release tree runs every profile";
#endif
  const std::string output = m_app / ("out/th_in." + GetConvertExtension(row.index));
  ExpectClean(BuildPlainArgs(tl::QuotePath(Sample("in.avi")), tl::QuotePath(output), row.index, ""));

  const std::string audio = std::string(row.audio) == "amr" ? (HasAmrEncoder() ? "amr_nb" : "aac") : row.audio;
  ExpectStreams(output, row.container, row.video, audio);
  const ProbeInfo info = Probe(output);
  if (*row.size) EXPECT_EQ(std::to_string(info.width) + "x" + std::to_string(info.height), row.size);
  if (row.sampleRate) EXPECT_EQ(info.sampleRate, row.sampleRate);
  if (row.channels) EXPECT_EQ(info.channels, row.channels);
  EXPECT_NEAR(Seconds(output), 2.0, 0.6) << "the whole sample is converted";
  EXPECT_EQ(m_log.Current(), tl::kDoneBanner);
}

INSTANTIATE_TEST_SUITE_P(Converter, EveryProfile, ::testing::ValuesIn(kProfileRows),
                         [](const auto& info) { return "profile" + std::to_string(info.param.index); });

TEST(EveryProfileTable, CoversAll28) {
  ASSERT_EQ(std::size(kProfileRows), size_t(kConvertProfileCount));
  for (int i = 0; i < kConvertProfileCount; ++i) EXPECT_EQ(kProfileRows[i].index, i);
}

// ---- the pipelines' composite texts -------------------------------------

TEST_F(CodecRun, AacPipelineBareTextWorksForEveryOutputExtension) {
  const struct {
    const char* ext;
    const char* audio;
  } rows[] = {{"wmv", "wmav2"}, {"avi", "mp3"},       {"flv", "mp3"}, {"mpg", "mp2"}, {"mp4", "aac"},
              {"mp3", "mp3"},   {"mov", "aac"},       {"3gp", "aac"}, {"3g2", "aac"}, {"swf", "mp3"},
              {"m4a", "aac"},   {"wav", "pcm_s16le"}, {"aac", "aac"}, {"ac3", "ac3"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ext);
    fs::copy_file(Sample("sound.wav"), m_app / kTempWav, fs::copy_options::overwrite_existing);
    const std::string output = m_app / (std::string("out/th_song.") + row.ext);
    ExpectClean(BuildAacArgs(tl::QuotePath(output), ""));
    const ProbeInfo info = Probe(output);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.videoCodec, "");
    EXPECT_EQ(info.audioCodec, std::string(row.ext) == "3gp" || std::string(row.ext) == "3g2"
                                   ? (HasAmrEncoder() ? "amr_nb" : "aac")
                                   : row.audio);
  }
}

TEST_F(CodecRun, FlvPipelineFirstRunWithoutSoundThenTwoInputsWithClip) {
  tl::test::MakeSample(m_app / "clip.flv", 2, "320x240", true, {"-c:v", "flv", "-c:a", "libmp3lame", "-ar", "44100"});
  fs::create_directories(m_app / "video");
  tl::test::MakeSample(m_app / "video/_v4.mp3", 2, "320x240", true, {"-vn", "-ar", "44100"});

  const std::string first = BuildFlvFirstArgs(tl::QuotePath(m_app / "clip.flv"), ".wmv", 0);
  EXPECT_EQ(RunCodec(m_job, first).kind, tl::RunOutcome::Clean) << first;
  ExpectStreams(m_app / "video/_v4.wmv", "asf", "wmv2", "");

  const std::string output = m_app / "out/th_clip.wmv";
  ExpectClean(BuildFlvSecondArgs(BuildFlvInputText(".wmv"), tl::QuotePath(output), 0, BuildClipText("0.5", "1"), true));
  ExpectStreams(output, "asf", "wmv2", "wmav2");
  EXPECT_NEAR(Seconds(output), 1.0, 0.3) << "the clip is cut in the second run";

  // Without usable side audio the second run leaves the sound out.
  const std::string silent = m_app / "out/th_silent.wmv";
  ExpectClean(BuildFlvSecondArgs(BuildFlvInputText(".wmv"), tl::QuotePath(silent), 0, "", false));
  ExpectStreams(silent, "asf", "wmv2", "");
}

TEST_F(CodecRun, DvdPostConversionTexts) {
  tl::test::MakeSample(m_app / "140509.avi", 2, "320x240", true, {"-c:v", "msmpeg4", "-c:a", "libmp3lame"});
  const struct {
    int position;
    const char* container;
    const char* video;
    const char* audio;
  } rows[] = {
      {9, "isom", "h264", "aac"}, {14, "qt", "mpeg4", "aac"}, {21, "swf", "flv1", "mp3"},
      {22, "flv", "flv1", "mp3"}, {23, "M4A", "", "aac"},
  };
  const std::string outDir = m_app / "out/";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.position);
    ExpectClean(BuildDvdPostConvertArgs(row.position, tl::QuotePath(m_app / "140509.avi"), "RIP140509", outDir));
    const std::string output = outDir + "RIP140509" + GetDvdFormatProfile(row.position)->extension;
    ExpectStreams(output, row.container, row.video, row.audio);
  }
}

// ---- names from outside --------------------------------------------------

TEST_F(CodecRun, HostileNamesReachFfmpegAsOneArgumentEach) {
  // Relative to the application folder, so the leading '-' starts the argument.
  const std::string input = "-y 50% \"q\" b\\s.avi";
  const std::string output = "-y th_50% \"q\" b\\s.mp4";
  fs::copy_file(Sample("in.avi"), m_app / input);
  ExpectClean(BuildPlainArgs(tl::QuotePath(input), tl::QuotePath(output), 24, ""));
  const std::vector<std::string> names = tl::test::ListDir(m_app.path());
  EXPECT_NE(std::find(names.begin(), names.end(), output), names.end()) << "written under exactly its name";
  ExpectStreams(m_app / output, "isom", "mpeg4", "aac");
}

TEST_F(CodecRun, TheToolsOwnOutputReachesTheCaller) {
  const tl::test::CommandResult r =
      tl::test::RunProgram({m_app / "codec.dll", "-i", Sample("in.avi"), "-vcodec", "wmv2", "-acodec", "wmav2",
                            "-sameq", "-y", m_app / "out/direct.wmv"},
                           m_app.path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("FFmpeg"), std::string::npos) << "the banner the program looks for";
  EXPECT_NE(r.output.find("video:"), std::string::npos) << "ffmpeg's closing summary";
}

TEST_F(CodecRun, FfmpegsFailureIsTheAdaptersFailure) {
  const tl::RunOutcome outcome = RunCodec(m_job, " -i \"missing.avi\" -y \"out/x.mp4\"");
  EXPECT_EQ(outcome.kind, tl::RunOutcome::Failed);
  EXPECT_NE(outcome.lastLine.find("missing.avi"), std::string::npos) << outcome.lastLine;
}

}  // namespace
