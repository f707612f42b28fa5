// Preparation of each pipeline's job values and the job threads that run
// the tools.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "convert/ConvertPipelines.h"
#include "convert/FlvAudio.h"
#include "convert/ToolRunner.h"
#include "platform/CommandLine.h"
#include "platform/OutputLedger.h"
#include "platform/Paths.h"
#include "platform/Translatable.h"

namespace {

constexpr std::uintmax_t kMinSideAudioBytes = 512;

// A file's runs, first to last: one failure fails the file, with that
// run's last line as the reason; a stopped last run stops it.
ConvertFileOutcome JudgeFile(std::initializer_list<tl::RunOutcome> runs) {
  ConvertFileOutcome file;
  for (const tl::RunOutcome& run : runs) {
    if (run.kind != tl::RunOutcome::Failed) continue;
    if (file.failedRuns++ == 0) file.why = run.lastLine;
  }
  if (file.failedRuns > 0)
    file.kind = ConvertFileOutcome::Failed;
  else if ((runs.end() - 1)->kind == tl::RunOutcome::Cancelled)
    file.kind = ConvertFileOutcome::Stopped;
  return file;
}

// The temporary that the tool writes.
std::string JobOutputPath(const ConvertJobValues& job) { return tl::StripQuotes(job.m_strJobOutput); }

// The last run's end decides the file: a clean one renames the temporary
// onto the final name, any other removes it. A clean run that wrote nothing
// fails; a stopped one says so in the log.
// A clean run's temporary is looked at before it is delivered: it must open
// as media and hold what was asked.
tl::MediaFacts LookAtOutput(const ConvertJobValues& job, ConvertJobContext& context, const std::string& name) {
  const std::string part = JobOutputPath(job);
  if (!context.verifyDecode) return context.checker->Look(part, tl::MediaLook::Packets);
  ShowInLog(context, tl::Format(tl::Tr("Messages", "Decoding %1 whole to check it..."), name));
  return tl::LookOnce(part, tl::MediaLook::Decode, context.workDir, context.helper);
}

// A clean end stays clean only when the output holds what was asked; a
// look ended by a stop (the window's Close) stops the file.
void JudgeOutput(const ConvertJobValues& job, ConvertJobContext& context, tl::RunOutcome& run) {
  std::error_code ec;
  if (context.checker == nullptr || run.kind != tl::RunOutcome::Clean ||
      !std::filesystem::is_regular_file(JobOutputPath(job), ec))
    return;
  const std::string name = std::filesystem::path(job.m_strFinalOutput).filename().string();
  const tl::MediaFacts facts = LookAtOutput(job, context, name);
  if (facts.stopped) {
    run.kind = tl::RunOutcome::Cancelled;
    return;
  }
  const tl::DeliveryExpectation asked =
      job.m_bLookAtSourceLater ? ExpectConversion(context.checker->Look(job.m_strSourcePath, tl::MediaLook::Header),
                                                  job.m_ask, job.m_strFinalOutput, job.m_strSourcePath)
                                     .expect
                               : job.m_expect;
  const std::string wrong = tl::JudgeDelivery(facts, asked, name);
  if (wrong.empty()) return;
  run.kind = tl::RunOutcome::Failed;
  run.lastLine = wrong;
  // The run was told done; what it wrote says otherwise.
  tl::TellRunEnded(context.log, tl::RunKind::Conversion, run);
  ShowInLog(context, tl::EndBannerFor(run));
}

tl::RunOutcome DeliverOutput(const ConvertJobValues& job, ConvertJobContext& context, tl::RunOutcome run) {
  JudgeOutput(job, context, run);
  std::string renameError;
  const bool delivered = tl::NoteOutputEnded(JobOutputPath(job), run, &renameError);
  if (run.kind == tl::RunOutcome::Clean && !delivered) {
    run.kind = tl::RunOutcome::Failed;
    run.lastLine = renameError.empty()
                       ? tl::Format(tl::Tr("Messages", "FFmpeg wrote no output file %1"), job.m_strFinalOutput)
                       : renameError;
    // The run was told done; what it left says otherwise.
    tl::TellRunEnded(context.log, tl::RunKind::Conversion, run);
    ShowInLog(context, tl::EndBannerFor(run));
  } else if (run.kind == tl::RunOutcome::Cancelled) {
    ShowInLog(context, tl::StoppedFileText(job.m_strFinalOutput));
  }
  return run;
}

std::string JobClip(const ConvertJobValues& job) { return job.m_bJobPart ? job.m_strJobPartArgs : std::string(); }

}  // namespace

