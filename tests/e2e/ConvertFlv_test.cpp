// The FLV pipeline with a VP6 FLV made here from real MP3 frames: the walk's
// side file, then both FFmpeg runs through tesselink-cli.
#include <gtest/gtest.h>

#include "convert/FlvAudio.h"
#include "platform/Paths.h"
#include "tests/convert/FlvTestFiles.h"
#include "tests/support/E2eHome.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::FileExists;
using tl::test::ReadFile;

// The VP6 video is flat key frames (FFmpeg has no VP6 encoder, but decodes
// these without errors), so both runs of the pipeline must succeed.
class ConvertFlvTest : public tl::test::E2eTest {
 protected:
  void SetUp() override {
    const std::string mp3 = m_work / "tone.mp3";
    const auto r = tl::test::RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                         "sine=frequency=440:sample_rate=44100:duration=2", "-c:a", "libmp3lame",
                                         "-b:a", "64k", "-ac", "1", "-write_xing", "0", "-id3v2_version", "0", mp3});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    m_frames = flvtest::SplitMp3Frames(ReadFile(mp3));
    ASSERT_GT(m_frames.size(), 60u);
    tl::test::WriteFile(m_work / "clip.flv", flvtest::Vp6FlvFromMp3(m_frames, 3, &m_side));
  }
  tl::test::TempDir m_app, m_work;
  std::vector<std::string> m_frames;
  std::string m_side;
};

TEST_F(ConvertFlvTest, SideFileHoldsTheFramesAfterTheFirstVp6Tag) {
  g_strAppDir = m_app.path();
  ASSERT_EQ(ExtractFlvAudio(m_work / "clip.flv"), kFlvSideAudio);
  const std::string side = ReadFile(SideAudioPath());
  EXPECT_EQ(side, m_side);
  // The three frames before the first video tag are not in it.
  std::string all;
  for (const auto& f : m_frames) all += f;
  EXPECT_EQ(all.substr(m_frames[0].size() + m_frames[1].size() + m_frames[2].size()), side);
  // What is left is a plain MP3 stream.
  EXPECT_EQ(tl::test::Probe(SideAudioPath()).audioCodec, "mp3");
}

TEST_F(ConvertFlvTest, TwoRunsWithTheClipInTheSecond) {
  tl::test::PopulateAppDir(m_app.path(), /*copy=*/true);
  const auto r = tl::test::RunProgram({m_app / "tesselink-cli", "convert", "--verbose", "--format", "0", "--out", "out",
                                       "--clip", "0", "1", "clip.flv"},
                                      m_work.path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Two FFmpeg runs, each closed by its banner; the plain pipeline has one.
  size_t banners = 0;
  for (size_t p = r.output.find("Done !"); p != std::string::npos; p = r.output.find("Done !", p + 1)) ++banners;
  EXPECT_EQ(banners, 2u);
  const tl::test::ProbeInfo info = tl::test::Probe(m_work / "out/th_clip.wmv");
  ASSERT_TRUE(info.ok);
  EXPECT_EQ(info.formatName, "asf");
  EXPECT_EQ(info.videoCodec, "wmv2");
  EXPECT_EQ(info.audioCodec, "wmav2");  // from the side file: the second run's only sound
  EXPECT_NEAR(info.duration, 1.0, 0.25);
  EXPECT_FALSE(FileExists(m_app / "video/_v4.mp3"));
  EXPECT_FALSE(FileExists(m_app / "video/_v4.wmv"));
}

// A sound-only target takes the FLV's own audio in one run.
TEST_F(ConvertFlvTest, AudioFormatsFromAVp6Flv) {
  tl::test::PopulateAppDir(m_app.path(), /*copy=*/true);
  struct Case {
    const char* format;
    const char* output;
    const char* codec;
  };
  for (const Case& c : {Case{"23", "out/th_clip.mp3", "mp3"}, Case{"25", "out/th_clip.wav", "pcm_s16le"}}) {
    SCOPED_TRACE(c.format);
    const auto r = tl::test::RunProgram(
        {m_app / "tesselink-cli", "convert", "--format", c.format, "--out", "out", "clip.flv"}, m_work.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const tl::test::ProbeInfo info = tl::test::Probe(m_work / c.output);
    EXPECT_EQ(info.audioCodec, c.codec);
    EXPECT_EQ(info.videoCodec, "");
    EXPECT_NEAR(info.duration, 2.0, 0.3);
  }
}

}  // namespace
