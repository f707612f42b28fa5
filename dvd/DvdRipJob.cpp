#include "dvd/DvdRipJob.h"

#include <filesystem>
#include <mutex>

#include "convert/ConvertPipelines.h"
#include "dvd/DvdFormatProfiles.h"
#include "dvd/DvdProbe.h"
#include "dvd/DvdRipDelivery.h"
#include "dvd/DvdRunSlot.h"
#include "itunes/ITunesImport.h"
#include "platform/CommandLine.h"
#include "platform/OutputLedger.h"
#include "platform/Paths.h"
#include "platform/Translatable.h"
#include "platform/WorkFolder.h"

namespace {

CDvdRunSlot s_jobSlot;
// Taken around a job's start and StopDvdWork, so that a stop is either
// before the start (and the job runs) or hits the job and stays told.
std::mutex s_stopMutex;
bool s_workStopped = false;  // since the last job's start; guarded by s_stopMutex

class CUntoldLog : public tl::ILogWindow {
 public:
  void SetText(const std::string&) override {}
};

tl::ILogWindow& JobLog(const DvdRunContext& run) {
  static CUntoldLog none;
  return run.log ? *run.log : none;
}

bool HasBytes(const std::string& path) {
  std::error_code ec;
  return std::filesystem::file_size(path, ec) > 0 && !ec;
}

// MEncoder and FFmpeg can end cleanly without writing their output.
void RequireOutput(tl::RunOutcome& outcome, const std::string& path, const char* tool) {
  if (outcome.kind != tl::RunOutcome::Clean || HasBytes(path)) return;
  outcome.kind = tl::RunOutcome::Failed;
  outcome.lastLine = tl::Format(tl::Tr("Messages", "%1 wrote no output file %2"), tool, path);
}

tl::StallWatch WatchFor(const DvdRipRequest& request, const std::string& file, const char* tool) {
  return {request.stallLimit, file, tool};
}

// MEncoder writes the request's temporary; the caller decides what becomes
// of it.
tl::RunOutcome RipRun(const DvdRipRequest& request, const std::string& workDir, DvdRunContext& run) {
  tl::ILogWindow& log = JobLog(run);
  log.RunBegan(tl::RunKind::Rip, request.ripPart);
  run.checker.Prepare();  // ready by the rip's end
  tl::CExpectationListener listener;
  tl::RunOutcome outcome = tl::RelayRun(
      request.command, workDir, run.tool,
      [&](std::string_view chunk) {
        listener.Feed(chunk);
        log.ToolOutput(chunk);
        if (chunk.find(kDvdSeekMarker) != std::string_view::npos)
          log.SetText(kDvdSeekText);
        else
          log.SetText(std::string(chunk));
      },
      WatchFor(request, request.ripPart, "MEncoder"));
  RequireOutput(outcome, request.ripPart, "MEncoder");
  if (listener.Heard()) run.expect = listener.Expectation();
  JudgeDvdFile(outcome, request.ripPart, DvdFileNameOf(request, DvdFileName::Rip), run.expect, run.checker);
  return outcome;
}

// note, when there is one, is a last line under the banner. A stopped job
// ends with the line that says what it did not write.
void ShowEnd(tl::ILogWindow& log, const std::string& finalPath, const tl::RunOutcome& first,
             const tl::RunOutcome& second = {}, const std::string& note = {}) {
  if (first.kind == tl::RunOutcome::Cancelled || second.kind == tl::RunOutcome::Cancelled) {
    log.SetText(tl::StoppedFileText(finalPath));
    return;
  }
  std::string text = tl::EndBannerFor(first.ok() ? second : first);
  if (!note.empty()) text += "\n" + note;
  log.SetText(text);
}

std::string KeptRipNote(const std::string& ripPath) {
  return tl::Format(tl::Tr("Messages", "The post-conversion did not finish, so the rip was kept: %1"), ripPath);
}

// Lines under a failed conversion's banner: where the rip was kept, and
// that the library, when asked, got nothing.
std::string EndNote(const std::string& keptRip, bool libraryMissed) {
  std::string note = keptRip.empty() ? std::string() : KeptRipNote(keptRip);
  if (libraryMissed) note += (note.empty() ? "" : "\n") + std::string(kNothingImportedText);
  return note;
}

// Only the file of a whole rip and a clean conversion goes to the library:
// after a failed or stopped run there is none, and the end tells that run's
// why.
bool ImportsToLibrary(const DvdRipRequest& request, const tl::RunOutcome& rip, const tl::RunOutcome& post) {
  return request.toITunes && rip.kind == tl::RunOutcome::Clean && post.kind == tl::RunOutcome::Clean;
}

// A failed import fails the step; the converted file stays.
void ImportDelivered(const DvdRipRequest& request, DvdRunContext& run, tl::RunOutcome& post) {
  if (run.tool.Stopped()) return;
  const tl::RunOutcome import =
      ImportToITunes(DvdITunesPath(request.outDir, request.baseName, request.format), &JobLog(run));
  if (!import.ok()) post = import;
}

// The rip is the only copy of what was read from the disc: a whole one goes
// once its conversion has finished cleanly, or when the user stopped the
// job (they asked for nothing of it). A conversion that failed keeps it.
// Returns whether the rip was kept.
bool DisposeOfRip(const std::string& ripPath, const tl::RunOutcome& post) {
  std::error_code ignored;
  if (post.kind == tl::RunOutcome::Failed && HasBytes(ripPath)) return true;
  std::filesystem::remove(ripPath, ignored);
  return false;
}

// A stopped run delivers nothing; the job reports it as not done.
bool JobOk(const tl::RunOutcome& run) { return run.kind == tl::RunOutcome::Clean; }

// The job's tools run in a folder of its own inside the working folder, so
// that what they write beside their output under a fixed name never meets
// another job's. A job
// whose request holds no stamp writes nothing at all: its names could be
// another rip's.
bool PrepareJob(tl::CWorkFolder& work, const DvdRipRequest& request, std::string* why) {
  if (!request.claim) {
    *why = request.claimError.empty() ? tl::Tr("Messages", "no file name was claimed for the rip") : request.claimError;
    return false;
  }
  return work.CreateIn(tl::WorkDir(), why);
}

// Told as the rip's failure, so that whoever follows the runs hears why.
DvdJobResult FailBeforeRip(tl::ILogWindow& log, const DvdRipRequest& request, const std::string& why) {
  tl::RunOutcome failed;
  failed.kind = tl::RunOutcome::Failed;
  failed.lastLine = why;
  log.RunBegan(tl::RunKind::Rip, request.ripPart);
  tl::TellRunEnded(&log, tl::RunKind::Rip, failed);
  ShowEnd(log, DvdRipOutput(request), failed);
  return {false, DvdRipOutput(request)};
}

}  // namespace

