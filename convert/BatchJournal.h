#pragma once
// The converter window's batch as it stands, written down so that a batch
// cut short by a crash, a kill or a power cut can go on where it was at the
// next start: its settings, its files in order with the output name each was
// given, and which files have ended. A batch that ended (all done, or
// stopped by the user) keeps no journal.
//
// The text, UTF-8 bytes, one item a line, each line ending in "\n":
//
//   tesselink batch journal 1        the header; 1 is the format's version
//   mode=0                           the window's mode (0 video, 23 audio)
//   format=0                         profile index
//   part=0                           1: only a clip of each file
//   clipStart=0                      the clip, as typed
//   clipDuration=30
//   outDir=/home/me/Videos/          with its trailing separator
//   toLibrary=0
//   jobs=1                           files at once
//   verifyDecode=0                   1: each output decoded whole before delivery
//   ended=0                          1: the batch ended, nothing to offer
//   file=1<TAB>input<TAB>output      one line a file, in the batch's order;
//   file=0<TAB>input<TAB>output        1: the file has ended
//   files=2                          the count of file lines, always last
//
// The keys stand in this order, each once. A value holds any byte: "\" is
// written "\\", tab "\t", line feed "\n", carriage return "\r", and every
// other byte below 0x20 and 0x7f as "\xHH"; all other bytes (UTF-8 included)
// stand as they are. The last line makes a cut text show itself: a text
// without it, or with anything out of place, is no journal.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/ConvertBatch.h"

struct JournalFile {
  std::string input;
  std::string output;  // the name the batch gave it
  bool ended = false;  // its end was recorded (converted, failed, stopped, ...)
  bool operator==(const JournalFile&) const = default;
};

struct BatchJournal {
  int mode = 0;
  int format = -1;
  bool part = false;
  std::string clipStart = "0";
  std::string clipDuration = "30";
  std::string outDir;
  bool toLibrary = false;
  int jobs = 1;
  bool verifyDecode = false;
  bool ended = false;
  std::vector<JournalFile> files;
  bool operator==(const BatchJournal&) const = default;
};

// Beyond any number of files at once the window offers.
inline constexpr int kMostJournalJobs = 4096;

// The journal of a batch about to start; mode: the converter window's.
BatchJournal JournalOfBatch(const ConvertBatch& batch, int mode);

std::string JournalText(const BatchJournal& journal);
// Nothing for a text that is not a whole journal of this version.
std::optional<BatchJournal> ParseJournal(std::string_view text);

// Whether the file's end was recorded: the files the offer counts as done.
bool JournalOutputIsDone(const JournalFile& file);

// The files a resumed batch would convert.
int MissingFileCount(const BatchJournal& journal);

// The batch that goes on: the journal's files under their names and its
// settings; those done are reported as done by an earlier run. A file whose
// end was not recorded but whose output exists (the crash came between the
// two) is done when that output holds what the batch asks, as --resume
// judges it; else it is converted again.
ConvertBatch ResumedBatch(const BatchJournal& journal);
