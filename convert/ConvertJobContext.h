#pragma once
// What one conversion job owns while it converts a file: the folder its
// tools run in (where the working files with fixed names live: the decoded
// WAV, the FLV pipeline's side audio and video), the handles its tools are
// registered in for a stop, and the log that tells the batch what happens.
// Nothing here is shared with another job, so jobs run side by side.
#include <string>

#include "platform/Controls.h"
#include "platform/MediaChecker.h"
#include "platform/StopRegistry.h"

struct ConvertJobContext {
  // Not null: the file's log; its calls come on the job's thread.
  tl::ILogWindow* log = nullptr;
  // The job's working folder, full path, made for this job alone.
  std::string workDir;
  // Add the finished output to the music library.
  bool toLibrary = false;
  // Looks at the output before it gets its final name; the batch's, shared
  // by its jobs. Null: nothing is looked at (a file without a batch).
  tl::CMediaChecker* checker = nullptr;
  // Decode the output whole before delivering it.
  bool verifyDecode = false;
  // The FFmpeg run, and the MOV pre-pass or FAAD decode.
  tl::ProcessHandle tool;
  tl::ProcessHandle helper;

  ConvertJobContext() = default;
  ConvertJobContext(const ConvertJobContext&) = delete;
  ConvertJobContext& operator=(const ConvertJobContext&) = delete;
};
