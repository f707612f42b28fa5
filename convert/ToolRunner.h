#pragma once
// The converter's three ways of running a tool, always on the calling
// (worker or job) thread.
#include <atomic>
#include <string>

#include "platform/ChildProcess.h"
#include "platform/Controls.h"
#include "platform/ToolRelay.h"

// Set while a conversion step runs; the worker claims it per file and the
// last FFmpeg run of a file clears it.
extern std::atomic<bool> g_bBusy;
// The running FFmpeg tool of the converter (its pid through load(), or 0).
extern tl::ProcessHandle g_hToolProcess;
// The running MOV pre-pass or FAAD decode of the converter, or 0.
extern tl::ProcessHandle g_hHelperToolProcess;
// The converter's log window; set before any run starts.
extern std::atomic<tl::ILogWindow*> g_hConvertLog;
// Shows text in the converter's log, when there is one.
void ShowInLog(const std::string& text);

inline constexpr const char* kTempWav = "_tmp982203.wav";

// Runs "codec.dll " + args in the application folder, relays each chunk that
// does not contain "FFmpeg" to the log, then shows the end banner (or the
// failure banner), deletes the temporary WAV and clears g_bBusy, in that
// order. The log hears the run begin (file: the output it makes) and end,
// the end before its banner. Returns how the run ended.
tl::RunOutcome RunCodec(const std::string& args, const std::string& file = {});

// Like RunCodec, but leaves g_bBusy set at the end: for the first of two
// runs that must keep the worker waiting.
tl::RunOutcome RunCodecKeepBusy(const std::string& args, const std::string& file = {});

// "faad.dll -o _tmp982203.wav " + input, hidden, output discarded; waits.
// Published in g_hHelperToolProcess. The log hears a decode begin and end.
tl::RunOutcome RunFaad(const std::string& input);

// A whole command line, hidden, output discarded; waits. Published in
// g_hHelperToolProcess.
tl::RunOutcome RunHidden(const std::string& commandLine);

// The converter's Close: terminates the running FFmpeg tool, if any.
void CancelCodecRun();

// Terminates every running converter tool and refuses further runs until
// AllowCodecRuns. Safe to call from any thread.
void StopCodecRuns();
bool CodecRunsStopped();
// Lifts StopCodecRuns; called when a batch starts.
void AllowCodecRuns();
