// The rip job through the real MEncoder and FFmpeg (via excodec.dll and
// codec.dll) on a DVD-Video folder made at test time.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "dvd/DvdFormatProfiles.h"
#include "dvd/DvdRipCommand.h"
#include "dvd/DvdRipJob.h"
#include "itunes/ITunesImport.h"
#include "platform/CommandLine.h"
#include "platform/MemoryControls.h"
#include "platform/OutputLedger.h"
#include "platform/Paths.h"
#include "tests/dvd/DvdFixture.h"
#include "tests/support/EventLog.h"
#include "tests/support/TestSupport.h"

namespace {

using Names = std::vector<std::string>;
using tl::test::DvdFixture;
constexpr const char* kMp4 = "mov,mp4,m4a,3gp,3g2,mj2";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int CountOf(const std::vector<std::string>& texts, const std::string& text) {
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

class DvdRipJobTools : public ::testing::Test {
 protected:
  void SetUp() override {
    tl::test::PopulateAppDir(m_app.path());
    g_strAppDir = m_app.path();
  }
  void TearDown() override { WaitDvdJob(); }
  DvdRipChoices Choices(int format, const std::string& folder) {
    DvdRipChoices choices;
    choices.folder = folder;
    choices.format = format;
    choices.drive = DvdFixture::Get().Device();
    return choices;
  }
  // Builds the command as the Rip menu does and runs the job to its end.
  bool Rip(const DvdRipChoices& choices, tl::ILogWindow& log, bool partMode = false, bool test = true) {
    EXPECT_TRUE(StartDvdJob(BuildDvdRipCommandAt(choices, partMode, test, "140509"), &log));
    return WaitDvdJob();
  }

  tl::test::TempDir m_app;
  tl::test::TempDir m_out;
};

struct FormatCase {
  int position;
  const char* container;
  const char* video;  // "" for none
  const char* audio;
  const char* videoTag = "";
  int width = 0, height = 0;
};

const std::vector<FormatCase> kFormats = {
    {0, "asf", "wmv2", "wmav2"},
    {1, "avi", "msmpeg4v2", "mp3", "MP42", 480, 272},
    {2, "avi", "msmpeg4v3", "mp3", "div3"},
    {3, "avi", "mpeg4", "mp3", "DX50"},
    {4, "avi", "msmpeg4v2", "mp3", "MP42"},
    {5, "avi", "mpeg4", "mp3", "XVID"},
    {6, kMp4, "mpeg4", "aac", "", 320, 240},
    {7, kMp4, "mpeg4", "aac", "", 640, 480},
    {8, kMp4, "mpeg4", "aac", "", 640, 480},
    {9, kMp4, "h264", "aac"},
    {10, "mp3", "", "mp3"},
    {11, "mp3", "", "mp3"},
    {12, "mp3", "", "mp3"},
    {13, "mpeg", "mpeg1video", "mp2"},
    {14, kMp4, "mpeg4", "aac"},
    {15, kMp4, "mpeg4", "aac", "", 368, 208},
    {16, kMp4, "h264", "aac", "", 368, 208},
    {17, kMp4, "mpeg4", "aac", "", 320, 240},
    {18, kMp4, "h264", "aac", "", 320, 240},
    {19, kMp4, "h263", "aac", "", 176, 144},
    {20, kMp4, "mpeg4", "aac", "", 176, 144},
    {21, "swf", "flv1", "mp3", "", 320, 240},
    {22, "flv", "flv1", "mp3"},
    {23, kMp4, "", "aac"},
    {24, "mp3", "", "mp3"},
    {25, "mp3", "", "mp3"},
    {26, "wav", "", "pcm_s16le"},
    {27, "aac", "", "aac"},
    {28, "ac3", "", "ac3"},
};

// Every format, on each disc: title 1 (3 s, shorter than the test minute)
// ripped whole, with sound from start to end in the chosen language, the
// whole picture (within a GOP: 0.6 s on both discs), in the container and
// codecs of the format. The NTSC disc takes its default language (English,
// 5.1), the PAL disc German (stereo).
class DvdRipFormats : public DvdRipJobTools, public ::testing::WithParamInterface<tl::test::DvdStandard> {};

TEST_P(DvdRipFormats, EveryFormatRipsTheWholeTitleWithItsSoundAndPicture) {
#ifdef TESSELINK_SANITIZED
  GTEST_SKIP() << "a sanitizer build: the Release tree judges what the tools write";
#endif
  ASSERT_EQ(static_cast<int>(kFormats.size()), kDvdFormatCount);
  const DvdFixture& disc = DvdFixture::Get(GetParam());
  const bool german = GetParam() == tl::test::DvdStandard::Pal;
  const double seconds = disc.TitleSeconds(1);
  tl::test::TempDir library;
  for (const FormatCase& f : kFormats) {
    SCOPED_TRACE(std::string(disc.Name()) + " format " + std::to_string(f.position));
    const std::string folder = m_out / std::to_string(f.position) + "/";
    const std::string libraryFolder = library / std::to_string(f.position);
    setenv("TESSELINK_LIBRARY", libraryFolder.c_str(), 1);
    DvdRipChoices choices = Choices(f.position, folder);
    choices.drive = disc.Device();
    if (german) choices.audio = "de";
    const bool toLibrary = f.position == 7 || f.position == 11;
    choices.toITunes = toLibrary;
    tl::MemoryLog log;
    ASSERT_TRUE(Rip(choices, log)) << log.Current();

    const bool direct = IsDirectDvdFormat(f.position);
    const std::string name =
        direct ? "140509.avi" : std::string("RIP140509") + GetDvdFormatProfile(f.position)->extension;
    EXPECT_EQ(tl::test::ListDir(folder), Names{name});
    const tl::test::ProbeInfo info = tl::test::Probe(folder + name);
    EXPECT_EQ(info.formatName, f.container);
    EXPECT_EQ(info.videoCodec, f.video);
    EXPECT_EQ(info.audioCodec, f.audio);
    if (*f.videoTag) EXPECT_EQ(info.videoTag, f.videoTag);
    if (f.width) EXPECT_EQ(info.width, f.width);
    if (f.height) EXPECT_EQ(info.height, f.height);
    const tl::test::MediaLengths lengths = tl::test::DecodedLengths(folder + name);
    EXPECT_NEAR(lengths.sound, seconds, 0.6);
    if (*f.video) EXPECT_NEAR(lengths.picture, seconds, 0.6);
    // Zero crossings read a tone roughly; the two languages are 220 Hz apart.
    EXPECT_NEAR(tl::test::ToneFrequency(folder + name), german ? tl::test::kGermanTone : tl::test::kEnglishTone, 100);

    const auto texts = log.Texts();
    EXPECT_EQ(CountOf(texts, kDvdSeekText), 1);
    EXPECT_TRUE(
        std::none_of(texts.begin(), texts.end(), [](const std::string& t) { return Contains(t, kDvdSeekMarker); }));
    const bool ffmpegShown =
        std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return Contains(t, "ffmpeg version"); });
    EXPECT_EQ(ffmpegShown, !direct);
    EXPECT_EQ(texts.back(), tl::kDoneBanner);
    EXPECT_EQ(CountOf(texts, tl::kDoneBanner), toLibrary ? 2 : 1);
    if (toLibrary) {
      EXPECT_EQ(texts[texts.size() - 3], "Importing to iTunes ...");
      const std::string imported = std::string("RIP140509") + (f.position == 7 ? ".mp4" : ".mp3");
      EXPECT_TRUE(tl::test::FileExists(libraryFolder + "/" + imported));
    } else {
      EXPECT_FALSE(tl::test::FileExists(libraryFolder));
    }
  }
  unsetenv("TESSELINK_LIBRARY");
}