bool StartDvdJob(const DvdRipRequest& request, tl::ILogWindow* log, DvdJobReport report) {
  if (request.command.empty() || s_jobSlot.IsRunning()) return false;
  std::lock_guard<std::mutex> lock(s_stopMutex);
  const bool started = s_jobSlot.TryStart(log, [request, report](DvdRunContext& run) {
    const DvdJobResult result =
        request.kind == DvdJobKind::DirectRip ? DvdDirectRipThread(request, run) : DvdRipThread(request, run);
    if (report) report(result);
    return result.ok;
  });
  if (started) s_workStopped = false;
  return started;
}

DvdJobResult DvdDirectRipThread(DvdRipRequest request, DvdRunContext& run) {
  tl::ILogWindow& log = JobLog(run);
  tl::CWorkFolder work;
  std::string why;
  if (!PrepareJob(work, request, &why)) return FailBeforeRip(log, request, why);
  tl::NoteOutputStarted(request.ripPart, DvdRipOutput(request));
  tl::RunOutcome rip = RipRun(request, work.Path(), run);
  DeliverDvdFile(rip, request.ripPart, request, DvdFileName::Rip);
  tl::TellRunEnded(&log, tl::RunKind::Rip, rip);
  const std::string output = DvdRipOutput(request);
  ShowEnd(log, output, rip);
  return {JobOk(rip), output};
}

