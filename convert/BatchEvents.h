#pragma once
// What a running batch tells whoever shows it (the converter window, the
// command line, tests). Files are named by their index in the batch; each
// file's events come in order on the thread of the job that converts it, and
// several files' events interleave when several jobs run.
#include <string>
#include <string_view>

#include "platform/RunEvents.h"

enum class FileEnd {
  Converted,       // delivered under its output name
  Failed,          // a run or the import failed (why says which and why)
  Stopped,         // a stop or Close cut it short; nothing was delivered
  AlreadyDone,     // converted by an earlier run (--resume)
  NotConvertible,  // an entry that names no file: the batch takes no further file
};

struct ConvertFileEnded {
  int index = 0;
  std::string input, output;
  FileEnd end = FileEnd::Converted;
  std::string why;     // a failure's reason
  int failedRuns = 0;  // failed tool runs and imports
};

struct ConvertBatchResult {
  int workerResult = 0;    // kWorkerListDone, kWorkerBadEntry or kWorkerNoFormat
  int failedRuns = 0;      // tool runs and imports that failed
  int convertedFiles = 0;  // files delivered
  int failedFiles = 0;     // files that failed, the unusable entry included
  int alreadyDone = 0;     // files an earlier run converted
  bool stopped = false;    // Stop ended it
};

class IConvertBatchEvents {
 public:
  virtual ~IConvertBatchEvents() = default;
  // On the worker's thread, which waits for it: a message for the user (a
  // missing output folder about to be made, no format chosen).
  virtual void BatchNotice(const std::string& /*text*/) {}
  // A job took the file.
  virtual void FileBegan(int /*index*/, const std::string& /*input*/, const std::string& /*output*/) {}
  // What the file's log shows: the latest text replaces the one before.
  virtual void FileText(int /*index*/, const std::string& /*text*/) {}
  // Each chunk of the file's running tool, as read.
  virtual void FileToolOutput(int /*index*/, std::string_view /*chunk*/) {}
  virtual void FileRunBegan(int /*index*/, tl::RunKind /*kind*/, const std::string& /*file*/) {}
  virtual void FileRunEnded(int /*index*/, tl::RunKind /*kind*/, tl::RunEnd /*end*/, const std::string& /*why*/) {}
  virtual void FileImportBegan(int /*index*/, const std::string& /*file*/) {}
  virtual void FileImportEnded(int /*index*/, const std::string& /*file*/, bool /*ok*/, const std::string& /*why*/) {}
  // Once, after the file's outcome is decided (its import included).
  virtual void FileEnded(const ConvertFileEnded& /*ended*/) {}
  // Once, after every file has ended; the last event of the batch.
  virtual void BatchEnded(const ConvertBatchResult& /*result*/) {}
};