INSTANTIATE_TEST_SUITE_P(Discs, DvdRipFormats,
                         ::testing::Values(tl::test::DvdStandard::Ntsc, tl::test::DvdStandard::Pal),
                         [](const ::testing::TestParamInfo<tl::test::DvdStandard>& info) {
                           return std::string(info.param == tl::test::DvdStandard::Pal ? "Pal" : "Ntsc");
                         });

// A one-title disc of 2 s (352x240, a 440 Hz tone) whose sound is in
// codec, in folder/DVD.
std::string MakeDiscWithSound(const std::string& folder, const std::string& codec) {
  const std::string clip = folder + "/t.mpg";
  const tl::test::CommandResult made = tl::test::RunProgram({"ffmpeg",
                                                             "-hide_banner",
                                                             "-loglevel",
                                                             "error",
                                                             "-y",
                                                             "-f",
                                                             "lavfi",
                                                             "-i",
                                                             "testsrc2=size=352x240:rate=30000/1001:duration=2",
                                                             "-f",
                                                             "lavfi",
                                                             "-i",
                                                             "sine=frequency=440:sample_rate=48000:duration=2",
                                                             "-target",
                                                             "ntsc-dvd",
                                                             "-s",
                                                             "352x240",
                                                             "-c:a",
                                                             codec,
                                                             "-b:a",
                                                             "224k",
                                                             clip});
  if (made.exitCode != 0) return "ffmpeg: " + made.output;
  tl::test::WriteFile(folder + "/dvd.xml",
                      "<dvdauthor dest=\"DVD\" jumppad=\"0\"><vmgm/><titleset><titles><video format=\"ntsc\"/>"
                      "<audio lang=\"en\"/><pgc><vob file=\"" +
                          clip + "\"/></pgc></titles></titleset></dvdauthor>\n");
  const tl::test::CommandResult r =
      tl::test::RunProgram({"dvdauthor", "-x", folder + "/dvd.xml"}, folder, {"VIDEO_FORMAT=NTSC"});
  return r.exitCode == 0 ? folder + "/DVD" : "dvdauthor: " + r.output;
}

