#include "dvd/DvdProbe.h"

#include "dvd/DvdIdentifyParser.h"
#include "dvd/DvdRunSlot.h"
#include "dvd/DvdToolText.h"
#include "platform/Paths.h"
#include "platform/WorkFolder.h"

namespace {

CDvdRunSlot s_probeSlot;

std::string ProbeFailureText(const std::string& why) { return tl::FailureBanner("Parsing DVD Info ... Failed !", why); }

// The log's last text: the banner, or why nothing was read.
std::string ProbeEndText(const tl::RunOutcome& outcome, bool discRead) {
  if (!outcome.ok()) return ProbeFailureText(outcome.lastLine);
  if (!discRead) return ProbeFailureText("No DVD-Video title information was read from the drive.");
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
  result.read = outcome.ok() && identify.SawTitles();
  if (report) report(result);
  if (log) log->SetText(ProbeEndText(outcome, identify.SawTitles()));
  return result;
}

bool WaitDvdProbe() { return s_probeSlot.Wait(); }

bool IsDvdProbeRunning() { return s_probeSlot.IsRunning(); }

void StopDvdProbe() { s_probeSlot.StopRunning(); }
