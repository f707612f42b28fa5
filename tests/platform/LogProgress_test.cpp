// A job's progress read from the texts its log window is given: where one
// tool run ends and the next begins, and what the window's title shows.
#include "platform/LogProgress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ProgressTitlePrefix.h"

namespace {

using tl::CLogProgress;

const std::string kDone = "====================\nDone !\n====================";
const std::string kFailed = "====================\nFailed !\n====================\nffmpeg exited with code 1";
const std::string kProbeDone = "====================\nParsing DVD Info ... Done !\n====================";
const std::string kKeptRip = kDone + "\nThe post-conversion did not finish, so the rip was kept: /out/RIP1.avi";
const std::string kMov = "Processing MOV ...\nThis may take several minutes.";
const std::string kImport = "Importing to iTunes ...";
const std::string kFfmpegStart = "ffmpeg version 5.1.6-0+deb12u1 Copyright (c) 2000-2024 the FFmpeg developers\n";

// FFmpeg as the log shows it: the input's header, then status lines.
std::string Header(const std::string& duration) {
  return "Input #0, avi, from 'a.avi':\n  Duration: " + duration + ", start: 0.000000, bitrate: 1411 kb/s\n";
}
std::string Status(const std::string& time) {
  return "frame=  120 fps= 60 q=2.0 size=     256kB time=" + time + " bitrate= 419.4kbits/s speed=2.01x    \r";
}
std::string MencoderStatus(const std::string& pos, int percent) {
  return "Pos:" + pos + "s    750f (" + std::to_string(percent) + "%)  25.00fps Trem:   0min   0mb  A-V:0.000 [0:0]\r";
}

// How a text reaches the log window.
enum class Via {
  Tool,    // a tool chunk the log shows: ToolOutput, then SetText
  Hidden,  // a tool chunk the log does not show (FFmpeg's start-up banner)
  Shown,   // a text the log shows: one of the program's, or other work's
};

struct Step {
  Via via;
  std::string text;
  int run;
  std::optional<double> fraction;
};

// The own texts each window names.
const CLogProgress::OwnTexts kConverterTexts{{kMov}, {kImport}};
const CLogProgress::OwnTexts kRipperTexts{{}, {kImport}};

struct Case {
  const char* name;
  const CLogProgress::OwnTexts* texts;
  double firstLength;  // the known length of run 1
  double laterLength;  // of every later run
  std::vector<Step> steps;
};

constexpr Via T = Via::Tool, H = Via::Hidden, S = Via::Shown;

const std::vector<Case> kCases = {
    {"a batch: each banner ends a run, the next tool chunk starts one", &kConverterTexts, 0, 0,
     {{T, Header("00:00:10.00"), 1, std::nullopt},
      {T, Status("00:00:05.00"), 1, 0.5},
      {T, Status("00:00:04.00"), 1, 0.5},  // never backwards
      {S, kDone, 1, 1.0},
      {T, Header("00:00:20.00") + Status("00:00:02.00"), 2, 0.1},
      {S, kFailed, 2, 0.1},
      {T, Status("00:00:01.00"), 3, std::nullopt}}},
    {"the input's length in the chunk the log hides", &kConverterTexts, 0, 0,
     {{H, kFfmpegStart + Header("00:00:08.00"), 1, std::nullopt}, {T, Status("00:00:02.00"), 1, 0.25}}},
    {"a status line cut between two chunks", &kConverterTexts, 0, 0,
     {{T, Header("00:00:08.00") + "frame=  1 fps=0.0 q=0.0 size=       0kB ti", 1, std::nullopt},
      {T, "me=00:00:02.00 bitrate=   0.0kbits/s speed=1x\r", 1, 0.25}}},
    {"a clip: its duration is the length, not the input's", &kConverterTexts, 10, 10,
     {{T, Header("00:01:00.00") + Status("00:00:05.00"), 1, 0.5},
      {S, kDone, 1, 1.0},
      {T, Status("00:00:01.00"), 2, 0.1}}},
    {"the MOV notice starts the next file's run", &kConverterTexts, 0, 0,
     {{T, Header("00:00:10.00") + Status("00:00:10.00"), 1, 1.0},
      {S, kDone, 1, 1.0},
      {S, kMov, 2, std::nullopt},
      {H, kFfmpegStart, 2, std::nullopt},
      {T, Header("00:00:04.00") + Status("00:00:01.00"), 2, 0.25}}},
    {"a MOV first in the batch: its notice opens the first run", &kConverterTexts, 0, 0,
     {{S, kMov, 1, std::nullopt}, {T, Header("00:00:04.00") + Status("00:00:03.00"), 1, 0.75}}},
    {"an import (even one that overlaps the next file's run) leaves the run alone", &kConverterTexts, 0, 0,
     {{T, Header("00:00:10.00") + Status("00:00:10.00"), 1, 1.0},
      {S, kDone, 1, 1.0},
      {T, Header("00:00:10.00") + Status("00:00:03.00"), 2, 0.3},
      {S, kImport, 2, 0.3},
      {T, Status("00:00:04.00"), 2, 0.4},
      {S, kDone, 2, 0.4},  // the import's banner
      {T, Status("00:00:06.00"), 2, 0.6},
      {S, kDone, 2, 1.0}}},
    {"a test rip then its conversion: FFmpeg's first line starts the second run", &kRipperTexts, 60, 0,
     {{T, "MEncoder 1.5-12.2.0 (C) 2000-2022 MPlayer Team\n", 1, std::nullopt},
      {H, "dvd: success: format: 0\n", 1, std::nullopt},
      {S, "DVD track seeking ...\n", 1, std::nullopt},
      {T, MencoderStatus("  30.0", 1), 1, 0.5},
      {T, kFfmpegStart, 2, std::nullopt},
      {T, Header("00:01:00.00") + Status("00:00:15.00"), 2, 0.25},
      {S, MencoderStatus(" 100.0", 90), 2, 0.25},  // a disc probe's output in the same log
      {S, kProbeDone, 2, 0.25},                    // and its banner
      {S, kImport, 2, 0.25},
      {S, kDone, 2, 0.25},
      {S, kKeptRip, 2, 1.0}}},
    {"a full rip: MEncoder's own percentage", &kRipperTexts, 0, 0,
     {{T, MencoderStatus(" 120.0", 40), 1, 0.4}, {T, MencoderStatus(" 150.0", 50), 1, 0.5}}},
};

TEST(LogProgress, RunsAndFractionsFollowTheLog) {
  for (const Case& c : kCases) {
    CLogProgress progress(*c.texts);
    progress.Begin([&c](int run) { return run == 1 ? c.firstLength : c.laterLength; });
    int index = 0;
    for (const Step& step : c.steps) {
      if (step.via != Via::Shown) progress.OnToolOutput(step.text);
      if (step.via != Via::Hidden) progress.OnText(step.text);
      const std::optional<double> fraction = progress.Snapshot().fraction;
      EXPECT_EQ(progress.Run(), step.run) << c.name << ", step " << index;
      ASSERT_EQ(fraction.has_value(), step.fraction.has_value()) << c.name << ", step " << index;
      if (fraction) EXPECT_NEAR(*fraction, *step.fraction, 1e-9) << c.name << ", step " << index;
      ++index;
    }
  }
}

TEST(LogProgress, BeginForgetsThePreviousJob) {
  CLogProgress progress({{}, {kImport}});
  progress.Begin(nullptr);
  progress.OnToolOutput(Header("00:00:10.00") + Status("00:00:05.00"));
  progress.OnText(kImport);  // its banner never came
  progress.Begin(nullptr);
  EXPECT_EQ(progress.Run(), 1);
  EXPECT_FALSE(progress.Snapshot().fraction.has_value());
  progress.OnToolOutput(Header("00:00:10.00") + Status("00:00:10.00"));
  progress.OnText(kDone);
  EXPECT_EQ(progress.Snapshot().fraction, 1.0);
}

TEST(ProgressTitle, Prefixes) {
  struct Row {
    std::optional<double> fraction;
    int position, count;
    const char* expected;
  };
  const Row rows[] = {
      {0.42, 1, 1, "42% - "},        {0.4299, 2, 5, "42% (2/5) - "}, {std::nullopt, 2, 5, "(2/5) - "},
      {std::nullopt, 1, 1, ""},      {0.999, 0, 0, "99% - "},        {1.0, 5, 5, "100% (5/5) - "},
      {0.0, 7, 5, "0% (5/5) - "},    {2.0, 0, 0, "100% - "},         {-1.0, 0, 0, "0% - "},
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
  const Row rows[] = {
      {0.42, 1, 1, 0.42},  {0.5, 2, 4, 0.375}, {1.0, 4, 4, 1.0},  {0.0, 1, 2, 0.0},
      {0.5, 7, 2, 0.75},   {2.0, 0, 0, 1.0},   {std::nullopt, 2, 5, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(tl::ProgressWholeFraction(row.fraction, row.position, row.count), row.expected)
        << row.position << "/" << row.count;
  }
}

}  // namespace