// Sound that is not AC-3 goes on being read by its own decoder.
TEST_F(DvdRipJobTools, TitlesWithMp2OrLpcmSoundKeepTheirSound) {
  for (const char* codec : {"mp2", "pcm_s16be"}) {
    SCOPED_TRACE(codec);
    tl::test::TempDir work;
    const std::string disc = MakeDiscWithSound(work.path(), codec);
    ASSERT_EQ(disc, work / "DVD");
    const std::string folder = work / "out/";
    DvdRipChoices choices = Choices(1, folder);
    choices.drive = disc;
    tl::MemoryLog log;
    ASSERT_TRUE(Rip(choices, log)) << log.Current();
    const tl::test::MediaLengths lengths = tl::test::DecodedLengths(folder + "140509.avi");
    EXPECT_NEAR(lengths.sound, 2.0, 0.6);
    EXPECT_NEAR(lengths.picture, 2.0, 0.6);
    EXPECT_NEAR(tl::test::ToneFrequency(folder + "140509.avi"), tl::test::kEnglishTone, 100);
  }
}

// A test minute from a chapter that leaves less than a minute to the
// title's end ends, with that rest of the title in it.
TEST_F(DvdRipJobTools, ATestMinuteOfALastChapterShorterThanAMinuteEnds) {
  const DvdFixture& disc = DvdFixture::Get(tl::test::DvdStandard::Pal);
  const std::string folder = m_out.path() + "/";
  DvdRipChoices choices = Choices(2, folder);
  choices.drive = disc.Device();
  choices.title = "2";
  choices.chapter = "2";  // from 0.6 s: 59.6 s to the end
  tl::MemoryLog log;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Rip(choices, log, true, true)) << log.Current();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(50));
  const tl::test::MediaLengths lengths = tl::test::DecodedLengths(folder + "140509.avi");
  EXPECT_NEAR(lengths.sound, disc.TitleSeconds(2) - 0.6, 0.6);
  EXPECT_NEAR(lengths.picture, disc.TitleSeconds(2) - 0.6, 0.6);
}

