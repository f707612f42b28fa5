// mediacheck on real files made by FFmpeg: whole files, the same files cut
// in half as a tool that ends early leaves them, things that are not media,
// and a helper that dies between two questions.
#include "platform/MediaChecker.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using tl::MediaLook;

class MediaCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_strAppDir = tl::test::BuiltAppDir(); }
  // The first half of a file's bytes, as a tool cut short leaves it.
  std::string HalfOf(const std::string& path) {
    const std::string half = m_dir / ("half-" + fs::path(path).filename().string());
    const std::string bytes = tl::test::ReadFile(path);
    tl::test::WriteFile(half, bytes.substr(0, bytes.size() / 2));
    return half;
  }
  tl::test::TempDir m_dir;
  tl::CMediaChecker m_checker;
};

TEST_F(MediaCheckerTest, WholeFilesHoldTheirLengthAndHalvesDoNot) {
  struct Kind {
    const char* name;
    std::vector<std::string> codecs;
    bool video;
  };
  const Kind kinds[] = {
      {"a.avi", {"-c:v", "mpeg4", "-c:a", "libmp3lame"}, true},
      {"a.wmv", {"-c:v", "msmpeg4", "-c:a", "wmav2"}, true},
      {"a.flv", {"-c:v", "flv", "-c:a", "libmp3lame", "-ar", "44100"}, true},
      {"a.mp3", {"-vn"}, false},
      {"a.wav", {"-vn"}, false},
  };
  for (const Kind& kind : kinds) {
    const std::string whole = m_dir / kind.name;
    tl::test::MakeSample(whole, 6, "320x240", true, kind.codecs);
    const tl::MediaFacts facts = m_checker.Look(whole, MediaLook::Packets);
    ASSERT_TRUE(facts.opened) << kind.name << ": " << facts.why;
    EXPECT_EQ(facts.hasVideo, kind.video) << kind.name;
    EXPECT_TRUE(facts.hasAudio) << kind.name;
    EXPECT_NEAR(facts.Seconds(), 6.0, 0.2) << kind.name;

    const tl::MediaFacts half = m_checker.Look(HalfOf(whole), MediaLook::Packets);
    // Either it does not open or it holds about half: never the whole.
    if (half.opened) EXPECT_LT(half.Seconds(), 4.5) << kind.name;
  }
  // An MP4 cut short loses its index at the end: it does not open at all.
  const std::string mp4 = m_dir / "a.mp4";
  tl::test::MakeSample(mp4, 6, "320x240", true, {"-c:v", "mpeg4", "-c:a", "aac"});
  EXPECT_TRUE(m_checker.Look(mp4, MediaLook::Packets).opened);
  EXPECT_FALSE(m_checker.Look(HalfOf(mp4), MediaLook::Packets).opened);
}

// A header that only guesses (a CBR MP3 without its info frame, raw AAC) is
// not believed: the packets are read.
TEST_F(MediaCheckerTest, AGuessedLengthIsMeasured) {
  const std::string mp3 = m_dir / "noxing.mp3";
  tl::test::MakeSample(mp3, 4, "320x240", true, {"-vn", "-write_xing", "0", "-b:a", "128k"});
  const tl::MediaFacts facts = m_checker.Look(mp3, MediaLook::Header);
  ASSERT_TRUE(facts.opened) << facts.why;
  EXPECT_TRUE(facts.headerFromBitrate);
  EXPECT_NEAR(facts.audioSeconds, 4.0, 0.1);
  EXPECT_NEAR(facts.Seconds(), 4.0, 0.1);
}

TEST_F(MediaCheckerTest, WhatIsNotMediaIsSaidSoAndNothingHangs) {
  const std::string text = m_dir / "notes.wmv";
  tl::test::WriteFile(text, std::string(5000, 'x'));
  EXPECT_FALSE(m_checker.Look(text, MediaLook::Packets).opened);
  EXPECT_FALSE(m_checker.Look(m_dir / "missing.wmv", MediaLook::Packets).opened);
  const std::string fifo = m_dir / "pipe.avi";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const tl::MediaFacts held = m_checker.Look(fifo, MediaLook::Header);
  EXPECT_FALSE(held.opened);
  EXPECT_EQ(held.why, "not a regular file");
  // A name with a line end and a leading dash is one question.
  const std::string odd = m_dir / "-y\nodd \"name\".wav";
  tl::test::MakeSample(odd, 1, "320x240", true, {"-vn", "-f", "wav"});
  const tl::MediaFacts facts = m_checker.Look(odd, MediaLook::Packets);
  EXPECT_TRUE(facts.opened) << facts.why;
  EXPECT_NEAR(facts.Seconds(), 1.0, 0.1);
}

// The helper this checker started, found among our children.
pid_t HelperPid() {
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (pid_t pid; children >> pid;) {
      std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
      std::string name;
      if (std::getline(comm, name) && name == tl::kMediaCheckProgram) return pid;
    }
  }
  return 0;
}

TEST_F(MediaCheckerTest, AHelperThatDiedIsStartedAgainAndOneThatEndsWithItsChecker) {
  const std::string wav = m_dir / "a.wav";
  tl::test::MakeSample(wav, 1, "320x240", true, {"-vn"});
  pid_t first = 0;
  {
    tl::CMediaChecker checker;
    ASSERT_TRUE(checker.Look(wav, MediaLook::Packets).opened);
    first = HelperPid();
    ASSERT_GT(first, 0);
    ASSERT_EQ(kill(first, SIGKILL), 0);
    // Reaped by the next question, which a new helper answers.
    EXPECT_TRUE(checker.Look(wav, MediaLook::Packets).opened);
    EXPECT_NE(HelperPid(), first);
    EXPECT_GT(HelperPid(), 0);
  }
  EXPECT_EQ(HelperPid(), 0);
}

// Decoding finds what reading the packets does not: bytes spoiled inside
// the pictures.
TEST_F(MediaCheckerTest, DecodingFindsSpoiledPictures) {
  const std::string avi = m_dir / "a.avi";
  tl::test::MakeSample(avi, 4, "320x240", false, {"-c:v", "mpeg4", "-g", "250"});
  tl::ProcessHandle handle;
  const tl::MediaFacts clean = tl::LookOnce(avi, MediaLook::Decode, m_dir.path(), handle);
  ASSERT_TRUE(clean.opened) << clean.why;
  EXPECT_EQ(clean.decodeErrors, 0) << clean.firstDecodeError;

  std::string bytes = tl::test::ReadFile(avi);
  for (std::size_t at = bytes.size() / 3; at < bytes.size() / 3 + 4000; at += 7) bytes[at] = '\xff';
  const std::string spoiled = m_dir / "spoiled.avi";
  tl::test::WriteFile(spoiled, bytes);
  EXPECT_TRUE(m_checker.Look(spoiled, MediaLook::Packets).opened);
  const tl::MediaFacts decoded = tl::LookOnce(spoiled, MediaLook::Decode, m_dir.path(), handle);
  ASSERT_TRUE(decoded.opened) << decoded.why;
  EXPECT_GT(decoded.decodeErrors, 0);
  EXPECT_FALSE(decoded.firstDecodeError.empty());
}

}  // namespace
