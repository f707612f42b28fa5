// excodec.dll: the program's MEncoder. Translates the old command-line
// dialect, runs the installed mencoder with our output, and fails when it
// wrote nothing or its disk filled: mencoder can exit 0 without its output
// file, or with a cut one.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/DeliveryCheck.h"
#include "platform/Lifeline.h"
#include "tools/DvdTitleLayout.h"
#include "tools/MencoderDialect.h"
#include "tools/ToolExec.h"

namespace {

constexpr const char* kAdapter = "excodec.dll";

bool IsFile(const std::string& name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Asks the disc, when the command needs to know, how many angles the title
// has and where its chapters start; unknown values when it cannot tell.
tl::DvdTitleLayout TitleLayout(const std::string& mencoder, const std::vector<std::string>& args) {
  if (!tl::NeedsDvdTitleLayout(args)) return {};
  const std::vector<std::string> probe = tl::DvdTitleProbeArgs(args);
  if (probe.empty()) return {};
  return tl::ParseDvdTitleLayout(tl::CaptureTool(mencoder, probe));
}

// Says in the log what the translation leaves out for this disc.
void TellDvdChanges(const tl::MencoderFacts& facts, const std::vector<std::string>& args) {
  const int angle = tl::RequestedDvdAngle(args);
  if (facts.titleAngles > 0 && angle > facts.titleAngles)
    std::fprintf(stderr, "%s: the title has %d angle(s); ripping without -dvdangle %d\n", kAdapter, facts.titleAngles,
                 angle);
  const std::string endpos = tl::MencoderOptionValue(args, "-endpos");
  if (!endpos.empty() && tl::MencoderOptionValue(tl::TranslateMencoderArgs(args, facts), "-endpos").empty())
    std::fprintf(stderr, "%s: the title ends %.1f s into the rip; ripping to its end without -endpos %s\n", kAdapter,
                 facts.chapterToEnd, endpos.c_str());
}

// Says what the rip should hold, for the job that checks it before it
// takes its name.
void TellExpectation(const tl::DvdTitleLayout& layout, const std::vector<std::string>& args) {
  if (layout.length < 0) return;
  tl::DeliveryExpectation expect;
  expect.seconds = tl::DvdRipSeconds(layout, args);
  expect.video = true;
  expect.audio = layout.hasAudio && tl::DvdRipEncodesSound(args);
  std::fprintf(stderr, "%s\n", tl::ExpectationLine(kAdapter, expect).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // The program that started us may die without a word; its tools go with it.
  tl::DieWithParent();
  const std::string mencoder = tl::FindOnPath("mencoder");
  if (mencoder.empty()) tl::ExitToolMissing(kAdapter, "mencoder", "mencoder");
  const std::vector<std::string> args(argv + 1, argv + argc);

  tl::MencoderFacts facts;
  const tl::DvdTitleLayout layout = TitleLayout(mencoder, args);
  // MEncoder rips the whole title for a chapter it does not have.
  if (const std::string missing = tl::DvdMissingChapter(layout, args); !missing.empty()) {
    std::fprintf(stderr, "%s: %s\n", kAdapter, missing.c_str());
    return 1;
  }
  facts.titleAngles = layout.angles;
  facts.chapterToEnd = tl::DvdChapterToEnd(layout, args);
  facts.isFile = IsFile;
  TellDvdChanges(facts, args);
  TellExpectation(layout, args);
  const std::vector<std::string> now = tl::TranslateMencoderArgs(args, facts);

  const std::string output = tl::MencoderOutputFile(now);
  const tl::FileStamp before = tl::StampOf(output);
  const tl::ToolStatus status = tl::RunTool(mencoder, now);
  // mencoder ends with 0 and a cut file when the disk fills.
  if (status.started && status.signal == 0 && tl::ReportFullFolder(kAdapter, {output})) return 1;
  if (!status.exited || status.code != 0) tl::ExitLike(kAdapter, status);
  if (!output.empty() && !tl::OutputWritten(output, before)) {
    std::fprintf(stderr, "%s: mencoder ended without writing %s\n", kAdapter, output.c_str());
    return 1;
  }
  return 0;
}
