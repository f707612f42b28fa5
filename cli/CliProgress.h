#pragma once
// What tesselink-cli shows of a batch: on a terminal, one line per file that
// updates in place (position in the batch, name, step, percentage, speed,
// time left) and then stays as the file's result; elsewhere (a pipe, a
// file) only the result lines; with --verbose the tools' whole text as well.
// A summary line ends the batch. It is the log window the workers write to:
// every chunk of the tools' output (ToolOutput) feeds the progress parser,
// and the runs' and imports' events say where runs begin and end, whether
// they failed and why, and which library imports failed. The texts shown
// are only echoed (--verbose).
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "cli/CliLog.h"
#include "platform/Controls.h"
#include "platform/ProgressTitlePrefix.h"
#include "platform/ToolProgress.h"

namespace tl {

enum class CliOutput {
  Terminal,  // the updating line, then one result line per file
  Lines,     // one result line per file, no carriage returns
  Verbose,   // the tools' text as it comes, and the result lines
};

// Verbose when asked, else Terminal when fd is a terminal, else Lines.
CliOutput ChooseCliOutput(bool verbose, int fd);

class CCliProgress : public ILogWindow {
 public:
  // echoedOwnTexts: beginnings of the program's own texts besides the
  // banners, which --verbose puts on lines of their own (see CCliLog).
  // settleMs: how long a run's speed must have been seen before its time
  // left is shown, as the window's batch waits (CBatchProgress::kSettleMs):
  // the first status lines measure the tool's start-up, not its pace.
  CCliProgress(std::FILE* out, CliOutput mode, std::vector<std::string> echoedOwnTexts = {},
               long long settleMs = kTimeLeftSettleMs);
  static constexpr long long kTimeLeftSettleMs = 3000;

  // A run of kind begins the file's next step (the DVD's post-conversion
  // after its rip): the percentage starts over and the known length no
  // longer applies.
  void AddStep(RunKind kind, std::string step);

  // Any thread. label: "[2/5] name"; output: the file the conversion
  // writes; knownLength: the first run's length in seconds, 0 = unknown;
  // step: what the first run does ("rip"), or empty.
  void BeginFile(std::string label, std::string output, double knownLength, std::string step = {});
  // Any thread, once every run of the file has ended: prints the file's
  // result line. stopped: a signal cut the file short.
  void EndFile(bool stopped = false);
  // Any thread: the current file failed for a reason no run gave.
  void FailFile(const std::string& why);
  // Any thread: write runs while the updating line is out of the way (a
  // message on standard error, which shares the terminal).
  void Interject(const std::function<void()>& write);
  // Any thread.
  void SetText(const std::string& text) override;
  void ToolOutput(std::string_view chunk) override;
  void RunBegan(RunKind kind, const std::string& file) override;
  void RunEnded(RunKind kind, RunEnd end, const std::string& why) override;
  // A failed import gets a line of its own, named after the file whose run
  // made what it imported.
  void ImportBegan(const std::string& file) override;
  void ImportEnded(const std::string& file, bool ok, const std::string& why) override;
  // "N converted, M failed" (and failed library imports, when any), from
  // the files ended here, or from the counts given.
  void PrintSummary();
  void PrintSummary(int converted, int failed);
  // Any thread, Terminal only: the updating line between files, for a
  // caller that tells the progress itself; empty removes it.
  void ShowStatus(const std::string& text);
  // Any thread: a line of its own, above the updating line.
  void PrintLine(const std::string& line);

  // Any thread, --resume: a file converted by an earlier run, with its line
  // "label -> output (already done)"; counted in the summary.
  void SkipFile(const std::string& label, const std::string& output);

  // Any thread: a file whose result line was written elsewhere counts in
  // the summary.
  void CountFile(bool failed);
  int Converted() const;
  int Failed() const;

 private:
  struct Step {
    RunKind kind;
    std::string name;
  };
  void Draw(bool force);
  void ClearLine();
  void WriteLine(const std::string& line);
  std::string StatusText() const;

  std::FILE* m_out;
  const CliOutput m_mode;
  const long long m_settleMs;
  CCliLog m_echo;  // Verbose: the texts as they come
  std::vector<Step> m_steps;

  mutable std::mutex m_mutex;  // guards everything below
  bool m_inFile = false;
  std::string m_label, m_output, m_step, m_why;
  std::string m_note;  // what a run without output does, until the next tool output
  std::size_t m_nextStep = 0;
  double m_knownLength = 0;
  bool m_failed = false;
  CToolProgress m_progress;
  long long m_firstSpeedMs = -1;                 // when the run's tool first told a speed
  std::map<std::string, std::string> m_labelOf;  // file a run made -> its file's label
  std::string m_status;                          // ShowStatus's line
  bool m_lineShown = false;
  std::string m_shown;
  long long m_shownAtMs = 0;
  int m_shownPercent = -1;
  int m_converted = 0, m_failedFiles = 0, m_failedImports = 0, m_alreadyDone = 0;
};

}  // namespace tl
