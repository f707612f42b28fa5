/*
 * Feeds tool output to a progress tracker and resets it for each later run of a job.
 */
#include "platform/LogProgress.h"

#include <utility>

namespace tl {

void CLogProgress::Begin(KnownLength knownLength) {
  m_knownLength = std::move(knownLength);
  m_nRun = 0;
  m_bFirstRunTold = false;
  StartRun();
}

void CLogProgress::StartRun() {
  ++m_nRun;
  m_tool.Reset();
  m_tool.SetKnownLength(m_knownLength ? m_knownLength(m_nRun) : 0);
}

void CLogProgress::OnRunBegan(RunKind /*kind*/) {
  // Begin has already started run 1, so its event only sets the flag; later events start run 2
  // onwards.
  if (m_bFirstRunTold) StartRun();
  m_bFirstRunTold = true;
}

void CLogProgress::OnRunEnded(RunKind kind, RunEnd end) {
  if (end == RunEnd::Done && ShowsProgress(kind)) m_tool.MarkDone();
}

void CLogProgress::OnToolOutput(std::string_view chunk) { m_tool.Feed(chunk); }

}  // namespace tl
