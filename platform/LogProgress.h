#pragma once
// The progress of a job from what its log window hears: every chunk of the
// tools' output (ILogWindow::ToolOutput, the chunks the log does not show
// included) goes to a CToolProgress, and the runs' events say where one run
// ends and the next begins. Pure logic; one owner feeds and reads it.
#include <functional>
#include <string_view>

#include "platform/RunEvents.h"
#include "platform/ToolProgress.h"

namespace tl {

class CLogProgress {
 public:
  // The length of run number `run` (1, 2, ...) when the caller knows it, in
  // seconds; 0 = unknown. Asked when the run starts.
  using KnownLength = std::function<double(int run)>;

  // A job starts: run 1 begins, and the job's first run-began event is its.
  void Begin(KnownLength knownLength);
  void OnRunBegan(RunKind kind);
  // A run that ended done is complete, whatever its last status said; a
  // hidden run (a pre-pass) had no progress to complete.
  void OnRunEnded(RunKind kind, RunEnd end);
  // One chunk of a tool's output, as read.
  void OnToolOutput(std::string_view chunk);

  ProgressSnapshot Snapshot() const { return m_tool.Snapshot(); }
  // The runs begun since Begin (1 from Begin on).
  int Run() const { return m_nRun; }

 private:
  void StartRun();

  KnownLength m_knownLength;
  CToolProgress m_tool;
  int m_nRun = 0;
  bool m_bFirstRunTold = false;  // run 1 has had its run-began event
};

}  // namespace tl