ConvertJobValues PreparePlainJob(const ConvertFileRequest& request) {
  ConvertJobValues job;
  job.m_pipeline = ConvertPipeline::Plain;
  job.m_strArgs = BuildPlainArgs(request.quotedInput, request.quotedOutput, request.format,
                                 request.part ? request.clipText : std::string());
  job.m_strJobOutput = request.quotedOutput;
  job.m_strFinalOutput = request.outputPath;
  job.m_expect = request.expect;
  job.m_bLookAtSourceLater = request.lookAtSourceLater;
  job.m_strSourcePath = request.sourcePath;
  job.m_ask = request.ask;
  return job;
}

ConvertJobValues PrepareFlvJob(const ConvertFileRequest& request) {
  ConvertJobValues job;
  job.m_pipeline = ConvertPipeline::Flv;
  job.m_bJobPart = request.part;
  job.m_strJobPartArgs = request.part ? request.clipText : std::string();
  job.m_strArgs = BuildFlvFirstArgs(request.quotedInput, request.outputExt, request.format);
  job.m_strJobInput = BuildFlvInputText(request.outputExt);
  job.m_strJobOutput = request.quotedOutput;
  job.m_strFinalOutput = request.outputPath;
  job.m_expect = request.expect;
  job.m_bLookAtSourceLater = request.lookAtSourceLater;
  job.m_strSourcePath = request.sourcePath;
  job.m_ask = request.ask;
  job.m_nJobFormat = request.format;
  job.m_strJobExt = request.outputExt;
  return job;
}

ConvertJobValues PrepareAacJob(const ConvertFileRequest& request) {
  ConvertJobValues job;
  job.m_pipeline = ConvertPipeline::Aac;
  job.m_bJobPart = request.part;
  job.m_strJobPartArgs = request.part ? request.clipText : std::string();
  job.m_strJobInput = request.quotedInput;
  job.m_strJobOutput = request.quotedOutput;
  job.m_strFinalOutput = request.outputPath;
  job.m_expect = request.expect;
  job.m_bLookAtSourceLater = request.lookAtSourceLater;
  job.m_strSourcePath = request.sourcePath;
  job.m_ask = request.ask;
  job.m_nJobFormat = request.format;
  job.m_strJobExt = request.outputExt;
  return job;
}

// By its size alone: opening it would hand a descriptor to any tool that
// another thread starts at that moment.
bool HasSideAudio(const std::string& workDir) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(SideAudioPathIn(workDir), ec);
  return !ec && size >= kMinSideAudioBytes;
}

ConvertFileOutcome ConvertFileJob(const ConvertJobValues& job, ConvertJobContext& context) {
  const tl::RunOutcome run = DeliverOutput(job, context, RunCodec(context, job.m_strArgs, job.m_strFinalOutput));
  return JudgeFile({run});
}

// The side audio and the video-only temporary are the job's own, in its
// folder; they go once the second run has read them.
ConvertFileOutcome ConvertFlvJob(const ConvertJobValues& job, ConvertJobContext& context) {
  const tl::RunOutcome first = RunCodec(context, job.m_strArgs, job.m_strFinalOutput);
  const std::string second = BuildFlvSecondArgs(job.m_strJobInput, job.m_strJobOutput, job.m_nJobFormat, JobClip(job),
                                                HasSideAudio(context.workDir));
  const tl::RunOutcome last = DeliverOutput(job, context, RunCodec(context, second, job.m_strFinalOutput));
  unlink(SideAudioPathIn(context.workDir).c_str());
  unlink((context.workDir + tl::kSep + "video" + tl::kSep + "_v4" + job.m_strJobExt).c_str());
  return JudgeFile({first, last});
}

// A failed decode (a full working folder cuts the WAV short) leaves nothing
// worth converting: its failure ends the file as a codec run's would.
tl::RunOutcome EndWithFailedDecode(ConvertJobContext& context, const tl::RunOutcome& faad) {
  ShowInLog(context, tl::FailureBanner(faad));
  unlink((context.workDir + tl::kSep + kTempWav).c_str());
  return faad;
}

ConvertFileOutcome ConvertAacJob(const ConvertJobValues& job, ConvertJobContext& context) {
  const tl::RunOutcome faad = RunFaad(context, job.m_strJobInput);
  const tl::RunOutcome run =
      faad.kind == tl::RunOutcome::Failed
          ? DeliverOutput(job, context, EndWithFailedDecode(context, faad))
          : DeliverOutput(job, context,
                          RunCodec(context, BuildAacArgs(job.m_strJobOutput, JobClip(job)), job.m_strFinalOutput));
  return JudgeFile({faad, run});
}

ConvertFileOutcome RunConvertJob(const ConvertJobValues& job, ConvertJobContext& context) {
  tl::NoteOutputStarted(JobOutputPath(job), job.m_strFinalOutput);
  switch (job.m_pipeline) {
    case ConvertPipeline::Flv:
      return ConvertFlvJob(job, context);
    case ConvertPipeline::Aac:
      return ConvertAacJob(job, context);
    case ConvertPipeline::Plain:
      break;
  }
  return ConvertFileJob(job, context);
}
