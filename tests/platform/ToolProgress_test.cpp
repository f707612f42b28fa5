// The progress parser on the lines the tools print, fed whole and cut at
// every byte. The real tools' output is read in ToolProgress_tools_test.
#include <gtest/gtest.h>

#include <string>

#include "platform/ToolProgress.h"

namespace tl {
namespace {

// One row of the table: the text a tool printed, and the three values the parser must report once
// all of it is fed. An empty optional means the parser must report no value at all, which is not
// the same as 0. A knownLength of 0 leaves the length to whatever the text itself gives.
struct Case {
  const char* name;
  double knownLength;
  std::string text;
  std::optional<double> fraction;
  std::optional<double> speed;
  std::optional<double> secondsLeft;
};

// In the first row the first input's 100 s count, not the second's 600: 25 / 100 = 0.25, and the
// 75 s left at 2.5x take 30 s. With a known length of 50 the same time gives 0.5. MEncoder's speed
// is its fps over the clip's, 50 / 25 = 2; 40% at 1.0 s means 2.5 s in all, so 1.5 s remain, or
// 0.75 s at that speed. In the test rip 9 of 60 s would be 0.15, but the printed 50% is further on
// and wins.
const Case kCases[] = {
    {"ffmpeg duration and time", 0,
     "Input #0, avi, from 'a.avi':\n  Duration: 00:01:40.00, start: 0.000000, bitrate: 330 kb/s\n"
     "Input #1, wav, from 'b.wav':\n  Duration: 00:10:00.00, start: 0.000000\n"
     "frame=  100 fps=0.0 q=2.0 size=  10kB time=00:00:25.00 bitrate= 1.0kbits/s speed=2.5x    \r",
     0.25, 2.5, 30.0},
    {"ffmpeg clip shorter than the input", 50,
     "  Duration: 00:01:40.00, start: 0.0\nframe= 1 time=00:00:25.00 bitrate=1 speed=N/A \r", 0.5, std::nullopt,
     std::nullopt},
    {"ffmpeg without a length", 0,
     "  Duration: N/A, start: 0.000000\nframe= 1 time=00:00:25.00 bitrate=1 speed=1.0x \r", std::nullopt, 1.0,
     std::nullopt},
    {"ffmpeg negative time", 0, "  Duration: 00:00:10.00,\nsize=0kB time=-00:00:00.03 speed=N/A\r", 0.0, std::nullopt,
     std::nullopt},
    {"ffmpeg past the end", 0, "  Duration: 00:00:10.00,\nsize=0kB time=00:00:10.04 speed=4x\r", 1.0, 4.0, 0.0},
    {"mencoder percentage", 0,
     "VIDEO:  [FMP4]  160x120  24bpp  25.000 fps  217.7 kbps\n"
     "Pos:   1.0s     25f (40%) 50.00fps Trem:   0min   0mb  A-V:0.000 [0:0]\r",
     0.4, 2.0, 0.75},
    {"mencoder known length", 10,
     "VIDEO:  MPEG2  720x576  (aspect 3)  25.000 fps  9800.0 kbps (1225.0 kbyte/s)\n"
     "Pos:   2.5s     62f ( 3%) 12.50fps Trem:   0min   0mb  A-V:0.000 [0:0]\r",
     0.25, 0.5, 15.0},
    {"mencoder test rip of a short title", 60,
     "Pos:   9.0s    270f (50%) 30.00fps Trem:   0min   0mb  A-V:0.000 [0:0]\r", 0.5, std::nullopt, std::nullopt},
    {"mencoder over 100", 0, "Pos:   3.0s     77f (102%)  0.00fps Trem:   0min   0mb  A-V:-0.011 [14:119]\r", 1.0,
     std::nullopt, 0.0},
    {"faad", 0, "a.aac file info:\n\n0% decoding a.aac.\r1% decoding a.aac.\r37% decoding a.aac.\r", 0.37, std::nullopt,
     std::nullopt},
    {"bracketed percentage", 0, "[ 5%]\r[12%] x\r", 0.12, std::nullopt, std::nullopt},
    {"no progress in other lines", 0,
     "Stream #0:0: Video: mpeg4 25 fps\n  Metadata:\n    DURATION        : 00:00:03.000\n100 frames\r", std::nullopt,
     std::nullopt, std::nullopt},
};

// ASSERT_EQ leaves this helper alone, so a mismatch here does not keep the caller from checking
// the remaining values. It also guards the dereference below: past it, got holds a value whenever
// want does.
void ExpectNear(const std::optional<double>& got, const std::optional<double>& want, const char* what,
                const std::string& where) {
  ASSERT_EQ(got.has_value(), want.has_value()) << what << " " << where;
  if (want) {
    EXPECT_NEAR(*got, *want, 1e-9) << what << " " << where;
  }
}

TEST(ToolProgress, TableWholeAndCutAtEveryByte) {
  for (const Case& c : kCases) {
    // The range includes both ends, so the first and last rounds feed the text whole, next to an
    // empty piece.
    for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
      // A new parser per cut, because the fraction never goes back and an earlier round's result
      // would hide a failure.
      CToolProgress progress;
      progress.SetKnownLength(c.knownLength);
      progress.Feed(std::string_view(c.text).substr(0, cut));
      progress.Feed(std::string_view(c.text).substr(cut));
      const ProgressSnapshot s = progress.Snapshot();
      const std::string where = std::string(c.name) + " cut at " + std::to_string(cut);
      ExpectNear(s.fraction, c.fraction, "fraction", where);
      ExpectNear(s.speed, c.speed, "speed", where);
      ExpectNear(s.secondsLeft, c.secondsLeft, "time left", where);
    }
  }
}

TEST(ToolProgress, NeverGoesBackAndResetStartsOver) {
  CToolProgress progress;
  progress.Feed("  Duration: 00:00:10.00,\ntime=00:00:06.00 speed=1x\r");
  // 4 of 10 s would be 0.4, so the 0.6 already reached must stand.
  progress.Feed("time=00:00:04.00 speed=1x\r");
  EXPECT_DOUBLE_EQ(progress.Snapshot().fraction.value_or(-1), 0.6);
  progress.Feed("time=00:00:0");  // an unfinished line says nothing yet
  EXPECT_DOUBLE_EQ(progress.Snapshot().fraction.value_or(-1), 0.6);
  progress.Reset();
  EXPECT_FALSE(progress.Snapshot().fraction);
  // Joined to the piece fed before the reset, this would read as time=00:00:09.00.
  progress.Feed("9.00 speed=1x\r");  // the rest of a line cut before the reset
  EXPECT_FALSE(progress.Snapshot().fraction);
  // Completion needs no length and no status line.
  progress.MarkDone();
  EXPECT_DOUBLE_EQ(progress.Snapshot().fraction.value_or(-1), 1.0);
}

TEST(ToolProgress, AnEndlessLineIsBounded) {
  CToolProgress progress;
  // The length has to survive the megabyte without a line end that follows, and the next carriage
  // return has to end that line, so that 5 of 10 s still reads as 0.5.
  progress.Feed("  Duration: 00:00:10.00,\n");
  progress.Feed(std::string(1 << 20, 'x'));
  progress.Feed("\rtime=00:00:05.00 speed=1x\r");
  EXPECT_DOUBLE_EQ(progress.Snapshot().fraction.value_or(-1), 0.5);
}

}  // namespace
}  // namespace tl
