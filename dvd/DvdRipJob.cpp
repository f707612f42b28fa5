#include "dvd/DvdRipJob.h"

#include <algorithm>
#include <filesystem>

#include "dvd/DvdFormatProfiles.h"
#include "dvd/DvdProbe.h"
#include "dvd/DvdToolText.h"
#include "dvd/DvdWindows.h"
#include "dvd/DvdWorkerSlot.h"
#include "itunes/ITunesImport.h"
#include "platform/CommandLine.h"
#include "platform/OutputLedger.h"
#include "platform/Paths.h"

tl::ProcessHandle g_hDvdToolProcess;

namespace {

CDvdWorkerSlot s_jobSlot;

class CNullLog : public tl::ILogWindow {
 public:
  void SetText(const std::string&) override {}
};

tl::ILogWindow& JobLog() {
  static CNullLog none;
  tl::ILogWindow* log = g_hDvdLog.load();
  return log ? *log : none;
}

bool HasBytes(const std::string& path) {
  std::error_code ec;
  return std::filesystem::file_size(path, ec) > 0 && !ec;
}

// MEncoder and FFmpeg can end cleanly without writing their output.
void RequireOutput(tl::RunOutcome& outcome, const std::string& path, const char* tool) {
  if (outcome.kind != tl::RunOutcome::Clean || HasBytes(path)) return;
  outcome.kind = tl::RunOutcome::Failed;
  outcome.lastLine = std::string(tool) + " wrote no output file " + path;
}

// The rip writes into the folder that the user named; make sure it exists
// (the default folder under the application folder may not yet).
void PrepareFolderOf(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
}

tl::StallWatch WatchFor(const DvdJobState& job, const std::string& file, const char* tool) {
  return {job.stallLimit, file, tool};
}

// MEncoder writes part; the caller decides what becomes of it.
tl::RunOutcome RipRun(const std::string& command, const std::string& part, const DvdJobState& job,
                      tl::ILogWindow& log) {
  PrepareFolderOf(part);
  log.RunBegan(tl::RunKind::Rip, part);
  tl::RunOutcome outcome = tl::RelayRun(
      command, tl::WorkDir(), g_hDvdToolProcess,
      [&](std::string_view chunk) {
        log.ToolOutput(chunk);
        if (chunk.find(kDvdSeekMarker) != std::string_view::npos)
          log.SetText(kDvdSeekText);
        else
          log.SetText(std::string(chunk));
      },
      WatchFor(job, part, "MEncoder"));
  RequireOutput(outcome, part, "MEncoder");
  return outcome;
}

// A clean end that renamed nothing means the file vanished under the tool.
void Deliver(tl::RunOutcome& outcome, const std::string& part, const std::string& finalPath) {
  if (tl::NoteOutputEnded(part, outcome) || outcome.kind != tl::RunOutcome::Clean) return;
  outcome.kind = tl::RunOutcome::Failed;
  outcome.lastLine = "cannot rename " + part + " to " + finalPath;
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
  return "The post-conversion did not finish, so the rip was kept: " + ripPath;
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

// The base name is "RIP" + stamp; the direct rip's file is the stamp + ".avi".
std::string StampOf(const DvdJobState& job) {
  return job.baseName.substr(std::min<std::size_t>(3, job.baseName.size()));
}

}  // namespace

DvdJobState CopyDvdJobState() {
  return {g_strDvdOutDir, g_strDvdBaseName, g_nDvdFormat, g_strDvdRipFile, g_bDvdToITunes, g_strDvdRipPart};
}

std::string DvdJobOutput(const DvdJobState& job, DvdJobKind kind) {
  if (kind == DvdJobKind::DirectRip) return DvdPathInWorkDir(job.outDir + StampOf(job) + ".avi");
  return DvdPathInWorkDir(DvdPostConvertOutput(job.format, job.baseName, job.outDir));
}

bool StartDvdJob(const std::string& command, DvdJobKind kind) {
  if (command.empty() || s_jobSlot.IsRunning()) return false;
  tl::CStopRegistry::Allow(g_hDvdToolProcess);
  const DvdJobState job = CopyDvdJobState();
  if (kind == DvdJobKind::DirectRip)
    return s_jobSlot.TryStart([command, job] { return DvdDirectRipThread(command, job); });
  return s_jobSlot.TryStart([command, job] { return DvdRipThread(command, job); });
}

// A stopped run delivers nothing; the job reports it as not done.
bool JobOk(const tl::RunOutcome& run) { return run.kind == tl::RunOutcome::Clean; }

bool DvdDirectRipThread(std::string command, DvdJobState job) {
  tl::ILogWindow& log = JobLog();
  const std::string part = DvdPathInWorkDir(job.ripPart);
  const std::string finalPath = DvdJobOutput(job, DvdJobKind::DirectRip);
  tl::NoteOutputStarted(part, finalPath);
  tl::RunOutcome rip = RipRun(command, part, job, log);
  Deliver(rip, part, finalPath);
  tl::TellRunEnded(&log, tl::RunKind::Rip, rip);
  ShowEnd(log, finalPath, rip);
  return JobOk(rip);
}

bool DvdRipThread(std::string command, DvdJobState job) {
  tl::ILogWindow& log = JobLog();
  const std::string ripPath = DvdPathInWorkDir(tl::StripQuotes(job.ripFile));
  const std::string part = DvdPathInWorkDir(job.ripPart);
  const std::string finalPath = DvdJobOutput(job, DvdJobKind::RipAndConvert);
  tl::NoteOutputStarted(part, ripPath);
  tl::RunOutcome rip = RipRun(command, part, job, log);
  if (rip.kind == tl::RunOutcome::Clean) Deliver(rip, part, ripPath);
  tl::TellRunEnded(&log, tl::RunKind::Rip, rip);
  if (rip.kind == tl::RunOutcome::Cancelled) {
    // Stopped: nothing of the rip is wanted; its temporary goes.
    tl::NoteOutputEnded(part, rip);
    ShowEnd(log, finalPath, rip);
    return false;
  }
  const bool whole = rip.kind == tl::RunOutcome::Clean;
  // A failed rip still goes on: whatever was ripped is converted, read from
  // the temporary, which goes afterwards.
  const tl::RunOutcome post = DvdPostConvert(whole ? job.ripFile : tl::QuotePath(part), job);
  if (!whole) tl::NoteOutputEnded(part, rip);
  const bool kept = whole && DisposeOfRip(ripPath, post);
  // Told once the import is over (a failed import fails the step, as the end
  // banner says); a failure's why says that the rip was kept.
  tl::TellRunEnded(&log, tl::RunKind::PostConversion, post, kept ? KeptRipNote(ripPath) : std::string());
  if (kept) log.SetText(KeptRipNote(ripPath));
  ShowEnd(log, finalPath, rip, post, kept ? KeptRipNote(ripPath) : std::string());
  return rip.ok() && JobOk(post);
}

tl::RunOutcome DvdPostConvert(const std::string& ripFile, const DvdJobState& job) {
  tl::ILogWindow& log = JobLog();
  const std::string finalOutput = DvdPostConvertOutput(job.format, job.baseName, job.outDir);
  const std::string part = finalOutput.empty() ? std::string() : tl::PartFilePath(finalOutput);
  const std::string command =
      kPostConvertPrefix + BuildDvdPostConvertArgs(job.format, ripFile, job.baseName, job.outDir, part);
  if (!part.empty()) tl::NoteOutputStarted(DvdPathInWorkDir(part), DvdPathInWorkDir(finalOutput));
  log.RunBegan(tl::RunKind::PostConversion, DvdPathInWorkDir(finalOutput));
  tl::RunOutcome outcome = tl::RelayRun(
      command, tl::WorkDir(), g_hDvdToolProcess,
      [&](std::string_view chunk) {
        log.ToolOutput(chunk);
        log.SetText(std::string(chunk));
      },
      WatchFor(job, DvdPathInWorkDir(part), "FFmpeg"));
  if (!part.empty()) {
    RequireOutput(outcome, DvdPathInWorkDir(part), "FFmpeg");
    Deliver(outcome, DvdPathInWorkDir(part), DvdPathInWorkDir(finalOutput));
  }

  if (job.toITunes && !DvdWorkStopped()) {
    const tl::RunOutcome import = ImportToITunes(DvdITunesPath(job.outDir, job.baseName, job.format), &log);
    if (outcome.ok() && !import.ok()) outcome = import;
  }
  return outcome;
}

bool CancelDvdJob() {
  if (!s_jobSlot.IsRunning()) return false;
  tl::CStopRegistry::Stop(g_hDvdToolProcess);
  return true;
}

void StopDvdWork() {
  tl::CStopRegistry::Stop(g_hDvdToolProcess);
  StopDvdProbe();
}

bool DvdWorkStopped() { return g_hDvdToolProcess.Stopped(); }

bool WaitDvdJob() { return s_jobSlot.Wait(); }

bool IsDvdJobRunning() { return s_jobSlot.IsRunning(); }

bool LastDvdJobOk() { return s_jobSlot.LastOk(); }
