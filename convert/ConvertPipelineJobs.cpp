// Preparation of each pipeline's job values and the job threads that run
// the tools.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "convert/BusyFlag.h"
#include "convert/ConvertPipelines.h"
#include "convert/FlvAudio.h"
#include "convert/ToolRunner.h"
#include "itunes/ITunesImport.h"
#include "platform/CommandLine.h"
#include "platform/OutputLedger.h"
#include "platform/Paths.h"

std::atomic<bool> g_bToITunes{false};
std::atomic<int> g_nFailedRuns{0};
std::atomic<int> g_nConvertedFiles{0};
std::atomic<int> g_nFailedFiles{0};

namespace {

constexpr std::uintmax_t kMinSideAudioBytes = 512;

void Record(const tl::RunOutcome& outcome) {
  if (outcome.kind == tl::RunOutcome::Failed) ++g_nFailedRuns;
}

// A file's runs, first to last: one failure fails the file, as the command
// line's summary counts it; a stopped last run counts in neither.
void CountFile(std::initializer_list<tl::RunOutcome::Kind> runs) {
  if (std::find(runs.begin(), runs.end(), tl::RunOutcome::Failed) != runs.end())
    ++g_nFailedFiles;
  else if (*(runs.end() - 1) == tl::RunOutcome::Clean)
    ++g_nConvertedFiles;
}

// A failed or cancelled conversion leaves nothing worth adding.
void ImportIfWanted(const ConvertJobValues& job, const tl::RunOutcome& lastRun) {
  if (!g_bToITunes.load() || lastRun.kind != tl::RunOutcome::Clean) return;
  Record(ImportToITunes(tl::QuotePath(job.m_strFinalOutput), g_hConvertLog.load()));
}

// The temporary that the tool writes.
std::string JobOutputPath(const ConvertJobValues& job) { return tl::StripQuotes(job.m_strJobOutput); }

// The last run's end decides the file: a clean one renames the temporary
// onto the final name, any other removes it. A clean run that wrote nothing
// fails; a stopped one says so in the log.
tl::RunOutcome DeliverOutput(const ConvertJobValues& job, tl::RunOutcome run) {
  const bool delivered = tl::NoteOutputEnded(JobOutputPath(job), run);
  if (run.kind == tl::RunOutcome::Clean && !delivered) {
    run.kind = tl::RunOutcome::Failed;
    run.lastLine = "FFmpeg wrote no output file " + job.m_strFinalOutput;
    // The run was told done; what it left says otherwise.
    tl::TellRunEnded(g_hConvertLog.load(), tl::RunKind::Conversion, run);
    ShowInLog(tl::EndBannerFor(run));
  } else if (run.kind == tl::RunOutcome::Cancelled) {
    ShowInLog(tl::StoppedFileText(job.m_strFinalOutput));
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
  job.m_nJobFormat = request.format;
  job.m_strJobExt = request.outputExt;
  return job;
}

// By its size alone: opening it would hand a descriptor to any tool that
// another thread starts at that moment.
bool HasSideAudio() {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(SideAudioPath(), ec);
  return !ec && size >= kMinSideAudioBytes;
}

int ConvertFileJob(ConvertJobValues job) {
  const tl::RunOutcome run = DeliverOutput(job, RunCodec(job.m_strArgs, job.m_strFinalOutput));
  NotifyBusyCleared();
  Record(run);
  CountFile({run.kind});
  ImportIfWanted(job, run);
  return 1;
}

// Both runs keep the worker waiting, and so does the clean-up: the next FLV
// file's walk writes the same side file.
int ConvertFlvJob(ConvertJobValues job) {
  const tl::RunOutcome first = RunCodecKeepBusy(job.m_strArgs, job.m_strFinalOutput);
  const std::string second =
      BuildFlvSecondArgs(job.m_strJobInput, job.m_strJobOutput, job.m_nJobFormat, JobClip(job), HasSideAudio());
  const tl::RunOutcome last = DeliverOutput(job, RunCodecKeepBusy(second, job.m_strFinalOutput));
  unlink(SideAudioPath().c_str());
  unlink((tl::WorkDir() + tl::kSep + "video" + tl::kSep + "_v4" + job.m_strJobExt).c_str());
  ClearBusyFlag();
  Record(first);
  Record(last);
  CountFile({first.kind, last.kind});
  ImportIfWanted(job, last);
  return 1;
}

// A failed decode (a full working folder cuts the WAV short) leaves nothing
// worth converting: its failure ends the file as a codec run's would.
tl::RunOutcome EndWithFailedDecode(const tl::RunOutcome& faad) {
  ShowInLog(tl::FailureBanner(faad));
  unlink((tl::WorkDir() + tl::kSep + kTempWav).c_str());
  g_bBusy = false;
  return faad;
}

int ConvertAacJob(ConvertJobValues job) {
  const tl::RunOutcome faad = RunFaad(job.m_strJobInput);
  const tl::RunOutcome run =
      faad.kind == tl::RunOutcome::Failed
          ? DeliverOutput(job, EndWithFailedDecode(faad))
          : DeliverOutput(job, RunCodec(BuildAacArgs(job.m_strJobOutput, JobClip(job)), job.m_strFinalOutput));
  NotifyBusyCleared();
  Record(run);
  CountFile({faad.kind, run.kind});
  ImportIfWanted(job, run);
  return 1;
}

int RunConvertJob(ConvertJobValues job) {
  tl::NoteOutputStarted(JobOutputPath(job), job.m_strFinalOutput);
  switch (job.m_pipeline) {
    case ConvertPipeline::Flv:
      return ConvertFlvJob(std::move(job));
    case ConvertPipeline::Aac:
      return ConvertAacJob(std::move(job));
    case ConvertPipeline::Plain:
      break;
  }
  return ConvertFileJob(std::move(job));
}
