// The progress parser on output recorded from the installed FFmpeg, MEncoder
// and FAAD at test time, fed whole and in pieces cut at random places.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/ToolProgress.h"
#include "tests/support/TestSupport.h"

namespace tl {
namespace {

using test::CommandResult;
using test::RunProgram;
using test::TempDir;

// The fraction after each line end of the uncut feed.
std::vector<double> FractionsAtLineEnds(const std::string& text, double knownLength) {
  CToolProgress progress;
  progress.SetKnownLength(knownLength);
  std::vector<double> fractions;
  for (const char c : text) {
    progress.Feed(std::string_view(&c, 1));
    if ((c == '\r' || c == '\n') && progress.Snapshot().fraction) fractions.push_back(*progress.Snapshot().fraction);
  }
  return fractions;
}

// Feeds text in pieces of random length (a fixed seed per run); checks that
// the fraction never goes back and ends where the uncut feed ends.
void ExpectCutsAgree(const std::string& text, double knownLength, const std::optional<double>& uncut) {
  std::mt19937 random(20261213);
  for (int round = 0; round < 200; ++round) {
    std::uniform_int_distribution<std::size_t> length(1, round < 100 ? 7 : 600);
    CToolProgress progress;
    progress.SetKnownLength(knownLength);
    double last = -1;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t n = std::min(length(random), text.size() - at);
      progress.Feed(std::string_view(text).substr(at, n));
      at += n;
      if (const auto f = progress.Snapshot().fraction) {
        ASSERT_GE(*f, last) << "round " << round << " at byte " << at;
        last = *f;
      }
    }
    ASSERT_EQ(progress.Snapshot().fraction.has_value(), uncut.has_value()) << "round " << round;
    if (uncut) ASSERT_DOUBLE_EQ(*progress.Snapshot().fraction, *uncut) << "round " << round;
  }
}

void PrintTable(const char* tool, const std::vector<double>& fractions) {
  std::string row;
  for (const double f : fractions) row += std::to_string(static_cast<int>(f * 100 + 0.5)) + "% ";
  std::printf("%s: %zu status lines: %s\n", tool, fractions.size(), row.c_str());
}

// The recording's status lines give a rising fraction that starts low and
// ends complete, and every way of cutting it agrees.
void CheckRecording(const char* tool, const std::string& text, double knownLength, double firstBelow) {
  const std::vector<double> fractions = FractionsAtLineEnds(text, knownLength);
  PrintTable(tool, fractions);
  ASSERT_GE(fractions.size(), 3u) << text;
  EXPECT_LT(fractions.front(), firstBelow);
  EXPECT_GE(fractions.back(), 0.97);
  for (std::size_t i = 1; i < fractions.size(); ++i) EXPECT_GE(fractions[i], fractions[i - 1]);
  ExpectCutsAgree(text, knownLength, fractions.back());
}

class ToolProgressTools : public ::testing::Test {
 protected:
  void SetUp() override {
    test::MakeSample(m_dir / "in.avi", 3, "320x240", true,
                     {"-c:v", "mpeg4", "-q:v", "5", "-c:a", "mp3", "-b:a", "64k"});
  }
  TempDir m_dir;
};

TEST_F(ToolProgressTools, FfmpegConversion) {
  // -stats_period gives several status lines on a short sample.
  const CommandResult r =
      RunProgram({"ffmpeg", "-nostdin", "-y", "-stats_period", "0.05", "-i", m_dir / "in.avi", "-c:v", "mpeg4", "-q:v",
                  "1", "-c:a", "mp2", "-filter:v", "scale=640:480", m_dir / "out.avi"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_NE(r.output.find("Duration: 00:00:03"), std::string::npos) << r.output;
  CheckRecording("ffmpeg", r.output, 0, 0.9);
}

TEST_F(ToolProgressTools, FfmpegClipOfAKnownLength) {
  const CommandResult r =
      RunProgram({"ffmpeg", "-nostdin", "-y", "-stats_period", "0.05", "-ss", "1", "-t", "1.5", "-i", m_dir / "in.avi",
                  "-c:v", "mpeg4", "-filter:v", "scale=640:480", m_dir / "clip.avi"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  CheckRecording("ffmpeg clip", r.output, 1.5, 0.9);
}

TEST_F(ToolProgressTools, FfmpegWithoutALengthGivesNoFraction) {
  const CommandResult r = RunProgram({"ffmpeg", "-nostdin", "-y", "-stats_period", "0.05", "-f", "lavfi", "-i",
                                      "testsrc=size=320x240:rate=25:duration=2", "-c:v", "mpeg4", m_dir / "lavfi.avi"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_NE(r.output.find("time="), std::string::npos) << r.output;
  EXPECT_TRUE(FractionsAtLineEnds(r.output, 0).empty());
  ExpectCutsAgree(r.output, 0, std::nullopt);
  CToolProgress progress;
  progress.Feed(r.output);
  EXPECT_TRUE(progress.Snapshot().speed);
  EXPECT_FALSE(progress.Snapshot().secondsLeft);
}

TEST_F(ToolProgressTools, MencoderReencode) {
  const CommandResult r = RunProgram({"mencoder", m_dir / "in.avi", "-o", m_dir / "m.avi", "-ovc", "lavc", "-lavcopts",
                                      "vcodec=mpeg4", "-oac", "mp3lame"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Its own percentage (of the file's bytes) alone, then against the length.
  CheckRecording("mencoder", r.output, 0, 0.5);
  CheckRecording("mencoder with the length", r.output, 3, 0.5);
}

TEST_F(ToolProgressTools, FaadDecode) {
  const std::string aac = m_dir / "in.aac";
  ASSERT_EQ(RunProgram({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", "sine=duration=3",
                        "-c:a", "aac", aac})
                .exitCode,
            0);
  const CommandResult r = RunProgram({"faad", "-o", m_dir / "out.wav", aac});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  CheckRecording("faad", r.output, 0, 0.1);
}

}  // namespace
}  // namespace tl
