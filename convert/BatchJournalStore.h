#pragma once
// Where the batch journal (BatchJournal.h) lives and how it is written and
// read. It is written whole each time: into a temporary file in the same
// folder, flushed to the disk, then renamed onto the journal, so a crash or
// a power cut leaves either the old journal or the new one, never a cut
// one. Only the instance that holds the single-instance lock may use it.
//
// Any thread; the caller keeps the writes of one journal in order.
#include <optional>
#include <string>

#include "convert/BatchJournal.h"

// $XDG_STATE_HOME/tesselink/batch-journal (an absolute XDG_STATE_HOME only,
// as the base directory rules ask), else ~/.local/state/tesselink/...; ""
// when neither is known.
std::string BatchJournalPath();

// The temporary the next write of the journal at path goes through.
std::string BatchJournalTemporary(const std::string& path);

// Writes the journal, making its folder (private to this user) when
// missing. False, *error saying why, when it could not: the journal that was
// there stays as it was.
bool WriteBatchJournal(const std::string& path, const BatchJournal& journal, std::string* error = nullptr);

// The journal at path; nothing when it is missing, cannot be read, is not a
// whole journal, or lies in a folder that others could write to.
std::optional<BatchJournal> ReadBatchJournal(const std::string& path);

void RemoveBatchJournal(const std::string& path);
