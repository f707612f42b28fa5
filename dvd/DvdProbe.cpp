/*
 * Runs MEncoder on the selected drive and turns its output into the disc tables. OnProbeDisc
 * clears the old results and gives the finished command to the slot's worker, DvdProbeThread,
 * which passes the output chunk by chunk to the line reader and the log. A probe succeeds only
 * when the run is ok and a title count was read.
 */
#include "dvd/DvdProbe.h"

#include <filesystem>

#include "dvd/DvdDiscInfo.h"
#include "dvd/DvdIdentifyParser.h"
#include "dvd/DvdToolText.h"
#include "dvd/DvdWindows.h"
#include "dvd/DvdWorkerSlot.h"
#include "platform/Paths.h"
#include "platform/ToolRelay.h"

tl::ProcessHandle g_hDvdProbeProcess;

namespace {

CDvdWorkerSlot s_probeSlot;

std::string ProbeFailureText(const std::string& why) { return tl::FailureBanner("Parsing DVD Info ... Failed !", why); }

}  // namespace

std::string BuildDvdProbeCommand(const std::string& drive) {
  return "excodec.dll dvd://1 -dvd-device " + DvdCommandWord(drive) +
         " -o _ertinfo.avi -msglevel identify=6 -endpos 1 -oac pcm -ovc lavc -lavcopts vcodec=msmpeg4";
}

bool OnProbeDisc(const CDvdDiscLists& lists, tl::IListControl& driveList) {
  if (s_probeSlot.IsRunning()) return false;
  // Lifts the refusal that an earlier StopDvdProbe left. It comes after the running check, so a
  // probe still being stopped keeps its stop.
  tl::CStopRegistry::Allow(g_hDvdProbeProcess);
  ResetDiscInfo();
  ResetDiscLists(lists);
  const std::string command = BuildDvdProbeCommand(driveList.GetText(driveList.GetCurSel()));
  return s_probeSlot.TryStart([command] { return DvdProbeThread(command); });
}

bool DvdProbeThread(std::string command) {
  tl::ILogWindow* log = g_hDvdLog.load();
  const std::string appDir = tl::WorkDir();
  // A read may end inside a line: the reader keeps the part until its end.
  CDvdIdentifyReader identify;
  const tl::RunOutcome outcome = tl::RelayRun(command, appDir, g_hDvdProbeProcess, [&](std::string_view chunk) {
    identify.Feed(chunk);
    if (log) log->SetText(std::string(chunk));
  });
  // Must precede SawTitles: output that ends in "ID_DVD_TITLES=5" without a line end is parsed
  // only here.
  identify.Finish();
  const bool discRead = identify.SawTitles();
  // Sent after a failed run too, so the dialog's lists match whatever the tables now hold.
  if (IDvdDialog* dialog = g_hDvdDlg.load()) dialog->SendDvdInfoReady();
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(appDir) / kProbeScratchFile, ignored);

  std::string finalText = kProbeDoneBanner;
  if (!outcome.ok())
    finalText = ProbeFailureText(outcome.lastLine);
  else if (!discRead)
    finalText = ProbeFailureText("No DVD-Video title information was read from the drive.");
  if (log) log->SetText(finalText);
  return outcome.ok() && discRead;
}

bool WaitDvdProbe() { return s_probeSlot.Wait(); }

bool IsDvdProbeRunning() { return s_probeSlot.IsRunning(); }

void StopDvdProbe() { tl::CStopRegistry::Stop(g_hDvdProbeProcess); }
