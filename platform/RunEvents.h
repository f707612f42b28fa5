#pragma once
// What the tool runs and the library import tell whoever watches them: a
// run began (what it does, the file it makes), a run ended (how, and why it
// failed), an import began or ended. The log windows hear these beside the
// texts they show, so a progress display knows where runs begin and end
// without reading those texts back.
#include <string>

namespace tl {

// What a tool run does.
enum class RunKind {
  Conversion,      // the converter's FFmpeg run
  PrePass,         // MEncoder turning a MOV into an AVI, output not shown
  Decode,          // FAAD decoding an AAC into a WAV, output not shown
  Rip,             // MEncoder reading the disc
  PostConversion,  // FFmpeg converting the rip
};

// Whether the log shows a run's output, and so whether it has a progress.
inline bool ShowsProgress(RunKind kind) { return kind != RunKind::PrePass && kind != RunKind::Decode; }

enum class RunEnd {
  Done,
  Failed,
  Stopped,  // cancelled or stopped from outside
};

// Each event comes on the thread that does the work (a worker or job
// thread), in order with that thread's texts and tool output. Imports may
// run on one thread while another thread's run goes on.
class IRunEvents {
 public:
  virtual ~IRunEvents() = default;
  // Before the run's first output. file: the file the run writes (for a
  // conversion, its final name).
  virtual void RunBegan(RunKind /*kind*/, const std::string& /*file*/) {}
  // After its last output, before its end banner (when it has one) is shown.
  // why: the tool's last line, or why it failed; empty when it did not fail.
  // A run told done that is then found to have failed (it wrote no output)
  // is told ended again, failed.
  virtual void RunEnded(RunKind /*kind*/, RunEnd /*end*/, const std::string& /*why*/) {}
  // file: the file added to the library, unquoted.
  virtual void ImportBegan(const std::string& /*file*/) {}
  virtual void ImportEnded(const std::string& /*file*/, bool /*ok*/, const std::string& /*why*/) {}
};

}  // namespace tl
