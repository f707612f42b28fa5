// A job's progress read from the texts its log window is given: where one
// tool run ends and the next begins, and what the window's title shows.
#include "platform/LogProgress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ProgressTitle.h"

namespace {

using tl::CLogProgress;

const std::string kDone = "====================\nDone !\n====================";
const std::string kFailed = "====================\nFailed !\n====================\nffmpeg exited with code 1";
const std::string kProbeDone = "====================\nParsing DVD Info ... Done !\n====================";
const std::string kKeptRip = kDone + "\nThe post-conversion did not finish, so the rip was kept: /out/RIP1.avi";
const std::string kMov = "Processing MOV ...\nThis may take several minutes.";
const std::string kImport = "Importing to iTunes ...";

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

struct Step {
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

const std::vector<Case> kCases = {
    {"a batch: each banner ends a run, the next tool text starts one", &kConverterTexts, 0, 0,
     {{Header("00:00:10.00"), 1, std::nullopt},
      {Status("00:00:05.00"), 1, 0.5},
      {Status("00:00:04.00"), 1, 0.5},  // never backwards
      {kDone, 1, 1.0},
      {Header("00:00:20.00") + Status("00:00:02.00"), 2, 0.1},
      {kFailed, 2, 0.1},
      {Status("00:00:01.00"), 3, std::nullopt}}},
    {"a status line cut between two texts", &kConverterTexts, 0, 0,
     {{Header("00:00:08.00") + "frame=  1 fps=0.0 q=0.0 size=       0kB ti", 1, std::nullopt},
      {"me=00:00:02.00 bitrate=   0.0kbits/s speed=1x\r", 1, 0.25}}},
    {"a clip: its duration is the length, not the input's", &kConverterTexts, 10, 10,
     {{Header("00:01:00.00") + Status("00:00:05.00"), 1, 0.5}, {kDone, 1, 1.0}, {Status("00:00:01.00"), 2, 0.1}}},
    {"the MOV notice starts the next file's run", &kConverterTexts, 0, 0,
     {{Header("00:00:10.00") + Status("00:00:10.00"), 1, 1.0},
      {kDone, 1, 1.0},
      {kMov, 2, std::nullopt},
      {Header("00:00:04.00") + Status("00:00:01.00"), 2, 0.25}}},
    {"a MOV first in the batch: its notice opens the first run", &kConverterTexts, 0, 0,
     {{kMov, 1, std::nullopt}, {Header("00:00:04.00") + Status("00:00:03.00"), 1, 0.75}}},
    {"an import (even one that overlaps the next file's run) leaves the run alone", &kConverterTexts, 0, 0,
     {{Header("00:00:10.00") + Status("00:00:10.00"), 1, 1.0},
      {kDone, 1, 1.0},
      {Header("00:00:10.00") + Status("00:00:03.00"), 2, 0.3},
      {kImport, 2, 0.3},
      {Status("00:00:04.00"), 2, 0.4},
      {kDone, 2, 0.4},  // the import's banner
      {Status("00:00:06.00"), 2, 0.6},
      {kDone, 2, 1.0}}},
    {"a test rip then its conversion: FFmpeg's first line starts the second run", &kRipperTexts, 60, 0,
     {{"MEncoder 1.5-12.2.0 (C) 2000-2022 MPlayer Team\n", 1, std::nullopt},
      {"DVD track seeking ...\n", 1, std::nullopt},
      {MencoderStatus("  30.0", 1), 1, 0.5},
      {"ffmpeg version 5.1.6-0+deb12u1 Copyright (c) 2000-2024 the FFmpeg developers\n", 2, std::nullopt},
      {Header("00:01:00.00") + Status("00:00:15.00"), 2, 0.25},
      {kProbeDone, 2, 0.25},  // a disc probe's banner in the same log
      {kImport, 2, 0.25},
      {kDone, 2, 0.25},
      {kKeptRip, 2, 1.0}}},
    {"a full rip: MEncoder's own percentage", &kRipperTexts, 0, 0,
     {{MencoderStatus(" 120.0", 40), 1, 0.4}, {MencoderStatus(" 150.0", 50), 1, 0.5}}},
};

TEST(LogProgress, RunsAndFractionsFollowTheLog) {
  for (const Case& c : kCases) {
    CLogProgress progress(*c.texts);
    progress.Begin([&c](int run) { return run == 1 ? c.firstLength : c.laterLength; });
    int index = 0;
    for (const Step& step : c.steps) {
      progress.OnText(step.text);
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
  progress.OnText(Header("00:00:10.00") + Status("00:00:05.00"));
  progress.OnText(kImport);  // its banner never came
  progress.Begin(nullptr);
  EXPECT_EQ(progress.Run(), 1);
  EXPECT_FALSE(progress.Snapshot().fraction.has_value());
  progress.OnText(Header("00:00:10.00") + Status("00:00:10.00"));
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

}  // namespace
