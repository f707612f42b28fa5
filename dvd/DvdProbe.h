#pragma once
// The disc probe: MEncoder plays one second of title 1 in identify mode, in
// a working folder of the probe's own (its scratch file has a fixed name).
// What its identify lines say of the disc is handed over as a value when the
// tool has ended. One probe at a time.
#include <functional>
#include <string>

#include "dvd/DvdDiscInfo.h"
#include "dvd/DvdRunContext.h"
#include "platform/ToolRelay.h"

inline constexpr const char* kProbeScratchFile = "_ertinfo.avi";
inline const std::string kProbeDoneBanner = tl::EndBanner("Parsing DVD Info ... Done !");

struct DvdProbeResult {
  DvdDiscInfo disc;   // as the tool's lines said; one title and nothing else when none did
  bool read = false;  // the tool ended cleanly and named the disc's titles
  // When nothing was read, why: the disc could not be opened (MEncoder's
  // word for it), the tool could not start or failed (its last line, such
  // as the adapter's word that MEncoder is missing), or the tool named no
  // title.
  std::string why;
};
// Told on the probe's thread once the tool has ended, before the end banner
// is shown.
using DvdProbeReport = std::function<void(const DvdProbeResult&)>;

// The identify command for one drive root.
std::string BuildDvdProbeCommand(const std::string& drive);

// Starts the probe of drive on its own thread, telling log (may be null;
// the caller keeps it alive until the probe has ended); report (when given)
// hears what it read. Returns false (and does nothing) while a probe runs.
// Called from the dialog's thread.
bool StartDvdProbe(const std::string& drive, tl::ILogWindow* log, DvdProbeReport report);

// The probe worker, given its own copy of the command, running its tool
// under run's handle. Runs it in a fresh working folder (removed afterwards
// with the scratch file), relays each chunk to run's log and parses it,
// reports, and ends with the banner, or with the failure banner and the
// result's why when nothing was read. Returns what it reported.
DvdProbeResult DvdProbeThread(std::string command, DvdRunContext& run, const DvdProbeReport& report);

// Any thread: terminates the running probe's tool; that probe starts no
// tool any more. The dialog's Close leaves a probe alone. Returns at once.
void StopDvdProbe();

// Waits for a running probe; returns whether the last probe read a disc.
bool WaitDvdProbe();
bool IsDvdProbeRunning();
