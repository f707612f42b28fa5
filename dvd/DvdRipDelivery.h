#pragma once
// A rip's files are written under temporaries and take their names only
// once their tool has ended cleanly. The name is taken without replacing
// anything: a file that appeared under it meanwhile (one made outside the
// program; other rips hold their stamps) stays, and the rip takes the next
// free stamp instead.
#include <string>

#include "dvd/DvdRipRequest.h"
#include "platform/DeliveryCheck.h"
#include "platform/MediaChecker.h"
#include "platform/ToolRelay.h"

// Before a clean end's file takes finalPath, it must hold what was asked;
// when it does not, outcome becomes a failure that says why (the file
// stays for the caller: a rip that failed is still converted). Job thread.
void JudgeDvdFile(tl::RunOutcome& outcome, const std::string& part, const std::string& finalPath,
                  const tl::DeliveryExpectation& expect, tl::CMediaChecker& checker);

// Which of the request's names a file takes.
enum class DvdFileName {
  Rip,     // outDir + stamp + ".avi"
  Output,  // what the job delivers (DvdRipOutput)
};

std::string DvdFileNameOf(const DvdRipRequest& request, DvdFileName which);

// The run that wrote part has ended with outcome. A clean end moves part
// onto the request's name (the request moves to the next free stamp while
// that name is taken); a move that fails turns the outcome into a failure.
// Any other end leaves part to the output ledger, which removes it (or
// keeps it listed for a stop to report). Job thread.
void DeliverDvdFile(tl::RunOutcome& outcome, const std::string& part, DvdRipRequest& request, DvdFileName which);
