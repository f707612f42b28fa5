#pragma once
// How far a whole batch has come, for the command line's status line and
// the converter window's title, bar and taskbar entry. Files weigh by their
// length; a file whose length no tool has told yet is guessed from its size
// at the seconds per byte of the files measured (by its size alone while
// none is). The speeds of the files that run add up. Thread-safe: the jobs
// feed it, a front end reads it.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ToolProgress.h"

struct BatchEstimate {
  int done = 0;                       // files ended (converted, failed, stopped, done before)
  int running = 0;                    // files that run now
  int total = 0;                      // files in the batch so far
  int percent = -1;                   // of the whole batch; -1 until a tool has told
  double speed = 0;                   // times real time, summed over the running files
  std::optional<double> secondsLeft;  // only once the estimate has settled
  bool almostDone = false;            // the estimate has run out while files still run
};

class CBatchProgress {
 public:
  // How long a speed must have been seen before a time left is given: the
  // first seconds of a tool run measure its start-up, not its pace.
  static constexpr long long kSettleMs = 3000;
  explicit CBatchProgress(long long settleMs = kSettleMs) : m_settleMs(settleMs) {}

  // A file joins the batch; path: its input, measured for its size.
  void AddFile(const std::string& path);
  void FileBegan(int index);
  // A run of the file begins: its fraction starts over; knownLength: the
  // run's length when the caller knows it (a clip), else 0.
  void RunBegan(int index, double knownLength);
  void ToolOutput(int index, std::string_view chunk);
  // skipped: done by an earlier run, no part of this run's work.
  void FileEnded(int index, bool skipped = false);
  // nowMs: a steady clock's milliseconds.
  BatchEstimate Estimate(long long nowMs);

 private:
  enum class State { Waiting, Running, Ended, Skipped };
  struct File {
    State state = State::Waiting;
    double bytes = 0;
    double fraction = 0;  // never goes back within the file
    std::optional<double> speed, length;
    tl::CToolProgress tool;
  };
  std::mutex m_mutex;
  std::vector<File> m_files;
  const long long m_settleMs;
  long long m_firstSpeedMs = -1;
  // The percentage shown last and of how many files: a length told later
  // (a file's "Duration:") reweighs the files, which must not move the
  // bar back while the batch stays the same.
  int m_shownPercent = -1;
  int m_shownTotal = 0;
};
