#pragma once
// The disc probe: MEncoder plays one second of title 1 in identify mode; its
// identify lines fill the disc tables, and the dialog's lists are refilled
// when it has ended. One probe at a time.
#include <string>

#include "dvd/DvdDiscLists.h"
#include "platform/ChildProcess.h"
#include "platform/Controls.h"
#include "platform/ToolRelay.h"

inline constexpr const char* kProbeScratchFile = "_ertinfo.avi";
inline const std::string kProbeDoneBanner = tl::EndBanner("Parsing DVD Info ... Done !");

// The identify command for one drive root.
std::string BuildDvdProbeCommand(const std::string& drive);

// The probe button: resets the disc tables and the lists, then starts the
// probe of the selected drive. Returns false (and does nothing) while a
// probe runs. Called from the dialog's thread.
bool OnProbeDisc(const CDvdDiscLists& lists, tl::IListControl& driveList);

// The probe worker, given its own copy of the command. Relays each chunk to
// g_hDvdLog, parses it, has the dialog refill its lists, removes the scratch
// file and ends with the banner, or with the failure text when the tool
// failed or no disc was read. Returns true when a disc was read.
bool DvdProbeThread(std::string command);

// The running probe tool, or 0. The dialog's Close leaves a probe alone;
// StopDvdProbe ends it.
extern tl::ProcessHandle g_hDvdProbeProcess;

// Any thread: terminates the running probe tool and refuses further probes
// until the next OnProbeDisc. Returns at once.
void StopDvdProbe();

// Waits for a running probe; returns whether the last probe read a disc.
bool WaitDvdProbe();
bool IsDvdProbeRunning();