DvdJobResult DvdRipThread(DvdRipRequest request, DvdRunContext& run) {
  tl::ILogWindow& log = JobLog(run);
  tl::CWorkFolder work;
  std::string why;
  if (!PrepareJob(work, request, &why)) return FailBeforeRip(log, request, why);
  const std::string part = request.ripPart;
  tl::NoteOutputStarted(part, DvdFileNameOf(request, DvdFileName::Rip));
  tl::RunOutcome rip = RipRun(request, work.Path(), run);
  if (rip.kind == tl::RunOutcome::Clean) DeliverDvdFile(rip, part, request, DvdFileName::Rip);
  tl::TellRunEnded(&log, tl::RunKind::Rip, rip);
  if (rip.kind == tl::RunOutcome::Cancelled) {
    // Stopped: nothing of the rip is wanted; its temporary goes.
    tl::NoteOutputEnded(part, rip);
    ShowEnd(log, DvdRipOutput(request), rip);
    return {false, DvdRipOutput(request)};
  }
  const bool whole = rip.kind == tl::RunOutcome::Clean;
  // Named now: the post-conversion may move the request to another stamp.
  const std::string ripPath = DvdFileNameOf(request, DvdFileName::Rip);
  // A failed rip still goes on: whatever was ripped is converted, read from
  // the temporary, which goes afterwards.
  tl::RunOutcome post = DvdPostConvert(whole ? request.ripFile : tl::QuotePath(part), request, run, work.Path());
  if (!whole) tl::NoteOutputEnded(part, rip);
  const bool kept = whole && DisposeOfRip(ripPath, post);
  const bool imports = ImportsToLibrary(request, rip, post);
  const bool stopped = post.kind == tl::RunOutcome::Cancelled;
  const std::string note = EndNote(kept ? ripPath : std::string(), request.toITunes && !imports && !stopped);
  if (imports) ImportDelivered(request, run, post);
  // Told once the import is over (a failed import fails the step, as the end
  // banner says); a failure's why says what became of the rip.
  tl::TellRunEnded(&log, tl::RunKind::PostConversion, post, note);
  if (!note.empty()) log.SetText(note);
  const std::string output = DvdRipOutput(request);
  ShowEnd(log, output, rip, post, note);
  return {rip.ok() && JobOk(post), output};
}

tl::RunOutcome DvdPostConvert(const std::string& ripFile, DvdRipRequest& request, DvdRunContext& run,
                              const std::string& workDir) {
  tl::ILogWindow& log = JobLog(run);
  const std::string finalOutput = DvdPostConvertOutput(request.format, request.baseName, request.outDir);
  const std::string part = finalOutput.empty() ? std::string() : tl::PartFilePath(finalOutput);
  const std::string command =
      kPostConvertPrefix + BuildDvdPostConvertArgs(request.format, ripFile, request.baseName, request.outDir, part);
  if (!part.empty()) tl::NoteOutputStarted(part, finalOutput);
  log.RunBegan(tl::RunKind::PostConversion, finalOutput);
  tl::RunOutcome outcome = tl::RelayRun(
      command, workDir, run.tool,
      [&](std::string_view chunk) {
        log.ToolOutput(chunk);
        log.SetText(std::string(chunk));
      },
      WatchFor(request, part, "FFmpeg"));
  if (!part.empty()) {
    RequireOutput(outcome, part, "FFmpeg");
    tl::DeliveryExpectation expect = run.expect;
    expect.video = expect.video && !IsAudioOnlyExtension(std::filesystem::path(finalOutput).extension().string());
    JudgeDvdFile(outcome, part, finalOutput, expect, run.checker);
    DeliverDvdFile(outcome, part, request, DvdFileName::Output);
  }

  return outcome;
}

bool CancelDvdJob() { return s_jobSlot.StopRunning(); }

void StopDvdWork() {
  {
    std::lock_guard<std::mutex> lock(s_stopMutex);
    s_workStopped = true;
    s_jobSlot.StopRunning();
  }
  StopDvdProbe();
}

bool DvdWorkStopped() {
  std::lock_guard<std::mutex> lock(s_stopMutex);
  return s_workStopped || tl::CStopRegistry::StoppedEverything();
}

pid_t RunningDvdTool() { return s_jobSlot.RunningTool(); }

bool WaitDvdJob() { return s_jobSlot.Wait(); }

bool IsDvdJobRunning() { return s_jobSlot.IsRunning(); }

bool LastDvdJobOk() { return s_jobSlot.LastOk(); }
