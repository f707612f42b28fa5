// faad.dll against the installed faad: the AAC pipeline's decode step, and
// a truthful result when nothing could be decoded.
#include <gtest/gtest.h>

#include "platform/MemoryControls.h"

#include <string>
#include <vector>

#include "convert/ToolRunner.h"
#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace {

// Each test gets a new fixture object, so the folder, the log and the job start afresh.
// g_strAppDir lives outside the fixture, so SetUp has to point it at this test's folder before any
// tool is run.
class FaadRun : public ::testing::Test {
 protected:
  void SetUp() override {
    tl::test::PopulateAppDir(m_app.path());
    g_strAppDir = m_app.path();
    m_job.log = &m_log;
    m_job.workDir = m_app.path();
  }
  tl::test::TempDir m_app;
  // m_job.log holds this object's address. Members are destroyed in reverse order, so declaring
  // the log before the job keeps the pointer valid for the job's whole life.
  tl::MemoryLog m_log;
  ConvertJobContext m_job;
};

TEST_F(FaadRun, DecodesWhatItCanAndFailsWhereNothingWasDecoded) {
  const std::vector<std::string> aac = {"-vn", "-c:a", "aac"};
  const struct {
    const char* what;
    const char* name;               // relative to the application folder
    std::vector<std::string> make;  // ffmpeg output options; empty: a file of junk
    bool decoded;
  } rows[] = {
      {"ADTS AAC", "song.aac", aac, true},
      {"audio-only M4A", "song.m4a", aac, true},
      {"MP4 that also holds video: faad writes an empty WAV, ffmpeg decodes it",
       "clip.mp4",
       {"-c:v", "mpeg4", "-c:a", "aac"},
       true},
      {"a name that begins with '-' and holds -y, % and quotes", "-y 5% \"q\" b\\s.aac", aac, true},
      {"junk", "junk.aac", {}, false},
      {"a missing file", "missing.aac", {"<none>"}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string input = m_app / row.name;
    if (row.make.empty())
      tl::test::WriteFile(input, std::string(4096, 'x'));
    else if (row.make.front() != "<none>")
      tl::test::MakeSample(input, 2, "320x240", true, row.make);
    // A WAV left from an earlier run (1 s) must not pass for this run's.
    tl::test::MakeSample(m_app / kTempWav, 1, "320x240", true, {"-vn"});

    // The row's name is passed without its folder and quoted, so the name with a leading '-' and
    // inner quotes reaches the tool as one argument.
    const tl::RunOutcome outcome = RunFaad(m_job, tl::QuotePath(row.name));
    EXPECT_EQ(outcome.kind, row.decoded ? tl::RunOutcome::Clean : tl::RunOutcome::Failed) << outcome.lastLine;
    const tl::test::ProbeInfo wav = tl::test::Probe(m_app / kTempWav);
    if (row.decoded) {
      EXPECT_EQ(wav.audioCodec, "pcm_s16le");
      // The tolerance accepts 1.8 to 2.2 s, so the 1 s WAV put there beforehand cannot satisfy it.
      EXPECT_NEAR(wav.duration, 2.0, 0.2);
    } else {
      EXPECT_NE(outcome.lastLine, "") << "says why";
    }
  }
}

// The table above sees only that the clip's audio arrives. This test runs faad.dll directly and
// also requires the message that names the fallback.
TEST_F(FaadRun, SaysWhenItFallsBackToFfmpeg) {
  tl::test::MakeSample(m_app / "clip.mp4", 2, "320x240", true, {"-c:v", "mpeg4", "-c:a", "aac"});
  const tl::test::CommandResult r =
      tl::test::RunProgram({m_app / "faad.dll", "-o", kTempWav, "clip.mp4"}, m_app.path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("faad.dll: faad decoded no audio from clip.mp4; decoding it with ffmpeg"), std::string::npos)
      << r.output;
}

}  // namespace
