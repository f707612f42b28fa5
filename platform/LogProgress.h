#pragma once
// The progress of a job read from what its log window is given: every chunk
// of the tools' output (ILogWindow::ToolOutput, the chunks the log does not
// show included) goes to a CToolProgress, and the program's own texts among
// the shown ones (the end banners, the notices between runs) tell where one
// tool run ends and the next begins. Pure logic; one owner feeds and reads it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ToolProgress.h"

namespace tl {

class CLogProgress {
 public:
  struct OwnTexts {
    // Beginnings of notices after which a new tool run starts (a pre-pass
    // notice, a seek notice).
    std::vector<std::string> runStarts;
    // Beginnings of notices of a step that has no progress of its own and
    // ends with a banner of its own (the library import); the notice and
    // that banner leave the progress as it is.
    std::vector<std::string> asides;
  };
  // The length of run number `run` (1, 2, ...) when the caller knows it, in
  // seconds; 0 = unknown. Asked when the run starts.
  using KnownLength = std::function<double(int run)>;

  explicit CLogProgress(OwnTexts texts);

  // A job starts: its first run begins with the next tool chunk.
  void Begin(KnownLength knownLength);
  // One chunk of a tool's output, as read.
  void OnToolOutput(std::string_view chunk);
  // One text as the log window shows it; only the program's own texts count
  // (the tools' chunks came through OnToolOutput already, and other work
  // that shares the log, the disc probe, is no part of the job).
  void OnText(std::string_view text);

  ProgressSnapshot Snapshot() const { return m_tool.Snapshot(); }
  // The runs begun since Begin (1 from Begin on).
  int Run() const { return m_nRun; }

 private:
  enum class Banner { None, Done, Failed, Other };
  static Banner ReadBanner(std::string_view text);
  static bool StartsWithAny(std::string_view text, const std::vector<std::string>& starts);
  static bool HoldsFfmpegStart(std::string_view text);
  void StartRun();

  OwnTexts m_texts;
  KnownLength m_knownLength;
  CToolProgress m_tool;
  int m_nRun = 0;
  bool m_bRunEnded = false;   // a banner closed the run; the next chunk starts one
  bool m_bRunFed = false;     // the current run has had tool output
  int m_nAsideBanners = 0;    // banners still owed by asides
};

}  // namespace tl