// Close stops the whole job, in either of its runs: nothing is converted
// after a stopped rip, nothing is delivered under a final name, the rip's
// working files go (the whole intermediate rip too), and the log says so.
// A direct rip stopped the same way ends saying so, not with "Done !".
TEST_F(DvdRipJobTools, CloseStopsTheWholeJobInEitherRun) {
  EXPECT_FALSE(CancelDvdJob());  // nothing runs: nothing to stop
  struct Case {
    int format;
    const char* when;  // the text at which Close comes
    const char* folderName;
    const char* finalName;
  };
  for (const Case& c : {Case{0, "Pos:", "rip", "RIP140509.wmv"}, Case{0, "Input #0, avi", "post", "RIP140509.wmv"},
                        Case{2, "Pos:", "direct", "140509.avi"}}) {
    const char* when = c.when;
    SCOPED_TRACE(c.folderName);
    const std::string folder = m_out / c.folderName + "/";
    DvdRipChoices choices = Choices(c.format, folder);
    choices.title = "3";  // 20 s
    choices.toITunes = 1;
    bool cancelled = false, secondStartRefused = false;
    std::size_t textsAtCancel = 0;
    tl::MemoryLog* logPtr = nullptr;
    tl::MemoryLog log([&](const std::string& text) {
      const std::size_t pos = text.rfind(when);
      if (cancelled || pos == std::string::npos) return;
      if (when[0] == 'P' && std::atof(text.c_str() + pos + 4) < 2.0) return;
      // Hold the tool still, so that the cut is here and not wherever it got to.
      kill(RunningDvdTool(), SIGSTOP);
      DvdRipRequest second;
      second.command = "excodec.dll -version";
      secondStartRefused = !StartDvdJob(second, nullptr);
      textsAtCancel = logPtr->Texts().size();
      cancelled = CancelDvdJob();
    });
    logPtr = &log;
    EXPECT_FALSE(Rip(choices, log, true, false)) << log.Current();
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(secondStartRefused);

    const auto texts = log.Texts();
    for (std::size_t i = textsAtCancel + 1; i < texts.size(); ++i) {
      EXPECT_FALSE(Contains(texts[i], "ffmpeg version")) << "a post-conversion started after the stop";
      EXPECT_NE(texts[i], kImportingText) << "the import ran";
    }
    EXPECT_EQ(tl::test::ListDir(folder), Names{});
    EXPECT_EQ(texts.back(), tl::StoppedFileText(folder + c.finalName));
    EXPECT_EQ(CountOf(texts, tl::kDoneBanner), 0);
  }
  // The next job starts afresh.
  tl::MemoryLog next;
  EXPECT_TRUE(Rip(Choices(2, m_out / "next/"), next));
  EXPECT_EQ(tl::test::ListDir(m_out / "next"), Names{"140509.avi"});
}

// A tool that stops making progress is stopped after the job's limit and
// the rip fails with that reason; nothing is left under a final name.
TEST_F(DvdRipJobTools, AStalledRipIsStoppedAndFails) {
  const std::string folder = m_out.path() + "/";
  DvdRipRequest request = BuildDvdRipCommandAt(Choices(2, folder), false, true, "140509");
  request.command = tl::QuotePath(TESSELINK_FAKE_TOOL) + " print \"Pos: 1.8s 54f (99%)\" hang";
  request.stallLimit = std::chrono::seconds(1);
  tl::MemoryLog log;
  DvdRunContext run(&log);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(DvdDirectRipThread(request, run).ok);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(log.Current(), tl::FailureBanner("Failed !", "MEncoder made no progress for 1 s (no new output, " +
                                                             request.ripPart + " did not grow), so it was stopped"));
  request = {};  // lets the stamp go
  EXPECT_EQ(tl::test::ListDir(folder), Names{});
}

TEST_F(DvdRipJobTools, FailedRunsEndWithTheFailureBanner) {
  tl::test::TempDir notADisc;
  for (const int format : {2, 0}) {
    SCOPED_TRACE(format);
    const std::string folder = m_out / std::to_string(format) + "/";
    DvdRipChoices choices = Choices(format, folder);
    choices.drive = notADisc.path();
    tl::MemoryLog log;
    EXPECT_FALSE(Rip(choices, log));
    EXPECT_EQ(log.Current().rfind("====================\nFailed !\n====================\n", 0), 0u) << log.Current();
    EXPECT_EQ(tl::test::ListDir(folder), Names{});
  }
}

