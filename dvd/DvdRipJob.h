#pragma once
// The rip job: MEncoder rips, FFmpeg post-converts when the format needs it,
// the intermediate AVI goes, the result is optionally added to the library,
// and the log ends with the banner (or the failure banner). The job works
// from its own copy of the request, runs its tools in a working folder of
// its own and delivers only under the names its request claimed. One job at
// a time; the dialog's Close cancels the running tool.
#include <functional>
#include <string>
#include "platform/Translatable.h"

#include <sys/types.h>

#include "dvd/DvdRipCommand.h"
#include "dvd/DvdRipRequest.h"
#include "dvd/DvdRunContext.h"
#include "platform/Controls.h"
#include "platform/ToolRelay.h"

inline constexpr const char* kDvdSeekMarker = "success: format:";
inline constexpr const char* kDvdSeekText = TL_TRANSLATE_NOOP("Messages", "DVD track seeking ...\n");
inline constexpr const char* kPostConvertPrefix = "codec.dll ";
// Under a failed post-conversion's banner when the library was asked for.
inline constexpr const char* kNothingImportedText = TL_TRANSLATE_NOOP("Messages", "Nothing was added to the library.");

// How a job ended.
struct DvdJobResult {
  bool ok = false;
  // The file the job delivered, or was to deliver (DvdRipOutput of its
  // request, under the stamp the file finally took).
  std::string output;
};
// Told on the job's thread once its last text is shown.
using DvdJobReport = std::function<void(const DvdJobResult&)>;

// Starts the job on its own thread with its own copy of request, telling
// log (may be null; the caller keeps it alive until the job has ended).
// Returns false (and does nothing) while a job runs or when the request has
// no command. Called from the dialog's thread.
bool StartDvdJob(const DvdRipRequest& request, tl::ILogWindow* log, DvdJobReport report = {});

// The workers, each with its own copy of the request, telling run's log and
// running their tools under run's handle.
DvdJobResult DvdDirectRipThread(DvdRipRequest request, DvdRunContext& run);
DvdJobResult DvdRipThread(DvdRipRequest request, DvdRunContext& run);
// Post-converts the ripped AVI (ripFile quoted), running FFmpeg in workDir,
// into a temporary that takes the final name on a clean end (the request
// takes the next free stamp if that name is taken). Leaves the rip alone and
// imports nothing (the job imports a delivered file afterwards, when asked);
// does not show the end banner. The log hears the post-conversion begin;
// its caller tells its end.
tl::RunOutcome DvdPostConvert(const std::string& ripFile, DvdRipRequest& request, DvdRunContext& run,
                              const std::string& workDir);

// The dialog's Close: stops the whole job. The running tool is ended, no
// later step runs (no post-conversion, no import), nothing is delivered
// under a final name and the rip's working file goes; the log says the rip
// was stopped. Returns true when a job was running.
bool CancelDvdJob();

// Any thread: terminates the running probe, rip and post-conversion tools;
// a stopped job goes on to no post-conversion and no import, and the
// stopped probe and job start no tool any more. Returns at once; WaitDvdJob
// and WaitDvdProbe wait for the ends.
void StopDvdWork();
// Whether StopDvdWork (or a stop of everything) came since the last job
// started.
bool DvdWorkStopped();

// Any thread: the running job's rip or post-conversion tool, or 0.
pid_t RunningDvdTool();

// Waits for a running job; returns whether the last job succeeded.
bool WaitDvdJob();
bool IsDvdJobRunning();
// Whether the last job that ended succeeded, without waiting.
bool LastDvdJobOk();
