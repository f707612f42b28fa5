#pragma once
// The rip job: MEncoder rips, FFmpeg post-converts when the format needs it,
// the intermediate AVI goes, the result is optionally added to the library,
// and the log ends with the banner (or the failure banner). One job at a
// time; the dialog's Close cancels the running tool.
#include <chrono>
#include <string>

#include "dvd/DvdRipCommand.h"
#include "platform/ChildProcess.h"
#include "platform/Controls.h"
#include "platform/ToolRelay.h"

// The running rip or post-conversion tool, or 0.
extern tl::ProcessHandle g_hDvdToolProcess;

inline constexpr const char* kDvdSeekMarker = "success: format:";
inline constexpr const char* kDvdSeekText = "DVD track seeking ...\n";
inline constexpr const char* kPostConvertPrefix = "codec.dll ";
// A rip or post-conversion tool that shows no new output and writes no
// byte for this long is stopped and its run fails. MEncoder prints a
// progress line for every frame and FFmpeg one twice a second; a drive
// that spins up or retries a bad sector speaks long before this.
inline constexpr std::chrono::seconds kDvdStallLimit{60};

// What a job reads, copied from the job state when it starts.
struct DvdJobState {
  std::string outDir;
  std::string baseName;
  int format = 0;
  std::string ripFile;  // quoted
  bool toITunes = false;
  std::string ripPart;  // the temporary the rip command writes, unquoted
  std::chrono::milliseconds stallLimit = kDvdStallLimit;
};
DvdJobState CopyDvdJobState();

// The file a job delivers, as a path of ours: folder + stamp + ".avi" for a
// direct rip, the post-converted file otherwise.
std::string DvdJobOutput(const DvdJobState& job, DvdJobKind kind);

// Starts the job on its own thread with copies of the command and the job
// state. Returns false (and does nothing) while a job runs or when the
// command is empty. Called from the dialog's thread.
bool StartDvdJob(const std::string& command, DvdJobKind kind);

// The workers; each returns true when every run succeeded.
bool DvdDirectRipThread(std::string command, DvdJobState job);
bool DvdRipThread(std::string command, DvdJobState job);
// Post-converts the ripped AVI (ripFile quoted) into a temporary that takes
// the final name on a clean end. Imports the result when asked (not after
// StopDvdWork). Leaves the rip alone; does not show the end banner. The log
// hears the post-conversion begin; its caller tells its end.
tl::RunOutcome DvdPostConvert(const std::string& ripFile, const DvdJobState& job);

// The dialog's Close: stops the whole job. The running tool is ended, no
// later step runs (no post-conversion, no import), nothing is delivered
// under a final name and the rip's working file goes; the log says the rip
// was stopped. Returns true when a job was running.
bool CancelDvdJob();

// Any thread: terminates the running probe, rip and post-conversion tools;
// a stopped job goes on to no post-conversion and no import, and no probe or
// job tool starts again until the next start. Returns at once; WaitDvdJob
// and WaitDvdProbe wait for the ends.
void StopDvdWork();
bool DvdWorkStopped();

// Waits for a running job; returns whether the last job succeeded.
bool WaitDvdJob();
bool IsDvdJobRunning();
// Whether the last job that ended succeeded, without waiting.
bool LastDvdJobOk();