// Two rips started in the same second into one folder (two windows' worth,
// or a window and a command line) take two stamps, and each delivers its
// own title: neither reads, replaces or removes the other's intermediate or
// final file.
TEST_F(DvdRipJobTools, TwoRipsOfOneSecondEachDeliverTheirOwnTitle) {
  const DvdFixture& disc = DvdFixture::Get();
  const std::string folder = m_out.path() + "/";
  tl::MemoryLog log;
  std::vector<DvdRipRequest> requests;
  for (const char* title : {"1", "2"}) {
    DvdRipChoices choices = Choices(0, folder);  // ripped, then converted
    choices.title = title;
    requests.push_back(BuildDvdRipCommandAt(choices, true, false, "140509"));
  }
  EXPECT_EQ(requests[0].stamp, "140509");
  EXPECT_EQ(requests[1].stamp, "140509-2");
  DvdJobResult second;
  std::thread other([&] {
    DvdRunContext run(&log);
    second = DvdRipThread(requests[1], run);
  });
  DvdRunContext run(&log);
  const DvdJobResult first = DvdRipThread(requests[0], run);
  other.join();
  requests.clear();

  EXPECT_TRUE(first.ok) << log.Current();
  EXPECT_TRUE(second.ok) << log.Current();
  EXPECT_EQ(first.output, folder + "RIP140509.wmv");
  EXPECT_EQ(second.output, folder + "RIP140509-2.wmv");
  EXPECT_EQ(tl::test::ListDir(folder), (Names{"RIP140509-2.wmv", "RIP140509.wmv"}));
  // The NTSC disc's title 1 lasts 3 s, its title 2 2 s.
  EXPECT_NEAR(tl::test::DecodedLengths(first.output).picture, disc.TitleSeconds(1), 0.6);
  EXPECT_NEAR(tl::test::DecodedLengths(second.output).picture, disc.TitleSeconds(2), 0.6);
}

TEST_F(DvdRipJobTools, AnEarlierRipOfTheSameTimeIsKept) {
  const std::string folder = m_out.path() + "/";
  tl::test::WriteFile(folder + "RIP140509.wmv", "an earlier rip");
  tl::MemoryLog log;
  ASSERT_TRUE(Rip(Choices(0, folder), log));
  EXPECT_EQ(tl::test::ListDir(folder), (Names{"RIP140509-2.wmv", "RIP140509.wmv"}));
  EXPECT_EQ(tl::test::ReadFile(folder + "RIP140509.wmv"), "an earlier rip");
  EXPECT_EQ(tl::test::Probe(folder + "RIP140509-2.wmv").videoCodec, "wmv2");
}

// A file made under the rip's name while it ran (by something other than a
// rip: rips hold their stamps) is never replaced: the rip takes the next
// free stamp.
TEST_F(DvdRipJobTools, AFileMadeUnderTheRipsNameMeanwhileStaysAndTheRipTakesTheNextStamp) {
  const std::string folder = m_out.path() + "/";
  DvdRipRequest request = BuildDvdRipCommandAt(Choices(2, folder), false, true, "140509");
  ASSERT_EQ(DvdRipOutput(request), folder + "140509.avi");
  // MEncoder's stand-in: the other file appears, then the rip is written.
  const std::string tool = m_app / "rip.sh";
  const std::string sample = m_app / "sample.avi";
  tl::test::MakeSample(sample, 1, "160x120");
  tl::test::WriteFile(tool, "printf 'not a rip' > \"$2\"\ncp '" + sample + "' \"$1\"\n");
  request.command = "/bin/sh " + tl::QuotePath(tool) + " " + tl::QuotePath(request.ripPart) + " " +
                    tl::QuotePath(folder + "140509.avi");
  tl::MemoryLog log;
  DvdRunContext run(&log);
  const DvdJobResult result = DvdDirectRipThread(request, run);
  request = {};  // lets the stamp go
  EXPECT_TRUE(result.ok) << log.Current();
  EXPECT_EQ(result.output, folder + "140509-2.avi");
  EXPECT_EQ(tl::test::ListDir(folder), (Names{"140509-2.avi", "140509.avi"}));
  EXPECT_EQ(tl::test::ReadFile(folder + "140509.avi"), "not a rip");
  EXPECT_EQ(tl::test::ReadFile(folder + "140509-2.avi"), tl::test::ReadFile(sample));
}

