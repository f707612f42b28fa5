// The judgement of a finished temporary: what the helper's answer says the
// file holds against what was asked.
#include "platform/DeliveryCheck.h"

#include <gtest/gtest.h>

#include "platform/MediaChecker.h"

namespace {

using tl::DeliveryExpectation;
using tl::MediaFacts;

// Builds the facts of a file that opened. A length of -1 stands for a kind with no known length,
// as the rows below pass for a missing stream. The decode error fields keep their defaults.
MediaFacts Facts(bool video, bool audio, double videoSeconds, double audioSeconds) {
  MediaFacts facts;
  facts.opened = true;
  facts.hasVideo = video;
  facts.hasAudio = audio;
  facts.videoSeconds = videoSeconds;
  facts.audioSeconds = audioSeconds;
  return facts;
}

TEST(DeliveryCheck, JudgesStreamsAndLengthWithinTheTolerance) {
  struct Case {
    const char* what;
    MediaFacts facts;
    DeliveryExpectation asked;
    std::string why;  // empty: delivered
  };
  // Only the reason is set, so the judgement must stop at the unopened file and quote why, before
  // it looks at streams or lengths.
  MediaFacts unread;
  unread.why = "Invalid data found when processing input";
  // Streams and length match what is asked, so the error count alone can refuse this one.
  MediaFacts decodeErrors = Facts(true, true, 5, 5);
  decodeErrors.decodeErrors = 2;
  decodeErrors.firstDecodeError = "[mpeg4] corrupted macroblock";
  // The rows pin the tolerance from both sides. Of 5 s asked, 4.0 passes and 3.9 fails, so a
  // second may be missing. Of 3600 s, 2 % is 72 s: 3540 is 60 short and passes, 3520 is 80 short
  // and fails. Too long is refused as well. A length of -1 is reported as 0.0 s.
  const Case cases[] = {
      {"whole", Facts(true, true, 5.0, 5.02), {5.0, true, true}, ""},
      {"a second short is within", Facts(true, true, 4.0, 4.0), {5.0, true, true}, ""},
      {"just over a second short",
       Facts(true, true, 3.9, 3.9),
       {5.0, true, true},
       "th_a.wmv: 3.9 s written of the 5.0 s asked"},
      {"nothing written",
       Facts(false, false, -1, -1),
       {5.0, false, false},
       "th_a.wmv: 0.0 s written of the 5.0 s asked"},
      {"far too long (a clip not cut)",
       Facts(true, true, 20, 20),
       {5.0, true, true},
       "th_a.wmv: 20.0 s written of the 5.0 s asked"},
      {"2 % of a long film", Facts(true, true, 3540, 3540), {3600, true, true}, ""},
      {"over 2 % of a long film",
       Facts(true, true, 3520, 3520),
       {3600, true, true},
       "th_a.wmv: 3520.0 s written of the 3600.0 s asked"},
      {"the longer kind counts", Facts(true, true, 4.2, 5.0), {5.0, true, true}, ""},
      {"no video",
       Facts(false, true, -1, 5),
       {5.0, true, true},
       "th_a.wmv: no video written, though its source has video"},
      {"no sound",
       Facts(true, false, 5, -1),
       {5.0, true, true},
       "th_a.wmv: no sound written, though its source has sound"},
      {"sound not asked", Facts(true, false, 5, -1), {5.0, true, false}, ""},
      {"length unknown, something written", Facts(false, true, -1, 0.5), {-1, false, true}, ""},
      {"length unknown, nothing written", Facts(false, true, -1, 0), {-1, false, true}, "th_a.wmv: nothing written"},
      {"not media",
       unread,
       {5.0, true, true},
       "th_a.wmv: not readable as media (Invalid data found when processing input)"},
      {"decode errors",
       decodeErrors,
       {5.0, true, true},
       "th_a.wmv: 2 decode errors (first: [mpeg4] corrupted macroblock)"},
  };
  // The whole message is compared, so its wording and its one decimal are part of what is tested.
  for (const Case& c : cases) EXPECT_EQ(tl::JudgeDelivery(c.facts, c.asked, "th_a.wmv"), c.why) << c.what;
}

TEST(DeliveryCheck, ReadsTheHelpersAnswerAndNothingElse) {
  // The error text after e= holds spaces of its own, so it has to be the last field and run to the
  // end of the line.
  const MediaFacts whole =
      tl::ParseMediaFacts("ok v=1 a=0 h=5.000 vs=4.960 as=- hb=1 de=3 e=[h264] error while decoding MB 3 4");
  EXPECT_TRUE(whole.opened);
  EXPECT_TRUE(whole.hasVideo);
  EXPECT_FALSE(whole.hasAudio);
  EXPECT_DOUBLE_EQ(whole.headerSeconds, 5.0);
  EXPECT_DOUBLE_EQ(whole.videoSeconds, 4.96);
  // A dash means no length was found, which reads as a negative number.
  EXPECT_LT(whole.audioSeconds, 0);
  EXPECT_TRUE(whole.headerFromBitrate);
  EXPECT_EQ(whole.decodeErrors, 3);
  EXPECT_EQ(whole.firstDecodeError, "[h264] error while decoding MB 3 4");
  // The streams' measured 4.96 s wins over the header's 5.0 s.
  EXPECT_DOUBLE_EQ(whole.Seconds(), 4.96);

  // With no stream length to go by, the header's is the fallback.
  const MediaFacts headerOnly = tl::ParseMediaFacts("ok v=0 a=1 h=12.500 vs=- as=- hb=0 de=0");
  EXPECT_DOUBLE_EQ(headerOnly.Seconds(), 12.5);

  // A bare "ok" without fields counts as unreadable too. Each refusal needs a reason, since
  // JudgeDelivery puts it in brackets in its message.
  for (const char* line : {"bad Invalid data found when processing input", "", "ok", "garbage v=1"}) {
    const MediaFacts facts = tl::ParseMediaFacts(line);
    EXPECT_FALSE(facts.opened) << line;
    EXPECT_FALSE(facts.why.empty()) << line;
  }
  // Numbers that are not lengths are unknown, not zero.
  const MediaFacts odd = tl::ParseMediaFacts("ok v=1 a=1 h=nan vs=-3 as=1e999x hb=0 de=0");
  EXPECT_LT(odd.Seconds(), 0);
}

// The adapter's word on what a rip should hold reaches the job through the
// run's output, which comes in chunks that may cut a line anywhere.
TEST(DeliveryCheck, AnExpectationLineIsHeardWhereverTheChunksCutIt) {
  const std::string line = tl::ExpectationLine("excodec.dll", DeliveryExpectation{8.0, true, true});
  EXPECT_EQ(line, "excodec.dll: expecting 8.000 s of video and sound");
  // The line stands between status lines that end in a carriage return, so that character must end
  // a line as a newline does.
  const std::string output = "Pos: 0.1s 3f\r" + line + "\nPos: 0.2s 6f\r";
  // Both ends are included: cut 0 feeds an empty chunk first, the last cut an empty chunk
  // afterwards.
  for (std::size_t cut = 0; cut <= output.size(); ++cut) {
    // A new listener for each cut, so that nothing heard at an earlier cut can hide a miss.
    tl::CExpectationListener listener;
    listener.Feed(output.substr(0, cut));
    listener.Feed(output.substr(cut));
    ASSERT_TRUE(listener.Heard()) << cut;
    EXPECT_DOUBLE_EQ(listener.Expectation().seconds, 8.0);
    EXPECT_TRUE(listener.Expectation().video);
    EXPECT_TRUE(listener.Expectation().audio);
  }
  tl::CExpectationListener unknownLength;
  // ExpectationLine gives no line end, so one is added here to complete the line. An unknown
  // length must survive the trip as a negative number.
  unknownLength.Feed(tl::ExpectationLine("excodec.dll", DeliveryExpectation{-1, true, false}) + "\n");
  ASSERT_TRUE(unknownLength.Heard());
  EXPECT_LT(unknownLength.Expectation().seconds, 0);
  EXPECT_FALSE(unknownLength.Expectation().audio);
  tl::CExpectationListener other;
  // Near misses: a kind that is neither video nor sound, a line without the leading name, and a
  // very long line that says nothing.
  other.Feed("x: expecting 5 s of colour\nexpecting 3.000 s of video\n" + std::string(10000, 'x') + "\n");
  EXPECT_FALSE(other.Heard());
}

}  // namespace
