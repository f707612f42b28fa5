/*
 * Runs a job's command lines in its working folder and tells its log how they went. Codec runs are
 * held in job.tool and relay their output; faad and hidden runs are held in job.helper, so a
 * cancel or stop has to reach both. RunFaad writes the temporary WAV and RunCodec deletes it, so a
 * decode comes before the codec run that needs it.
 */
#include "convert/ToolRunner.h"

#include <unistd.h>

#include <string_view>

#include "platform/Paths.h"

namespace {

constexpr std::string_view kHiddenMarker = "FFmpeg";

}  // namespace

void ShowInLog(ConvertJobContext& job, const std::string& text) { tl::ShowInLog(job.log, text); }

// Called on the job's thread.
tl::RunOutcome RunCodec(ConvertJobContext& job, const std::string& args, const std::string& file) {
  const std::string commandLine = "codec.dll " + args;
  tl::TellRunBegan(job.log, tl::RunKind::Conversion, file);
  tl::RunOutcome outcome = tl::RelayRun(commandLine, job.workDir, job.tool, [&job](std::string_view chunk) {
    // Ahead of the banner test, so ToolOutput also gets the chunks the log text skips.
    job.log->ToolOutput(chunk);
    // The log shows only the latest chunk; one that carries the tool's
    // start-up banner is skipped whole and the previous text stays.
    if (chunk.find(kHiddenMarker) == std::string_view::npos) ShowInLog(job, std::string(chunk));
  });
  tl::TellRunEnded(job.log, tl::RunKind::Conversion, outcome);
  ShowInLog(job, tl::EndBannerFor(outcome));
  // Done whatever the outcome; without a decode before it there may be no file, so the result is
  // ignored.
  unlink((job.workDir + tl::kSep + kTempWav).c_str());
  return outcome;
}

tl::RunOutcome RunFaad(ConvertJobContext& job, const std::string& input) {
  tl::TellRunBegan(job.log, tl::RunKind::Decode, job.workDir + tl::kSep + kTempWav);
  const tl::RunOutcome outcome =
      tl::RunAndWait("faad.dll -o " + std::string(kTempWav) + " " + input, job.workDir, job.helper);
  tl::TellRunEnded(job.log, tl::RunKind::Decode, outcome);
  return outcome;
}

tl::RunOutcome RunHidden(ConvertJobContext& job, const std::string& commandLine) {
  return tl::RunAndWait(commandLine, job.workDir, job.helper);
}

void CancelJobRuns(ConvertJobContext& job) {
  tl::CStopRegistry::Cancel(job.tool);
  tl::CStopRegistry::Cancel(job.helper);
}

void StopJobRuns(ConvertJobContext& job) {
  tl::CStopRegistry::Stop(job.tool);
  tl::CStopRegistry::Stop(job.helper);
}
