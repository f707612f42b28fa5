#pragma once
// What one disc probe or rip job owns while it runs: the log it tells and
// the handle its tools run under. Nothing here is shared with another run,
// so probes or jobs run side by side (two windows' worth, or a window and a
// command line) never reach each other's log or tools.
#include "platform/Controls.h"
#include "platform/StopRegistry.h"

struct DvdRunContext {
  // Whoever starts the run keeps log alive until the run has ended; null
  // when nothing is to be told. Its calls come on the run's thread.
  explicit DvdRunContext(tl::ILogWindow* runLog) : log(runLog) {}
  DvdRunContext(const DvdRunContext&) = delete;
  DvdRunContext& operator=(const DvdRunContext&) = delete;

  tl::ILogWindow* const log;
  // The probe, rip or post-conversion tool that runs now; a Stop on it ends
  // that tool and refuses the run's later ones.
  tl::ProcessHandle tool;
};
