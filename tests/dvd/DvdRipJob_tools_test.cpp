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
#include <vector>

#include "dvd/DvdFormatProfiles.h"
#include "dvd/DvdRipCommand.h"
#include "dvd/DvdRipJob.h"
#include "dvd/DvdWindows.h"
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
  void TearDown() override {
    WaitDvdJob();
    g_hDvdLog = nullptr;
  }
  DvdRipChoices Choices(int format, const std::string& folder) {
    DvdRipChoices choices;
    choices.folder = folder;
    choices.format = format;
    choices.drive = DvdFixture::Get().Device();
    return choices;
  }
  // Builds the command as the Rip menu does and runs the job to its end.
  bool Rip(const DvdRipChoices& choices, tl::ILogWindow& log, bool partMode = false, bool test = true) {
    g_hDvdLog = &log;
    const DvdRipRequest request = BuildDvdRipCommandAt(choices, partMode, test, "140509");
    EXPECT_TRUE(StartDvdJob(request.command, request.kind));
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

TEST_F(DvdRipJobTools, EveryFormatRipsATestMinuteToItsContainerAndCodecs) {
  ASSERT_EQ(static_cast<int>(kFormats.size()), kDvdFormatCount);
  tl::test::TempDir library;
  for (const FormatCase& f : kFormats) {
    SCOPED_TRACE("format " + std::to_string(f.position));
    const std::string folder = m_out / std::to_string(f.position) + "/";
    const std::string libraryFolder = library / std::to_string(f.position);
    setenv("TESSELINK_LIBRARY", libraryFolder.c_str(), 1);
    DvdRipChoices choices = Choices(f.position, folder);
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
    // The disc is shorter than the test minute: all of title 1 is there (the
    // SWF container records no duration).
    if (std::string(f.container) != "swf") EXPECT_NEAR(info.duration, 3.0, 0.6);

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

// Close stops the whole job, in either of its runs: nothing is converted
// after a stopped rip, nothing is delivered under a final name, the rip's
// working files go, and the log says so.
TEST_F(DvdRipJobTools, CloseStopsTheWholeJobInEitherRun) {
  EXPECT_FALSE(CancelDvdJob());  // nothing runs: nothing to stop
  for (const char* when : {"Pos:", "Input #0, avi"}) {
    SCOPED_TRACE(when);
    const std::string folder = m_out / (when[0] == 'P' ? "rip" : "post") + "/";
    DvdRipChoices choices = Choices(0, folder);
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
      kill(g_hDvdToolProcess.load(), SIGSTOP);
      secondStartRefused = !StartDvdJob("excodec.dll -version", DvdJobKind::DirectRip);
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
    EXPECT_EQ(texts.back(), tl::StoppedFileText(folder + "RIP140509.wmv"));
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
  DvdJobState job;
  job.outDir = folder;
  job.baseName = "RIP140509";
  job.ripPart = folder + "140509.avi.part";
  job.stallLimit = std::chrono::seconds(1);
  tl::MemoryLog log;
  g_hDvdLog = &log;
  const auto start = std::chrono::steady_clock::now();
  const std::string hang = tl::QuotePath(TESSELINK_FAKE_TOOL) + " print \"Pos: 1.8s 54f (99%)\" hang";
  EXPECT_FALSE(DvdDirectRipThread(hang, job));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(log.Current(), tl::FailureBanner("Failed !", "MEncoder made no progress for 1 s (no new output, " +
                                                             job.ripPart + " did not grow), so it was stopped"));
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

TEST_F(DvdRipJobTools, AnEarlierRipOfTheSameTimeIsKept) {
  const std::string folder = m_out.path() + "/";
  tl::test::WriteFile(folder + "RIP140509.wmv", "an earlier rip");
  tl::MemoryLog log;
  ASSERT_TRUE(Rip(Choices(0, folder), log));
  EXPECT_EQ(tl::test::ListDir(folder), (Names{"RIP140509-2.wmv", "RIP140509.wmv"}));
  EXPECT_EQ(tl::test::ReadFile(folder + "RIP140509.wmv"), "an earlier rip");
  EXPECT_EQ(tl::test::Probe(folder + "RIP140509-2.wmv").videoCodec, "wmv2");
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

}  // namespace