// Stops the job as its rip is about to begin: after the job's start, before
// its tool's.
struct StopAtRipBegin : tl::test::EventLog {
  void RunBegan(tl::RunKind kind, const std::string& file) override {
    StopDvdWork();
    EventLog::RunBegan(kind, file);
  }
};

// A stop that lands between the job's start and its tool's is not lost: the
// tool never starts and the job ends as stopped.
TEST_F(DvdRipJobTools, AStopBeforeTheToolStartsKeepsItFromStarting) {
  const std::string folder = m_out.path() + "/";
  DvdRipRequest request = BuildDvdRipCommandAt(Choices(2, folder), false, true, "140509");
  const std::string tool = m_app / "rip.sh";
  tl::test::WriteFile(tool, ": > \"$(dirname \"$0\")/ran\"\n");
  request.command = "/bin/sh " + tl::QuotePath(tool);
  StopAtRipBegin log;
  ASSERT_TRUE(StartDvdJob(request, &log));
  request = {};  // the job holds the stamp now
  EXPECT_FALSE(WaitDvdJob());
  EXPECT_TRUE(DvdWorkStopped());
  EXPECT_FALSE(tl::test::FileExists(m_app / "ran"));
  EXPECT_EQ(log.Lines().back(), "text: " + tl::StoppedFileText(folder + "140509.avi"));
  EXPECT_EQ(tl::test::ListDir(folder), Names{});
}

// The rip is the only copy of the disc's content: a post-conversion that
// fails leaves it in place, and the log says where.
TEST_F(DvdRipJobTools, AFailedPostConversionKeepsTheRipAndSaysSo) {
  // The fake tool knows none of FFmpeg's words: the post-conversion fails.
  std::remove((m_app / "codec.dll").c_str());
  ASSERT_EQ(symlink(TESSELINK_FAKE_TOOL, (m_app / "codec.dll").c_str()), 0);
  const std::string folder = m_out.path() + "/";
  tl::MemoryLog log;
  EXPECT_FALSE(Rip(Choices(0, folder), log));
  EXPECT_EQ(tl::test::ListDir(folder), Names{"140509.avi"});
  EXPECT_FALSE(tl::test::Probe(folder + "140509.avi").videoCodec.empty());
  const std::string end = log.Current();
  EXPECT_EQ(end.rfind("====================\nFailed !\n====================\n", 0), 0u) << end;
  const std::string note = "The post-conversion did not finish, so the rip was kept: " + folder + "140509.avi";
  EXPECT_EQ(end.substr(end.size() - std::min(end.size(), note.size())), note) << end;
}

// The rip and its conversion are told as two runs, the conversion's end
// (with why it failed and what became of the rip) before the end banner.
TEST_F(DvdRipJobTools, TheRipAndItsConversionAreToldAsRuns) {
  std::remove((m_app / "codec.dll").c_str());
  ASSERT_EQ(symlink(TESSELINK_FAKE_TOOL, (m_app / "codec.dll").c_str()), 0);
  const std::string folder = m_out.path() + "/";
  tl::test::EventLog log;
  EXPECT_FALSE(Rip(Choices(0, folder), log));
  const std::vector<std::string> events = log.Events();
  ASSERT_EQ(events.size(), 4u) << ::testing::PrintToString(events);
  EXPECT_EQ(events[0].rfind("began rip " + folder, 0), 0u) << events[0];
  EXPECT_EQ(events[1], "ended rip done");
  EXPECT_EQ(events[2], "began post-conversion " + folder + "RIP140509.wmv");
  const std::string note = "The post-conversion did not finish, so the rip was kept: " + folder + "140509.avi";
  EXPECT_EQ(events[3].rfind("ended post-conversion failed: ", 0), 0u) << events[3];
  EXPECT_EQ(events[3].substr(events[3].size() - std::min(events[3].size(), note.size())), note) << events[3];
  const std::vector<std::string> lines = log.Lines();
  EXPECT_EQ(std::find(lines.begin(), lines.end(), events[3]) - lines.begin(), static_cast<long>(lines.size()) - 3)
      << ::testing::PrintToString(lines);
}

