#pragma once
// The relay protocol shared by the converter and the DVD side: start a tool
// hidden in a folder, hand each chunk of its output (at most 4095 bytes) to
// the caller as it arrives, publish the process for cancel, wait, and say
// truthfully how the run ended.
#include <functional>
#include <string>
#include <string_view>

#include "platform/ChildProcess.h"

namespace tl {

inline constexpr unsigned long kChunkBytes = 4095;

struct RunOutcome {
  enum Kind { Clean, Cancelled, Failed };
  Kind kind = Clean;
  ExitStatus status;
  // The tool's last non-empty output line (\r and \r\n read as line ends),
  // or why it could not start. Empty for a clean run that printed nothing.
  std::string lastLine;
  bool ok() const { return kind != Failed; }
};

// Runs commandLine with workDir as the current directory (the process-wide
// one, as the program's design has it). handle holds the pid while the tool
// runs and is emptied before the child is reaped; TerminateHandle() on it is
// the cancel, and such a run reports Cancelled. onChunk sees every chunk as
// read. A tool that cannot start, exits non-zero or dies of any other signal
// reports Failed. Through a stopped handle (StopHandle) nothing starts and
// the run reports Cancelled.
RunOutcome RelayRun(const std::string& commandLine, const std::string& workDir,
                    ProcessHandle& handle,
                    const std::function<void(std::string_view chunk)>& onChunk);

// Runs commandLine hidden with workDir as the current directory, output
// discarded, and waits. Reports like RelayRun (never Cancelled).
RunOutcome RunAndWait(const std::string& commandLine, const std::string& workDir);
// The same with the pid published in handle for a cancel or stop, as in
// RelayRun.
RunOutcome RunAndWait(const std::string& commandLine, const std::string& workDir, ProcessHandle& handle);

// The three-line end banner, and its failure form: the banner with
// "Failed !" followed by one more line saying why.
inline constexpr const char* kDoneBanner = "====================\nDone !\n====================";
std::string FailureBanner(const RunOutcome& outcome);

}  // namespace tl
