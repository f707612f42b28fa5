#pragma once
// The relay protocol shared by the converter and the DVD side: start a tool
// hidden in a folder, hand each chunk of its output (at most 4095 bytes) to
// the caller as it arrives, publish the process for cancel, wait, and say
// truthfully how the run ended.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ChildProcess.h"
#include "platform/Controls.h"
#include "platform/Translatable.h"

namespace tl {

inline constexpr unsigned long kChunkBytes = 4095;

struct RunOutcome {
  enum Kind { Clean, Cancelled, Failed };
  Kind kind = Clean;
  ExitStatus status;
  // A failed run's reason: the output's line that says why (CToolReason),
  // "the tool was killed by signal 9 (SIGKILL)", or why it could not
  // start. Any other run's last non-empty output line (\r and \r\n read as
  // line ends); empty for a clean run that printed nothing.
  std::string lastLine;
  bool ok() const { return kind != Failed; }
};

// A tool that stops making progress is stopped: neither new output (a chunk
// that differs from the one before: a tool that spins may repeat its last
// progress line) nor growth of the file it writes for `limit`.
struct StallWatch {
  std::chrono::milliseconds limit{0};  // 0: never stopped for that
  std::string file;                    // the file the tool writes, as the tool's folder sees it
  std::string tool;                    // named in the reason, e.g. "MEncoder"
};

// Runs commandLine with workDir as the tool's current directory (ours
// stays where it is). The tool is registered in handle while it runs and
// unregistered before it is reaped; CStopRegistry::Cancel or Stop on it ends
// it, and such a run reports Cancelled. onChunk sees every chunk as
// read. A tool that cannot start, exits non-zero or dies of any other signal
// reports Failed. Through a stopped handle (CStopRegistry::Stop) nothing starts and
// the run reports Cancelled. A run that stalls (see StallWatch) is killed
// and reports Failed with "<tool> made no progress for N s ..." as its why.
RunOutcome RelayRun(const std::string& commandLine, const std::string& workDir, ProcessHandle& handle,
                    const std::function<void(std::string_view chunk)>& onChunk, const StallWatch& watch = {});

// Runs commandLine hidden with workDir as the current directory, output
// read but not shown (only its last line is kept), and waits. Reports like
// RelayRun (never Cancelled).
RunOutcome RunAndWait(const std::string& commandLine, const std::string& workDir);
// The same with the pid published in handle for a cancel or stop, as in
// RelayRun.
RunOutcome RunAndWait(const std::string& commandLine, const std::string& workDir, ProcessHandle& handle);

// Every end banner: a headline between two rules of twenty "=".
inline std::string EndBanner(std::string_view headline) {
  constexpr std::string_view kRule = "====================";
  return std::string(kRule).append("\n").append(headline).append("\n").append(kRule);
}
// The failure form: the banner, then one more line saying why.
inline std::string FailureBanner(std::string_view headline, std::string_view why) {
  return EndBanner(headline).append("\n").append(why);
}
inline const std::string kDoneBanner = EndBanner("Done !");
// The log's line for a file whose run was stopped (a window's Close).
inline std::string StoppedFileText(const std::string& finalPath) {
  return Format(Tr("Messages", "Stopped: %1 was not written"), finalPath);
}
std::string FailureBanner(const RunOutcome& outcome);
// kDoneBanner after a run that did not fail, else its failure banner.
std::string EndBannerFor(const RunOutcome& outcome);

// Shows text in log, when there is one.
void ShowInLog(ILogWindow* log, const std::string& text);

// How a run ended, as its events tell it.
RunEnd RunEndOf(const RunOutcome& outcome);
// Tell log, when there is one, that a run began or ended (a failure's last
// line as why, and note, when there is one, as a further line of it).
void TellRunBegan(ILogWindow* log, RunKind kind, const std::string& file);
void TellRunEnded(ILogWindow* log, RunKind kind, const RunOutcome& outcome, const std::string& note = {});

}  // namespace tl
