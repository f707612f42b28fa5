#include "dvd/DvdProbe.h"

#include <string>

#include "dvd/DvdIdentifyParser.h"
#include "dvd/DvdRunSlot.h"
#include "dvd/DvdToolText.h"
#include "platform/Paths.h"
#include "platform/Translatable.h"
#include "platform/WorkFolder.h"

namespace {

CDvdRunSlot s_probeSlot;

// Why nothing was read; empty when the disc was. MEncoder ends its failure
// with "Exiting...": the line that named the disc it could not open says
// more.
std::string ProbeWhy(const tl::RunOutcome& outcome, const CDvdIdentifyReader& identify) {
  if (outcome.kind == tl::RunOutcome::Cancelled) return tl::Tr("Messages", "the probe was stopped");
  if (outcome.kind == tl::RunOutcome::Clean && identify.SawTitles()) return {};
  if (!identify.OpenFailure().empty())
    return tl::Format(tl::Tr("Messages", "MEncoder cannot open it as a DVD-Video disc: %1"), identify.OpenFailure());
  if (!outcome.ok() && !outcome.lastLine.empty()) return outcome.lastLine;
  if (outcome.status.signaled)
    return tl::Format(tl::Tr("Messages", "MEncoder was killed by signal %1"), std::to_string(outcome.status.signal));
  if (!outcome.ok())
    return tl::Format(tl::Tr("Messages", "MEncoder ended with exit code %1"), std::to_string(outcome.status.code));
  return tl::Tr("Messages", "No DVD-Video title information was read from the drive.");
}

// The log's last text: the banner, or why nothing was read.
std::string ProbeEndText(const DvdProbeResult& result) {
  if (!result.read) return tl::FailureBanner("Parsing DVD Info ... Failed !", result.why);
  return kProbeDoneBanner;
}

// The tool in a fresh folder of its own inside the working folder, which
// goes afterwards with its scratch file; a folder that cannot be made fails
// the run.
tl::RunOutcome RunInOwnFolder(const std::string& command, tl::ProcessHandle& tool,
                              const std::function<void(std::string_view)>& onChunk) {
  tl::CWorkFolder work;
  tl::RunOutcome outcome;
  if (!work.CreateIn(tl::WorkDir(), &outcome.lastLine)) {
    outcome.kind = tl::RunOutcome::Failed;
    return outcome;
  }
  return tl::RelayRun(command, work.Path(), tool, onChunk);
}

}  // namespace

std::string BuildDvdProbeCommand(const std::string& drive) {
  return "excodec.dll dvd://1 -dvd-device " + DvdCommandWord(drive) + " -o " + kProbeScratchFile +
         " -msglevel identify=6 -endpos 1 -oac pcm -ovc lavc -lavcopts vcodec=msmpeg4";
}

bool StartDvdProbe(const std::string& drive, tl::ILogWindow* log, DvdProbeReport report) {
  if (s_probeSlot.IsRunning()) return false;
  const std::string command = BuildDvdProbeCommand(drive);
  return s_probeSlot.TryStart(
      log, [command, report](DvdRunContext& run) { return DvdProbeThread(command, run, report).read; });
}

DvdProbeResult DvdProbeThread(std::string command, DvdRunContext& run, const DvdProbeReport& report) {
  tl::ILogWindow* log = run.log;
  // A read may end inside a line: the reader keeps the part until its end.
  CDvdIdentifyReader identify;
  const tl::RunOutcome outcome = RunInOwnFolder(command, run.tool, [&](std::string_view chunk) {
    identify.Feed(chunk);
    if (log) log->SetText(std::string(chunk));
  });
  identify.Finish();
  DvdProbeResult result;
  result.disc = identify.Disc();
  result.why = ProbeWhy(outcome, identify);
  result.read = result.why.empty();
  if (report) report(result);
  if (log) log->SetText(ProbeEndText(result));
  return result;
}

bool WaitDvdProbe() { return s_probeSlot.Wait(); }

bool IsDvdProbeRunning() { return s_probeSlot.IsRunning(); }

void StopDvdProbe() { s_probeSlot.StopRunning(); }