// The program's end during a rip: MEncoder stops, nothing is converted or
// imported, and the cut rip goes: it is no rip to keep.
TEST_F(DvdRipJobTools, AStopDuringTheRipConvertsAndImportsNothingAndLeavesNothing) {
  const std::string folder = m_out.path() + "/";
  DvdRipChoices choices = Choices(0, folder);
  choices.title = "3";  // 20 s
  choices.toITunes = 1;
  bool stopped = false;
  std::size_t textsAtStop = 0;
  tl::MemoryLog* logPtr = nullptr;
  tl::MemoryLog log([&](const std::string& text) {
    const std::size_t pos = text.rfind("Pos:");
    if (stopped || pos == std::string::npos || std::atof(text.c_str() + pos + 4) < 1.0) return;
    textsAtStop = logPtr->Texts().size();
    stopped = true;
    StopDvdWork();
  });
  logPtr = &log;
  const auto start = std::chrono::steady_clock::now();
  Rip(choices, log, true, false);
  ASSERT_TRUE(stopped);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  EXPECT_TRUE(DvdWorkStopped());
  const auto texts = log.Texts();
  for (std::size_t i = textsAtStop + 1; i < texts.size(); ++i) {
    EXPECT_FALSE(Contains(texts[i], "Input #0")) << "the post-conversion ran";
    EXPECT_NE(texts[i], kImportingText) << "the import ran";
  }
  EXPECT_EQ(tl::test::ListDir(folder), Names{});
  for (const std::string& text : texts) EXPECT_FALSE(Contains(text, "the rip was kept")) << text;

  // The next job starts afresh.
  tl::MemoryLog next;
  EXPECT_TRUE(Rip(Choices(0, m_out / "next/"), next));
  EXPECT_EQ(tl::test::ListDir(m_out / "next"), Names{"RIP140509.wmv"});
}

// Only a converted file that was delivered goes to the library. A failed
// conversion imports nothing, keeps the rip and says both; a failed import
// fails the job, and the delivered file stays while the rip, converted
// cleanly, goes.
TEST_F(DvdRipJobTools, OnlyADeliveredConversionGoesToTheLibrary) {
  tl::test::TempDir library;
  setenv("TESSELINK_LIBRARY", (library / "lib").c_str(), 1);
  struct Case {
    const char* failing;  // the tool replaced by the stand-in that knows no word of it
    Names left;
    bool imported;  // the import ran
  };
  for (const Case& c : {Case{"codec.dll", {"140509.avi"}, false}, Case{"cscript.exe", {"RIP140509.mp4"}, true}}) {
    SCOPED_TRACE(c.failing);
    tl::test::TempDir app;
    tl::test::PopulateAppDir(app.path());
    g_strAppDir = app.path();
    std::remove((app / c.failing).c_str());
    ASSERT_EQ(symlink(TESSELINK_FAKE_TOOL, (app / c.failing).c_str()), 0);
    const std::string folder = m_out / c.failing + "/";
    DvdRipChoices choices = Choices(6, folder);
    choices.toITunes = 1;
    tl::MemoryLog log;
    EXPECT_FALSE(Rip(choices, log));
    EXPECT_EQ(tl::test::ListDir(folder), c.left);
    EXPECT_EQ(CountOf(log.Texts(), kImportingText), c.imported ? 1 : 0);
    EXPECT_FALSE(tl::test::FileExists(library / "lib" + "/RIP140509.mp4"));
    const std::string end = log.Current();
    EXPECT_EQ(end.rfind("====================\nFailed !\n====================\n", 0), 0u) << end;
    EXPECT_EQ(Contains(end, "the rip was kept: " + folder + "140509.avi"), !c.imported) << end;
    EXPECT_EQ(Contains(end, kNothingImportedText), !c.imported) << end;
  }
  g_strAppDir = m_app.path();
  unsetenv("TESSELINK_LIBRARY");
}

}  // namespace
