#pragma once
// What one disc probe or rip job owns while it runs: the log it tells and
// the handle its tools run under. Nothing here is shared with another run,
// so probes or jobs run side by side (two windows' worth, or a window and a
// command line) never reach each other's log or tools.
#include "platform/Controls.h"
#include "platform/DeliveryCheck.h"
#include "platform/MediaChecker.h"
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
  // Looks at each file before it takes its name.
  tl::CMediaChecker checker;
  // What the rip should hold, as MEncoder's adapter read it from the disc;
  // without word from it, some video.
  tl::DeliveryExpectation expect{-1, true, false};
};
