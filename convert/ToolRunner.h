#pragma once
// The converter's three ways of running a tool, always on the calling job's
// thread, in the job's working folder, registered in the job's handles.
#include <string>

#include "convert/ConvertJobContext.h"
#include "platform/ToolRelay.h"

inline constexpr const char* kTempWav = "_tmp982203.wav";

// Shows text in the job's log.
void ShowInLog(ConvertJobContext& job, const std::string& text);

// Runs "codec.dll " + args in the job's folder, relays each chunk that does
// not contain "FFmpeg" to the log, then shows the end banner (or the failure
// banner) and deletes the temporary WAV, in that order. The log hears the
// run begin (file: the output it makes) and end, the end before its banner.
// Returns how the run ended.
tl::RunOutcome RunCodec(ConvertJobContext& job, const std::string& args, const std::string& file = {});

// "faad.dll -o _tmp982203.wav " + input, hidden, output discarded; waits.
// The log hears a decode begin and end.
tl::RunOutcome RunFaad(ConvertJobContext& job, const std::string& input);

// A whole command line, hidden, output discarded; waits.
tl::RunOutcome RunHidden(ConvertJobContext& job, const std::string& commandLine);

// The job's running tools end; the job goes on to its next step, which
// finds its runs cancelled (a window's Close).
void CancelJobRuns(ConvertJobContext& job);
// The job's running tools end and no further tool of it starts.
void StopJobRuns(ConvertJobContext& job);
