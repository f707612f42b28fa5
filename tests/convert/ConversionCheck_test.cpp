// What a conversion must deliver: the clip read as FFmpeg reads it, cut to
// the source, and refused before any tool when it cannot give anything.
#include "convert/ConversionCheck.h"

#include <gtest/gtest.h>

namespace {

// A text that is no time gives -1, which no valid time can equal. Colons split hours, minutes and
// seconds, so "0:01:30.5" is 0 + 60 + 30.5 = 90.5. A fourth field, an empty field or a fraction
// before the last field is refused.
TEST(ConversionCheck, ReadsTimesAsFfmpegTakesThem) {
  const std::pair<const char*, double> cases[] = {
      {"90", 90},   {"90.5", 90.5}, {"0", 0},        {"1:30", 90},   {"0:01:30.5", 90.5},
      {"", -1},     {"abc", -1},    {"1:2:3:4", -1}, {"1.5:30", -1}, {"-5", -1},
      {"1..2", -1}, {":30", -1},    {"5:", -1},      {".", -1},      {"007", 7},
  };
  for (const auto& [text, seconds] : cases) EXPECT_DOUBLE_EQ(ParseTimeText(text), seconds) << text;
}

// Facts of a source that could be opened; negative seconds stand for a length its header does not
// tell.
tl::MediaFacts Source(double seconds, bool video, bool audio) {
  tl::MediaFacts facts;
  facts.opened = true;
  facts.headerSeconds = seconds;
  facts.hasVideo = video;
  facts.hasAudio = audio;
  return facts;
}

// The first flag of an ask turns the clip on: without it the "0" and "30" are ignored and the
// whole 20 s are expected. The last flag marks a sound-only target, which drops the video
// expectation even when the source has video.
TEST(ConversionCheck, AsksForTheSourceOrTheClipCutToIt) {
  struct Case {
    const char* what;
    tl::MediaFacts source;
    ConversionAsk ask;
    double seconds;
    bool video, audio;
    std::string refusal;
  };
  tl::MediaFacts unread;
  unread.why = "not a regular file";
  // A clip is cut to what the source still holds: from 18 for 5 s in 20 s leaves 2 s. Starting
  // exactly at 20 is already past the end. A zero length is refused even for the unread source,
  // since it needs no facts about the file. Expected seconds of -1 mean the length is not known
  // beforehand.
  const Case cases[] = {
      {"whole source", Source(20, true, true), {false, "0", "30", false}, 20, true, true, ""},
      {"clip inside", Source(20, true, true), {true, "5", "5", false}, 5, true, true, ""},
      {"clip cut at the end", Source(20, true, true), {true, "18", "5", false}, 2, true, true, ""},
      {"clip in minutes", Source(200, true, true), {true, "1:00", "0:30", false}, 30, true, true, ""},
      {"sound-only target", Source(20, true, true), {false, "0", "30", true}, 20, false, true, ""},
      {"silent source", Source(20, true, false), {false, "0", "30", false}, 20, true, false, ""},
      {"sound source, video target", Source(20, false, true), {false, "0", "30", false}, 20, false, true, ""},
      {"unreadable source: anything", unread, {false, "0", "30", false}, -1, false, false, ""},
      {"unknown length, clip: anything", Source(-1, true, true), {true, "5", "5", false}, -1, true, true, ""},
      {"clip past the end",
       Source(20, true, true),
       {true, "100", "5", false},
       -1,
       true,
       true,
       "th_long.wmv: the clip starts at 100.0 s, past the end of long.avi (20.0 s)"},
      {"clip starting at the end",
       Source(20, true, true),
       {true, "20", "5", false},
       -1,
       true,
       true,
       "th_long.wmv: the clip starts at 20.0 s, past the end of long.avi (20.0 s)"},
      {"clip of no length",
       Source(20, true, true),
       {true, "0", "0", false},
       -1,
       true,
       true,
       "th_long.wmv: the clip has no length"},
      {"clip of no length, in another form",
       unread,
       {true, "0", "0:00.0", false},
       -1,
       false,
       false,
       "th_long.wmv: the clip has no length"},
  };
  for (const Case& c : cases) {
    const ConversionExpectation got = ExpectConversion(c.source, c.ask, "/o/th_long.wmv", "/in/long.avi");
    EXPECT_EQ(got.refusal, c.refusal) << c.what;
    // A refused row ends here, so its seconds, video and audio columns are only fillers and are
    // never compared.
    if (!c.refusal.empty()) continue;
    EXPECT_DOUBLE_EQ(got.expect.seconds, c.seconds) << c.what;
    EXPECT_EQ(got.expect.video, c.video) << c.what;
    EXPECT_EQ(got.expect.audio, c.audio) << c.what;
  }
}

}  // namespace
