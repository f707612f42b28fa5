// A job's progress from what its log window hears: the tools' chunks and
// the runs' events say where one run ends and the next begins, and what the
// window's title shows.
#include "platform/LogProgress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ProgressTitlePrefix.h"

namespace {

using tl::CLogProgress;
using tl::RunEnd;
using tl::RunKind;

// The banner starts no run by itself: in the cases below it arrives after Began and leaves the run
// number as it was.
const std::string kFfmpegStart = "ffmpeg version 5.1.6-0+deb12u1 Copyright (c) 2000-2024 the FFmpeg developers\n";

// FFmpeg's output: the input's header, then status lines.
std::string Header(const std::string& duration) {
  return "Input #0, avi, from 'a.avi':\n  Duration: " + duration + ", start: 0.000000, bitrate: 1411 kb/s\n";
}
// The status ends in a carriage return only, so progress must not wait for a newline.
std::string Status(const std::string& time) {
  return "frame=  120 fps= 60 q=2.0 size=     256kB time=" + time + " bitrate= 419.4kbits/s speed=2.01x    \r";
}
// Position and percentage are given separately, so a case can show which one counts. With a known
// length of 60 s, position 30.0 at 1 % gives 0.5; with no known length, 40 % gives 0.4.
std::string MencoderStatus(const std::string& pos, int percent) {
  return "Pos:" + pos + "s    750f (" + std::to_string(percent) + "%)  25.00fps Trem:   0min   0mb  A-V:0.000 [0:0]\r";
}

// One thing the log hears: a tool chunk, or a run beginning or ending.
struct Step {
  // Says which call the step makes. The fields that call does not use hold fillers from the
  // builders below.
  enum { Chunk, Began, Ended } what;
  std::string chunk;
  RunKind kind;
  RunEnd end;
  int run;  // then: the run, and its fraction
  // Empty means progress is unknown, which is not the same as 0.0.
  std::optional<double> fraction;
};

Step Chunk(std::string text, int run, std::optional<double> fraction) {
  return {Step::Chunk, std::move(text), RunKind::Conversion, RunEnd::Done, run, fraction};
}
// Defaults to no fraction, because a run that has just begun has reported nothing, whatever the
// run before it reached.
Step Began(RunKind kind, int run, std::optional<double> fraction = std::nullopt) {
  return {Step::Began, {}, kind, RunEnd::Done, run, fraction};
}
// The fraction has no default, as it depends on the end: Done completes a run to 1.0, Failed and
// Stopped keep the last value, and a pre-pass has none even when Done.
Step Ended(RunKind kind, RunEnd end, int run, std::optional<double> fraction) {
  return {Step::Ended, {}, kind, end, run, fraction};
}

struct Case {
  const char* name;
  // 0 means not known, and the length then comes from the tool's own output. A known length wins
  // over the header: in the clip case 5 s of 10 is 0.5, although the input lasts a minute.
  double firstLength;  // the known length of run 1
  double laterLength;  // of every later run
  std::vector<Step> steps;
};

constexpr RunKind kConv = RunKind::Conversion;

// In the batch, 5 s of 10 gives 0.5, and a later status of 4 s leaves it there. Run 2 reads its
// own header, so 2 s of 20 gives 0.1, which its failure keeps. Run 3 prints a status but no header
// and must stay unknown: run 2's 20 s may not carry over. In the cut status line, "ti" and "me="
// have to be joined across two chunks before 2 s of 8 can give 0.25.
const std::vector<Case> kCases = {
    {"a batch: each run begins and ends by its events",
     0,
     0,
     {Began(kConv, 1), Chunk(Header("00:00:10.00"), 1, std::nullopt), Chunk(Status("00:00:05.00"), 1, 0.5),
      Chunk(Status("00:00:04.00"), 1, 0.5),  // never backwards
      Ended(kConv, RunEnd::Done, 1, 1.0), Began(kConv, 2), Chunk(Header("00:00:20.00") + Status("00:00:02.00"), 2, 0.1),
      Ended(kConv, RunEnd::Failed, 2, 0.1), Began(kConv, 3), Chunk(Status("00:00:01.00"), 3, std::nullopt)}},
    {"the input's length in a chunk the log hides, a status line cut between chunks",
     0,
     0,
     {Began(kConv, 1),
      Chunk(kFfmpegStart + Header("00:00:08.00") + "frame=  1 fps=0.0 q=0.0 size=       0kB ti", 1, std::nullopt),
      Chunk("me=00:00:02.00 bitrate=   0.0kbits/s speed=1x\r", 1, 0.25)}},
    {"a clip: its duration is the length, not the input's",
     10,
     10,
     {Began(kConv, 1), Chunk(Header("00:01:00.00") + Status("00:00:05.00"), 1, 0.5), Ended(kConv, RunEnd::Done, 1, 1.0),
      Began(kConv, 2), Chunk(Status("00:00:01.00"), 2, 0.1)}},
    {"a MOV's pre-pass has no progress, and its end completes none",
     0,
     0,
     {Began(kConv, 1), Chunk(Header("00:00:10.00") + Status("00:00:10.00"), 1, 1.0), Ended(kConv, RunEnd::Done, 1, 1.0),
      Began(RunKind::PrePass, 2), Ended(RunKind::PrePass, RunEnd::Done, 2, std::nullopt), Began(kConv, 3),
      Chunk(kFfmpegStart + Header("00:00:04.00") + Status("00:00:01.00"), 3, 0.25)}},
    {"a stopped run is not complete",
     0,
     0,
     {Began(kConv, 1), Chunk(Header("00:00:10.00") + Status("00:00:03.00"), 1, 0.3),
      Ended(kConv, RunEnd::Stopped, 1, 0.3)}},
    {"a test rip then its conversion",
     60,
     0,
     {Began(RunKind::Rip, 1), Chunk("MEncoder 1.5-12.2.0 (C) 2000-2022 MPlayer Team\n", 1, std::nullopt),
      Chunk(MencoderStatus("  30.0", 1), 1, 0.5), Ended(RunKind::Rip, RunEnd::Done, 1, 1.0),
      Began(RunKind::PostConversion, 2), Chunk(kFfmpegStart + Header("00:01:00.00") + Status("00:00:15.00"), 2, 0.25),
      Ended(RunKind::PostConversion, RunEnd::Done, 2, 1.0)}},
    {"a full rip: MEncoder's own percentage",
     0,
     0,
     {Began(RunKind::Rip, 1), Chunk(MencoderStatus(" 120.0", 40), 1, 0.4),
      Chunk(MencoderStatus(" 150.0", 50), 1, 0.5)}},
};

TEST(LogProgress, RunsAndFractionsFollowTheEvents) {
  for (const Case& c : kCases) {
    CLogProgress progress;
    // The length is asked for by run number, counted from 1, so a test rip can have one while the
    // conversion after it has none.
    progress.Begin([&c](int run) { return run == 1 ? c.firstLength : c.laterLength; });
    int index = 0;
    for (const Step& step : c.steps) {
      if (step.what == Step::Chunk) progress.OnToolOutput(step.chunk);
      if (step.what == Step::Began) progress.OnRunBegan(step.kind);
      if (step.what == Step::Ended) progress.OnRunEnded(step.kind, step.end);
      // Checked after every step, not just at the end, so a wrong value in between is caught.
      const std::optional<double> fraction = progress.Snapshot().fraction;
      EXPECT_EQ(progress.Run(), step.run) << c.name << ", step " << index;
      // An assertion, because the comparison below reads both values. It ends the whole test, so
      // later cases do not run after it fails.
      ASSERT_EQ(fraction.has_value(), step.fraction.has_value()) << c.name << ", step " << index;
      if (fraction) EXPECT_NEAR(*fraction, *step.fraction, 1e-9) << c.name << ", step " << index;
      ++index;
    }
  }
}

TEST(LogProgress, BeginForgetsThePreviousJob) {
  CLogProgress progress;
  // Without a length function, lengths can come from the output alone.
  progress.Begin(nullptr);
  progress.OnRunBegan(kConv);
  progress.OnToolOutput(Header("00:00:10.00") + Status("00:00:05.00"));
  progress.OnRunBegan(kConv);  // its end never came
  // The old job is left in the middle of its second run. Run number, length and fraction must all
  // be dropped here.
  progress.Begin(nullptr);
  EXPECT_EQ(progress.Run(), 1);
  EXPECT_FALSE(progress.Snapshot().fraction.has_value());
  // Begin already reports run 1, so the first run to begin keeps that number and only the next one
  // raises it.
  progress.OnRunBegan(kConv);
  EXPECT_EQ(progress.Run(), 1);
  progress.OnToolOutput(Header("00:00:10.00") + Status("00:00:10.00"));
  progress.OnRunEnded(kConv, RunEnd::Done);
  EXPECT_EQ(progress.Snapshot().fraction, 1.0);
}

TEST(ProgressTitle, Prefixes) {
  struct Row {
    std::optional<double> fraction;
    int position, count;
    const char* expected;
  };
  // Percentages are cut, not rounded: 0.999 shows 99%, so 100% waits for the real end. Fractions
  // outside 0 to 1 are clamped, and position 7 of 5 shows as 5/5. The position is left out when
  // the count is 1 or 0.
  const Row rows[] = {
      {0.42, 1, 1, "42% - "},     {0.4299, 2, 5, "42% (2/5) - "}, {std::nullopt, 2, 5, "(2/5) - "},
      {std::nullopt, 1, 1, ""},   {0.999, 0, 0, "99% - "},        {1.0, 5, 5, "100% (5/5) - "},
      {0.0, 7, 5, "0% (5/5) - "}, {2.0, 0, 0, "100% - "},         {-1.0, 0, 0, "0% - "},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(tl::ProgressTitlePrefix(row.fraction, row.position, row.count), row.expected)
        << row.position << "/" << row.count;
  }
}

// The taskbar's bar: each step of a job weighs the same.
TEST(ProgressTitle, WholeJobFractions) {
  struct Row {
    std::optional<double> fraction;
    int position, count;
    std::optional<double> expected;
  };
  // The steps before this one count as done: half of step 2 of 4 is (1 + 0.5) / 4 = 0.375.
  // Position 7 of 2 is clamped to 2, giving (1 + 0.5) / 2 = 0.75. A count of 0 acts as a single
  // step. With an unknown fraction the whole is unknown too, even with a step behind it.
  const Row rows[] = {
      {0.42, 1, 1, 0.42},
      {0.5, 2, 4, 0.375},
      {1.0, 4, 4, 1.0},
      {0.0, 1, 2, 0.0},
      {0.5, 7, 2, 0.75},
      {2.0, 0, 0, 1.0},
      {std::nullopt, 2, 5, std::nullopt},
  };
  for (const Row& row : rows) {
    // Compared exactly, which holds because the divided results, such as 0.375 and 0.75, have
    // exact binary forms. A new row giving thirds might need a tolerance.
    EXPECT_EQ(tl::ProgressWholeFraction(row.fraction, row.position, row.count), row.expected)
        << row.position << "/" << row.count;
  }
}

// Two jobs may show in one title: each says which work its percentage is,
// the time left after the percentage only.
TEST(ProgressTitle, WorkPrefixesSayWhichWork) {
  struct Row {
    const char* work;
    std::optional<double> fraction;
    int position, count;
    const char* timeLeft;
    const char* expected;
  };
  // The time left is dropped when there is no percentage for it to follow. The work's name stands
  // even alone, but with nothing at all to say the prefix is empty, without a stray dash.
  const Row rows[] = {
      {"Converting", 0.481, 1, 3, "", "Converting 48% (1/3) - "},
      {"Converting", 0.5, 2, 3, "0:35 left", "Converting 50% (2/3), 0:35 left - "},
      {"Converting", std::nullopt, 1, 3, "0:35 left", "Converting (1/3) - "},
      {"Ripping", 0.13, 1, 1, "", "Ripping 13% - "},
      {"Ripping", std::nullopt, 0, 0, "", "Ripping - "},
      {"", 0.42, 2, 5, "almost done", "42% (2/5), almost done - "},
      {"", std::nullopt, 0, 0, "", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(tl::WorkTitlePrefix(row.work, row.fraction, row.position, row.count, row.timeLeft), row.expected)
        << row.expected;
  }
}

}  // namespace
