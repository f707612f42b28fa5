/*
 * Pins how command lines in an old ffmpeg dialect are rewritten for a newer one, when that needs a
 * question about installed encoders, which options take a value, and how a failed run is
 * explained. The core is a table of before and after argument lists, which W and Cat build from
 * compact texts. Lambdas take the place of the encoder list and the sound probe: they give fixed
 * answers and record the calls, so the tests also check how often and with which names the code
 * asks.
 */
#include "tools/FfmpegDialect.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Splits on single spaces; a case spells names with spaces as separate
// vector entries where it needs them.
Args W(const std::string& text) {
  // Extraction skips runs of whitespace and yields no empty words, so the spaces placed around the
  // filter macros in the table do no harm.
  Args words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Appends to a copy of a, so that a text split by W can be followed by an entry that holds spaces,
// such as kHostile, which W would break up.
Args Cat(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Case {
  const char* what;
  Args before;
  Args after;
  // The query's answer for libopencore_amrnb. With the default, a row that names the old AMR
  // encoder expects aac instead, as profile 18 does.
  bool amrInstalled = false;
};

// Passed as a single entry. The leading '-' would make ffmpeg read it as an option, hence the
// file: prefix in the expected list; the rest must come through unchanged.
const std::string kHostile = "-y 50% \"q\" b\\s $$PART$$.mp4";

// The filters that fit a source to what its target takes.
#define EVEN "-vf scale=trunc(iw/2)*2:trunc(ih/2)*2"
// These macros are string literals that join the texts around them, and the filter itself holds no
// spaces because W splits there. The bars separate accepted alternatives: 44100 Hz stereo already
// fits, so it needs no conversion.
#define WMA "-af aformat=channel_layouts=mono|stereo:sample_rates=48000|44100|32000|24000|22050|16000|11025|8000"
// Limits the channels alone. The table expects it for .m4a targets and for MP4 texts that fix a
// size without -ac; profile 24 fixes no size and keeps its surround sound.
#define STEREO "-af aformat=channel_layouts=mono|stereo"

// One row per behaviour; the old texts are the program's own (profiles, the
// pipelines' composite texts, the DVD post-conversion).
const Case kCases[] = {
    {"profile 0: -sameq becomes quantiser 2, old codec spellings renamed",
     W("-i /in/a.avi -vcodec wmv2 -acodec wmav2 -sameq -y /out/th_a.wmv"),
     W("-i /in/a.avi -c:v wmv2 -c:a wmav2 -y -q:v 2 " EVEN " " WMA " /out/th_a.wmv")},
    {"profile 1: bare kbit/s numbers get k",
     W("-i /in/a.avi -vcodec msmpeg4v2 -b 360 -r 29.97 -ar 44100 -sameq -y /out/th_a.avi"),
     W("-i /in/a.avi -c:v msmpeg4v2 -b:v 360k -r 29.97 -ar 44100 -y -q:v 2 /out/th_a.avi")},
    {"profile 13: .mov without a video encoder gets MPEG-4, as it did then",
     W("-i /in/a.avi -b 360 -r 29.97 -ar 44100 -sameq -y /out/th_a.MOV"),
     W("-i /in/a.avi -b:v 360k -r 29.97 -ar 44100 -y -q:v 2 -c:v mpeg4 /out/th_a.MOV")},
    {"profile 15: libx264 drops -sameq and -qscale, takes Baseline, libfaac becomes aac",
     W("-i /in/a.avi -vcodec libx264 -sameq -b 400 -r 29.97 -s 368x208 -acodec libfaac -bufsize 128 -g 250 "
       "-qscale 25 -maxrate 1500 -y -ab 64 -ar 48000 /out/th_a.mp4"),
     W("-i /in/a.avi -c:v libx264 -b:v 400k -r 29.97 -s 368x208 -c:a aac -bufsize 128k -g 250 -maxrate 1500k "
       "-y -b:a 64k -ar 48000 -profile:v baseline -pix_fmt yuv420p " STEREO " /out/th_a.mp4")},
    {"profile 9: -rc_eq and its quoted value go, k-suffixed rates stay",
     W("-i /in/a.avi -y -acodec libfaac -ar 48000 -ab 128k -ac 2 -vcodec libx264 -b 1200k -flags +loop+mv4 "
       "-bt 1200k -maxrate 1200k -bufsize 1200k -rc_eq 'blurCplx^(1-qComp)' -qcomp 0.6 -level 30 -async 2 "
       "/out/th_a.mp4"),
     W("-i /in/a.avi -y -c:a aac -ar 48000 -b:a 128k -ac 2 -c:v libx264 -b:v 1200k -flags +loop+mv4 -bt 1200k "
       "-maxrate 1200k -bufsize 1200k -qcomp 0.6 -level 30 -async 2 -profile:v baseline -pix_fmt yuv420p " EVEN
       " /out/th_a.mp4")},
    {"profile 18 without an AMR encoder: aac at the same rate, channels and bitrate",
     W("-i /in/a.avi -y -b 120 -sameq -r 11 -bt 60 -s 176x144 -vcodec h263 -acodec libamr_nb -ab 12.2k -ac 1 "
       "-ar 8000 /out/th_a.3gp"),
     W("-i /in/a.avi -y -b:v 120k -r 11 -bt 60k -s 176x144 -c:v h263 -c:a aac -b:a 12.2k -ac 1 -ar 8000 -q:v 2 "
       "/out/th_a.3gp")},
    {"profile 19 with an AMR encoder installed",
     W("-i /in/a.avi -y -b 120 -sameq -r 11 -bt 60 -s 176x144 -vcodec mpeg4 -acodec libamr_nb -ab 12.2k -ac 1 "
       "-ar 8000 /out/th_a.3g2"),
     W("-i /in/a.avi -y -b:v 120k -r 11 -bt 60k -s 176x144 -c:v mpeg4 -c:a libopencore_amrnb -b:a 12.2k -ac 1 "
       "-ar 8000 -q:v 2 /out/th_a.3g2"),
     true},
    {"profile 21: M4A keeps the video options but writes audio only",
     W("-i /in/a.avi -b 360 -r 29.97 -s 320x240 -sameq -y -ab 48 -ar 22050 /out/th_a.m4a"),
     W("-i /in/a.avi -b:v 360k -r 29.97 -s 320x240 -y -b:a 48k -ar 22050 -vn -c:a aac " STEREO " /out/th_a.m4a")},
    {"profile 20: a valid swf rate stays",
     W("-i /in/a.avi -b 360 -r 29.97 -s 320x240 -sameq -y -ab 48 -ar 22050 /out/th_a.swf"),
     W("-i /in/a.avi -b:v 360k -r 29.97 -s 320x240 -y -b:a 48k -ar 22050 -q:v 2 /out/th_a.swf")},
    {"swf: a rate the muxer refuses is lowered to one it takes", W("-i /in/a.avi -ar 48000 -y /out/a.swf"),
     W("-i /in/a.avi -ar 44100 -y /out/a.swf")},
    {"profile 26: AAC", W("-i /in/a.avi -acodec libfaac -y /out/a.aac"), W("-i /in/a.avi -c:a aac -y -vn /out/a.aac")},
    {"profile 23: numbers of 10000 and above are bit/s already",
     W("-i /in/a.avi -y -acodec libmp3lame -ar 48000 -ab 128000 -b 10000 /out/a.mp3"),
     W("-i /in/a.avi -y -c:a libmp3lame -ar 48000 -b:a 128000 -b:v 10000 -vn /out/a.mp3")},
    {"AAC pipeline to 3gp: audio encoder and an H.263 size supplied", W("-i _tmp982203.wav -y /out/th_s.3gp"),
     W("-i _tmp982203.wav -y -c:a aac -s 176x144 /out/th_s.3gp")},
    {"AAC pipeline to swf: a rate the muxer takes", W("-i _tmp982203.wav -y /out/th_s.swf"),
     W("-i _tmp982203.wav -y -ar 44100 /out/th_s.swf")},
    {"AAC pipeline with a clip to mp4", W("-i _tmp982203.wav -ss 7 -t 20 -y /out/th_s.mp4"),
     W("-i _tmp982203.wav -ss 7 -t 20 -y -c:v mpeg4 /out/th_s.mp4")},
    {"H.263 at a size it cannot code gets the largest that fits", W("-i in.avi -vcodec h263 -s 320x240 -y out.avi"),
     W("-i in.avi -c:v h263 -s 176x144 -y out.avi")},
    {"FLV first run: -an after the profile's -y",
     W("-i /in/clip.flv -vcodec wmv2 -acodec wmav2 -sameq -y -an ./video/_v4.wmv"),
     W("-i /in/clip.flv -c:v wmv2 -c:a wmav2 -y -an -q:v 2 " EVEN " ./video/_v4.wmv")},
    {"FLV second run: two inputs and the clip",
     W("-i ./video/_v4.mp3 -i ./video/_v4.wmv -vcodec wmv2 -acodec wmav2 -sameq -y -ss 7 -t 20 /out/th_clip.wmv"),
     W("-i ./video/_v4.mp3 -i ./video/_v4.wmv -c:v wmv2 -c:a wmav2 -y -ss 7 -t 20 -q:v 2 " EVEN " " WMA
       " /out/th_clip.wmv")},
    {"DVD QuickTime: -sameq twice gives one quantiser", W("-i /dvd/140509.avi -sameq -y -sameq /dvd/RIP140509.mov"),
     W("-i /dvd/140509.avi -y -q:v 2 -c:v mpeg4 /dvd/RIP140509.mov")},
    {"DVD M4A", W("-i /dvd/140509.avi -sameq -y /dvd/RIP140509.m4a"),
     W("-i /dvd/140509.avi -y -vn -c:a aac " STEREO " /dvd/RIP140509.m4a")},
    {"DVD Sony PSP: libxvid is of the MPEG family",
     W("-i /dvd/1.avi -vcodec libxvid -aspect 4:3 -sameq -s 368x208 -acodec libfaac -y -ab 64 -ar 24000 /dvd/R.mp4"),
     W("-i /dvd/1.avi -c:v libxvid -aspect 4:3 -s 368x208 -c:a aac -y -b:a 64k -ar 24000 -q:v 2 " STEREO
       " /dvd/R.mp4")},
    {"modern options pass unchanged",
     W("-i in.avi -c:v libx264 -crf 20 -b:v 900 -c:a aac -b:a 96k -q:v 3 -s 640x360 -ac 2 out.mp4"),
     W("-i in.avi -c:v libx264 -crf 20 -b:v 900 -c:a aac -b:a 96k -q:v 3 -s 640x360 -ac 2 out.mp4")},
    {"profile 24: a plain MP4 keeps surround sound (not a player's format); MPEG-4 takes odd sizes",
     W("-i /in/a.avi -vcodec mpeg4 -sameq -acodec libfaac -y /out/a.mp4"),
     W("-i /in/a.avi -c:v mpeg4 -c:a aac -y -q:v 2 /out/a.mp4")},
    {"a player's MP4 whose text sets the channels keeps them",
     W("-i /in/a.avi -vcodec mpeg4 -s 320x240 -ac 1 -y /out/a.mp4"),
     W("-i /in/a.avi -c:v mpeg4 -s 320x240 -ac 1 -y /out/a.mp4")},
    {"the text's own filters run first, ours are joined after them",
     W("-i /in/a.avi -vf hflip -filter:a volume=2 -vcodec wmv2 -y /out/a.wmv"),
     {"-i", "/in/a.avi", "-vf", "hflip,scale=trunc(iw/2)*2:trunc(ih/2)*2", "-filter:a",
      "volume=2,aformat=channel_layouts=mono|stereo:sample_rates=48000|44100|32000|24000|22050|16000|11025|8000",
      "-c:v", "wmv2", "-y", "/out/a.wmv"}},
    {"no fitting filter beside the text's own filter graph, or for a stream that is off",
     W("-i /in/a.avi -filter_complex [0:v]hflip -y /out/a.wmv"),
     W("-i /in/a.avi -filter_complex [0:v]hflip -y /out/a.wmv")},
    {"a given size needs no rounding; without sound no sound filter",
     W("-i /in/a.avi -vcodec libxvid -s 320x240 -an -y /out/a.avi"),
     W("-i /in/a.avi -c:v libxvid -s 320x240 -an -y /out/a.avi")},
    {"no input: an information run passes unchanged", W("-hide_banner -encoders"), W("-hide_banner -encoders")},
    {"no arguments at all", {}, {}},
    {"names: an input that looks like an option or a protocol is opened as a file",
     {"-i", "-y", "-i", "pipe:0", "-i", "a:b.avi", "-y", "/out/x.wav"},
     {"-i", "file:-y", "-i", "file:pipe:0", "-i", "file:a:b.avi", "-y", "-vn", "/out/x.wav"}},
    {"names: an output beginning with '-' is a file; the -y inside it is no option",
     Cat(W("-i /in/a.avi -y"), {kHostile}), Cat(W("-i /in/a.avi -y -c:v mpeg4"), {"file:" + kHostile})},
    {"names: spaces, quotes, backslashes, % and $$PART$$ in a full path stay as they are",
     {"-i", "/in/my \"odd\" -y 100%.avi", "-y", "/out dir/th_$$PART$$ \\x.wav"},
     {"-i", "/in/my \"odd\" -y 100%.avi", "-y", "-vn", "/out dir/th_$$PART$$ \\x.wav"}},
};

// Old options are rewritten where they stand, and supplied ones are added just before the output:
// in profile 1, -b 360 becomes -b:v 360k in place, while the dropped -sameq returns as -q:v 2 at
// the end. Bare rates below 10000 count as kbit/s, so -ab 64 becomes 64k but 128000 stays, and the
// modern spelling -b:v 900 is left alone. H.263 at 320x240 drops to 176x144, because the next
// standard size, 352x288, is larger than the request.
TEST(FfmpegDialect, TranslatesTheOldDialect) {
  for (const Case& c : kCases) {
    int asked = 0;
    // Replaces the ffmpeg run that would list the encoders. The check inside fails the row if the
    // translation asks about a different encoder.
    const tl::EncoderQuery query = [&](const std::string& encoder) {
      ++asked;
      EXPECT_EQ(encoder, "libopencore_amrnb");
      return c.amrInstalled;
    };
    // Compares whole lists, so a missing, extra or moved word fails the row.
    EXPECT_EQ(tl::TranslateFfmpegArgs(c.before, query), c.after) << c.what;
    // Zero is accepted too, since a row without AMR sound has no reason to ask.
    EXPECT_LE(asked, 1) << c.what << ": the encoder list costs an ffmpeg run; ask once";
  }
}

// Neither text names the old AMR encoder. Even the 3gp target, which is simply given aac, must not
// cost an ffmpeg run.
TEST(FfmpegDialect, AsksForEncodersOnlyWhenTheTextNeedsOne) {
  int asked = 0;
  // The comma operator counts the call, then returns false. One counter serves both translations,
  // so the final check covers the pair.
  const tl::EncoderQuery query = [&](const std::string&) { return ++asked, false; };
  tl::TranslateFfmpegArgs(W("-i /in/a.avi -vcodec wmv2 -acodec wmav2 -sameq -y /out/th_a.wmv"), query);
  tl::TranslateFfmpegArgs(W("-i _tmp982203.wav -y /out/th_s.3gp"), query);
  EXPECT_EQ(asked, 0);
}

// The answer decides which word belongs to which option: if -y were thought to take a value, it
// would swallow the output name after it, and if -i were not, its file name would look like an
// output.
TEST(FfmpegDialect, KnowsWhichOptionsTakeValues) {
  for (const char* option : {"-i", "-b", "-ab", "-ss", "-c:v", "-rc_eq", "-flags", "-async", "-s"})
    EXPECT_TRUE(tl::FfmpegOptionTakesValue(option)) << option;
  for (const char* option : {"-y", "-an", "-vn", "-sameq", "-nostdin", "-hide_banner", "-shortest", "x.mp4"})
    EXPECT_FALSE(tl::FfmpegOptionTakesValue(option)) << option;
}

}  // namespace

namespace {

// An explanation needs two things at once: a target that holds sound only, by its extension or
// through -vn, and a probe that reports no sound in the inputs. If either is missing the result is
// empty, so that no misleading reason is given.
TEST(FfmpegDialect, ExplainsAFailureOnlyWhereASoundOnlyTargetHasNoSoundToTake) {
  struct Row {
    const char* what;
    Args args;
    // False means no sound and true means sound; nullopt means unknown, which must not be taken
    // for silence.
    std::optional<bool> sound;  // what the probe says about every input
    const char* expected;       // "" for no explanation
  } rows[] = {
      {"mp3 from a picture", W("-i /in/a.avi -y -acodec libmp3lame /out/a.mp3"), false,
       "the input has no sound track, and a .mp3 file holds sound only"},
      {"m4a from a picture", W("-i /in/a.avi -y /out/a.M4A"), false,
       "the input has no sound track, and a .m4a file holds sound only"},
      {"-vn into a video container", W("-i /in/a.avi -vn -y /out/a.avi"), false,
       "the input has no sound track, and the output is set to hold sound only (-vn)"},
      {"mp3 from a file with sound failed for another reason", W("-i /in/a.avi -y /out/a.mp3"), true, ""},
      {"the probe could not tell", W("-i /in/a.avi -y /out/a.mp3"), std::nullopt, ""},
      {"a video target holds a picture alone", W("-i /in/a.avi -y /out/a.wmv"), false, ""},
      {"no conversion", W("-hide_banner -encoders"), false, ""},
  };
  for (const Row& row : rows) {
    std::vector<std::string> asked;
    const std::string reason = tl::ExplainFfmpegFailure(row.args, [&](const std::string& input) {
      asked.push_back(input);
      return row.sound;
    });
    // The reason names the extension in lower case, so the output a.M4A is reported as .m4a.
    EXPECT_EQ(reason, row.expected) << row.what;
    // Rows that expect a reason also fix the probe calls: exactly one, for the single input. The
    // others leave open whether the probe runs.
    if (*row.expected) {
      EXPECT_EQ(asked, Args{"/in/a.avi"}) << row.what;
    }
  }
  // With two inputs, one with sound is enough; names are asked as ffmpeg opens them.
  std::vector<std::string> asked;
  // The first input is silent but the second has sound, so the failure must have another cause.
  // The search therefore may not stop at the first silent input.
  EXPECT_EQ(tl::ExplainFfmpegFailure(W("-i -v.avi -i b.mp3 -y /out/a.mp3"),
                                     [&](const std::string& input) {
                                       asked.push_back(input);
                                       return std::optional<bool>(input == "b.mp3");
                                     }),
            "");
  // Inputs are asked in command-line order. The extra parentheses keep the macro from splitting
  // the list at its comma.
  EXPECT_EQ(asked, (Args{"file:-v.avi", "b.mp3"}));
}

}  // namespace
