#pragma once
// The files that tool runs are writing for the user right now (a conversion's
// output, a rip, a MOV pre-pass file). When a command-line run is stopped by
// a signal, it removes those whose writing the stop cut short; the files that
// were finished stay. Any thread may call these.
#include <string>
#include <vector>

#include "platform/ToolRelay.h"

namespace tl {

// path (unquoted) is about to be written by a tool run.
void NoteOutputStarted(const std::string& path);

// The run writing path has ended. A clean end finishes the file. A run that
// fails on its own leaves its file as the tool left it (the user sees the
// failure); after MarkOutputsStopping, any end but a clean one means the
// stop cut the file short.
void NoteOutputEnded(const std::string& path, const RunOutcome& outcome);

// From now on, unclean ends count as cut short. Called as a stop begins.
void MarkOutputsStopping();

// The files still being written or cut short by the stop.
std::vector<std::string> InterruptedOutputs();

// Removes InterruptedOutputs() from disk and forgets them. Call after the
// work has ended. Returns the paths removed.
std::vector<std::string> RemoveInterruptedOutputs();

}  // namespace tl
