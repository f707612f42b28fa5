/*
 * Checks the helpers that prepare and judge a faad run, working on argument lists and bytes held
 * in memory. Each command-line case passes one untranslated list to three functions and compares
 * the rewritten list, the WAV it names and the input it reads. The WAV cases build their bytes
 * with Wav and Le32, and the last test pins the ffmpeg command that takes over as decoder.
 */
#include "tools/FaadDialect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(FaadDialect, TranslatesTheCommandLine) {
  const struct {
    const char* what;
    Args before, after;
    const char* wav;
    const char* input;
  } cases[] = {
      {"the program's command",
       {"-o", "_tmp982203.wav", "/in/song.aac"},
       {"-o", "_tmp982203.wav", "--", "/in/song.aac"},
       "_tmp982203.wav",
       "/in/song.aac"},
      {"an input beginning with '-', holding -y, quotes, % and $$PART$$",
       {"-o", "_tmp982203.wav", "-y 5% \"q\" $$PART$$.aac"},
       {"-o", "_tmp982203.wav", "--", "-y 5% \"q\" $$PART$$.aac"},
       "_tmp982203.wav",
       "-y 5% \"q\" $$PART$$.aac"},
      {"switches before -o",
       {"-q", "-d", "-o", "w.wav", "in.m4a"},
       {"-q", "-d", "-o", "w.wav", "--", "in.m4a"},
       "w.wav",
       "in.m4a"},
      {"a run that already ends the options",
       {"-o", "w.wav", "--", "-in.aac"},
       {"-o", "w.wav", "--", "-in.aac"},
       "w.wav",
       "-in.aac"},
      {"raw output writes no WAV",
       {"-f", "2", "-o", "w.raw", "in.aac"},
       {"-f", "2", "-o", "w.raw", "--", "in.aac"},
       "",
       "in.aac"},
      {"standard output writes no WAV", {"-w", "in.aac"}, {"-w", "--", "in.aac"}, "", "in.aac"},
      {"help: no input", {"-h"}, {"-h"}, "", ""},
  };
  for (const auto& c : cases) {
    // The "--" goes straight before the input so that a name such as -in.aac is not read as a
    // switch. It is not doubled when already there, and not added when there is no input, as with
    // -h.
    EXPECT_EQ(tl::TranslateFaadArgs(c.before), c.after) << c.what;
    EXPECT_EQ(tl::FaadWavFile(c.before), c.wav) << c.what;
    EXPECT_EQ(tl::FaadInputFile(c.before), c.input) << c.what;
  }
}

// Low byte first, the order RIFF sizes use: 16 becomes 10 00 00 00 in hex.
std::string Le32(uint32_t v) {
  return {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
}

// A WAV header as faad writes it: RIFF, "fmt " of 16 bytes, then chunks.
std::string Wav(const std::string& chunksAfterFmt) {
  const std::string fmt = "fmt " + Le32(16) + std::string(16, '\1');
  // The RIFF size leaves out its own eight-byte header: with an empty data chunk it is 4 + 24 + 8
  // = 36 in a file of 44.
  const std::string body = "WAVE" + fmt + chunksAfterFmt;
  return "RIFF" + Le32(uint32_t(body.size())) + body;
}

TEST(FaadDialect, TellsAWavWithSamplesFromAnEmptyOne) {
  const std::string empty = Wav("data" + Le32(0));  // the 44 bytes faad leaves for an MP4 with video
  ASSERT_EQ(empty.size(), 44u);
  const std::string withSamples = Wav("data" + Le32(4) + "abcd");
  const std::string listFirst = Wav("LIST" + Le32(5) + "abcde" + std::string(1, '\0') + "data" + Le32(2) + "ab");
  const std::string cutShort = Wav("data" + Le32(0) + "abcd");  // size never written back
  // The RIFF header and format chunk take 36 bytes. In the padded case LIST ends at 36 + 8 + 5 + 1
  // = 50, where data starts. In the wrapping case 8 + 0xfffffff8 is 0 in 32 bits, so such a sum
  // would land on the same chunk again.
  const struct {
    const char* what;
    std::string bytes;
    bool samples;
  } cases[] = {
      {"44-byte header only", empty, false},
      {"four bytes of samples", withSamples, true},
      {"a chunk before the data (odd size padded)", listFirst, true},
      {"data present, size left 0", cutShort, true},
      {"not a WAV", "ID3\x03garbage-garbage-garbage-garbage-garbage", false},
      {"no data chunk", Wav(""), false},
      {"chunk size running past the header", Wav("LIST" + Le32(0xffffff00u)), false},
      {"chunk size that wraps a 32-bit sum", Wav("LIST" + Le32(0xfffffff8u) + "data" + Le32(0)), false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(tl::WavHasSamples(c.bytes, c.bytes.size()), c.samples) << c.what;
}

TEST(FaadDialect, FallsBackToFfmpegWithSafeNames) {
  EXPECT_STREQ(tl::FallbackDecoder(), "ffmpeg");
  // The file: prefix keeps ffmpeg from taking -clip.m4a for an option.
  const Args args = tl::FfmpegWavFallbackArgs("-clip.m4a", "_tmp982203.wav");
  EXPECT_EQ(args, (Args{"-hide_banner", "-nostdin", "-loglevel", "error", "-y", "-i", "file:-clip.m4a", "-vn", "-sn",
                        "-c:a", "pcm_s16le", "-f", "wav", "_tmp982203.wav"}));
}

}  // namespace
