#pragma once
// Every file the program delivers is written under a temporary name in its
// final folder and renamed onto the final name only once its tool ended
// cleanly, so a stop, a failure, a killed tool or a crash never leaves a cut
// file under a final name, and a file of that name from before is replaced
// only by a complete new one. The ledger holds this run's temporaries that
// are still being written. Any thread may call these.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ToolRelay.h"

namespace tl {

// The longest file name, in bytes, that a file system here holds (NAME_MAX).
inline constexpr std::size_t kLongestFileName = 255;

// The temporary name for finalPath: ".<stem>.tesselink-part-<pid>-<n><ext>"
// in the same folder, so the rename stays on one file system and a tool
// that picks its format by the extension still sees it. Unique within the
// run. Where that name would be longer than kLongestFileName, the stem is
// cut (never inside a UTF-8 character) and ends in "~" and a hash of the
// whole stem: the temporary fits wherever its final name fits.
std::string PartFilePath(const std::string& finalPath);

// Why finalPath's own name cannot name a file (it is longer than
// kLongestFileName), as a sentence; empty when it can.
std::string WhyNameDoesNotFit(const std::string& finalPath);

// True when name (a file name without folder) is a temporary that some run
// made for finalPath; *pid (may be null) is the run's process id.
bool IsPartFileOf(const std::string& name, const std::string& finalPath, long* pid);

// True when name (a file name without folder) is a temporary that some run
// made, for whatever final name; *pid (may be null) is the run's process id.
bool IsPartFile(const std::string& name, long* pid);

// Removes the temporaries for finalPath left by runs that no longer live (a
// run killed before it could clean up). Those of live runs stay.
void RemoveStalePartFiles(const std::string& finalPath);

// Removes every temporary in folder that a run which no longer lives left
// (a rip's, whose stamped name no later run takes, included): only regular
// files of this user's named as PartFilePath names them. A pid that another
// process has taken since keeps its temporary: a reused pid can keep a
// dead run's file, never remove a live run's.
void RemoveStalePartFilesIn(const std::string& folder);

// Removes the temporaries in finalPath's folder left by runs that no longer
// live (a run killed before it could clean up), then notes part as being
// written. Call just before the tool that writes part starts.
void NoteOutputStarted(const std::string& part, const std::string& finalPath);

// The run writing part has ended. A clean end with the file present renames
// part onto its final name and returns true. Any other end removes part and
// returns false, except after MarkOutputsStopping: then part stays listed
// for RemoveInterruptedOutputs, which says what the stop cut short.
// A rename that fails sets *why (may be null) to "cannot rename PART to
// FINAL: <the system's word>"; it stays empty when there was nothing to
// rename.
bool NoteOutputEnded(const std::string& part, const RunOutcome& outcome, std::string* why = nullptr);

// From now on, unclean ends count as cut short by a stop. Called as a stop
// begins.
void MarkOutputsStopping();

// The final names whose temporaries are still being written or were cut
// short by the stop.
std::vector<std::string> InterruptedOutputs();

// Removes the temporaries behind InterruptedOutputs() and forgets them; the
// final names are never touched. Call after the work has ended. Returns the
// final names whose writing was cut short.
std::vector<std::string> RemoveInterruptedOutputs();

}  // namespace tl
