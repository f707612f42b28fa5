#include "platform/ToolRelay.h"

#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/ToolReason.h"
#include "platform/Translatable.h"

namespace tl {
namespace {

std::string DescribeEnd(const ExitStatus& status) {
  if (status.signaled) return "the tool was " + KilledBySignalText(status.signal);
  return Format(Tr("Messages", "the tool ended with exit code %1"), std::to_string(status.code));
}

// The program's own name, for the lines it prints itself ("codec.dll: ...").
std::string ProgramName(const std::string& commandLine) {
  const std::vector<std::string> words = SplitCommandLine(commandLine);
  return words.empty() ? std::string() : std::filesystem::path(words[0]).filename().string();
}

// The tool enters workDir itself as it starts; asked beforehand, a folder it
// cannot enter is reported as such rather than as a tool that did not start.
bool CanEnterFolder(const std::string& workDir, RunOutcome& outcome) {
  if (workDir.empty()) return true;
  struct stat st;
  int error = 0;
  if (stat(workDir.c_str(), &st) != 0)
    error = errno;
  else if (!S_ISDIR(st.st_mode))
    error = ENOTDIR;
  else if (access(workDir.c_str(), X_OK) != 0)
    error = errno;
  if (error == 0) return true;
  outcome.kind = RunOutcome::Failed;
  outcome.lastLine = Format(Tr("Messages", "cannot enter the application folder %1: %2"), workDir, strerror(error));
  return false;
}

// A failed run's line is the one that says why. A run that died of a signal
// says so, unless the program itself said which of its tools was killed
// (the adapter's last line names it; the signal is then the same).
void Judge(RunOutcome& outcome, bool cancelled, CToolReason& output) {
  const bool clean = outcome.status.exited && outcome.status.code == 0;
  outcome.kind = cancelled ? RunOutcome::Cancelled : clean ? RunOutcome::Clean : RunOutcome::Failed;
  if (outcome.kind != RunOutcome::Failed) {
    outcome.lastLine = output.LastLine();
    return;
  }
  std::string reason = output.Reason();
  const bool killed = outcome.status.signaled;
  if (reason.empty() || (killed && reason.find(KilledBySignalText(outcome.status.signal)) == std::string::npos))
    reason = DescribeEnd(outcome.status);
  outcome.lastLine = std::move(reason);
}

// Tells whether a run still moves: new output, or its file growing.
class StallClock {
 public:
  StallClock(const StallWatch& watch, const std::string& workDir) : m_watch(watch) {
    if (!watch.file.empty()) m_file = std::filesystem::path(workDir) / watch.file;
    m_size = FileSize();
    m_lastMove = Now();
  }
  bool Active() const { return m_watch.limit.count() > 0; }
  // How long to wait for output before looking again, in milliseconds.
  int PollMs() const { return Active() ? 250 : -1; }

  void Saw(std::string_view chunk) {
    if (chunk != m_lastChunk) {
      m_lastChunk.assign(chunk);
      m_lastMove = Now();
    }
  }
  // True once the limit has passed without a move.
  bool Stalled() {
    if (!Active()) return false;
    const long long size = FileSize();
    if (size != m_size) {
      m_size = size;
      m_lastMove = Now();
    }
    return Now() - m_lastMove >= m_watch.limit;
  }
  std::string Why() const {
    const std::string tool = m_watch.tool.empty() ? Tr("Messages", "the tool") : m_watch.tool;
    const std::string seconds = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(m_watch.limit).count());
    if (m_watch.file.empty())
      return Format(Tr("Messages", "%1 made no progress for %2 s (no new output), so it was stopped"), tool, seconds);
    return Format(Tr("Messages", "%1 made no progress for %2 s (no new output, %3 did not grow), so it was stopped"),
                  tool, seconds, m_watch.file);
  }

 private:
  static std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }
  long long FileSize() const {
    std::error_code ec;
    const auto size = m_file.empty() ? 0 : std::filesystem::file_size(m_file, ec);
    return ec ? -1 : static_cast<long long>(size);
  }

  StallWatch m_watch;
  std::filesystem::path m_file;
  long long m_size = -1;
  std::string m_lastChunk;
  std::chrono::steady_clock::time_point m_lastMove;
};

}  // namespace

namespace {

// Starts the child registered in handle. False when it did not
// start (outcome says why) or when a cancel or stop came before it was
// registered (the child is killed at once and *cancelled is set).
bool StartPublished(ChildProcess& child, const std::string& commandLine, const std::string& workDir,
                    ProcessHandle& handle, RunOutcome& outcome, bool* cancelled) {
  *cancelled = false;
  if (!CStopRegistry::BeginStart(handle)) {
    outcome.kind = RunOutcome::Cancelled;
    *cancelled = true;
    return false;
  }
  std::string error;
  if (!child.Start(commandLine, true, &error, workDir)) {
    CStopRegistry::AbandonStart(handle);
    outcome.kind = RunOutcome::Failed;
    outcome.lastLine = error;
    return false;
  }
  if (!CStopRegistry::Register(handle, child.Pid())) *cancelled = true;
  return true;
}

}  // namespace

RunOutcome RelayRun(const std::string& commandLine, const std::string& workDir, ProcessHandle& handle,
                    const std::function<void(std::string_view chunk)>& onChunk, const StallWatch& watch) {
  RunOutcome outcome;
  if (!CanEnterFolder(workDir, outcome)) return outcome;
  ChildProcess child;
  bool cancelledEarly = false;
  if (!StartPublished(child, commandLine, workDir, handle, outcome, &cancelledEarly)) return outcome;

  CToolReason tail(ProgramName(commandLine));
  StallClock clock(watch, workDir);
  bool stalled = false;
  char buffer[kChunkBytes];
  for (;;) {
    if (!stalled && clock.Stalled()) {
      // The child is not reaped yet, so its pid (and group) is still ours.
      stalled = true;
      KillProcessGroup(child.Pid());
    }
    if (!child.WaitForOutput(clock.PollMs())) continue;
    const long n = child.Read(buffer, kChunkBytes);
    if (n <= 0) break;
    const std::string_view chunk(buffer, static_cast<size_t>(n));
    tail.Feed(chunk);
    clock.Saw(chunk);
    if (onChunk) onChunk(chunk);
  }
  outcome.status = child.WaitForEnd();
  const bool cancelled = cancelledEarly || !CStopRegistry::Unregister(handle, child.Pid());
  child.Reap();
  Judge(outcome, cancelled, tail);
  if (stalled && !cancelled) {
    outcome.kind = RunOutcome::Failed;
    outcome.lastLine = clock.Why();
  }
  return outcome;
}

RunOutcome RunAndWait(const std::string& commandLine, const std::string& workDir, ProcessHandle& handle) {
  RunOutcome outcome;
  if (!CanEnterFolder(workDir, outcome)) return outcome;
  ChildProcess child;
  bool cancelledEarly = false;
  if (!StartPublished(child, commandLine, workDir, handle, outcome, &cancelledEarly)) return outcome;
  // Nothing is shown, but a failure's reason says why (a full disk).
  CToolReason tail(ProgramName(commandLine));
  char buffer[kChunkBytes];
  while (true) {
    const long n = child.Read(buffer, kChunkBytes);
    if (n <= 0) break;
    tail.Feed(std::string_view(buffer, static_cast<size_t>(n)));
  }
  outcome.status = child.WaitForEnd();
  const bool cancelled = cancelledEarly || !CStopRegistry::Unregister(handle, child.Pid());
  child.Reap();
  Judge(outcome, cancelled, tail);
  return outcome;
}

RunOutcome RunAndWait(const std::string& commandLine, const std::string& workDir) {
  ProcessHandle unpublished;
  return RunAndWait(commandLine, workDir, unpublished);
}

std::string FailureBanner(const RunOutcome& outcome) { return FailureBanner("Failed !", outcome.lastLine); }

std::string EndBannerFor(const RunOutcome& outcome) { return outcome.ok() ? kDoneBanner : FailureBanner(outcome); }

void ShowInLog(ILogWindow* log, const std::string& text) {
  if (log) log->SetText(text);
}

RunEnd RunEndOf(const RunOutcome& outcome) {
  switch (outcome.kind) {
    case RunOutcome::Clean:
      return RunEnd::Done;
    case RunOutcome::Cancelled:
      return RunEnd::Stopped;
    case RunOutcome::Failed:
      break;
  }
  return RunEnd::Failed;
}

void TellRunBegan(ILogWindow* log, RunKind kind, const std::string& file) {
  if (log) log->RunBegan(kind, file);
}

void TellRunEnded(ILogWindow* log, RunKind kind, const RunOutcome& outcome, const std::string& note) {
  if (!log) return;
  const RunEnd end = RunEndOf(outcome);
  std::string why;
  if (end == RunEnd::Failed) why = note.empty() ? outcome.lastLine : outcome.lastLine + "\n" + note;
  log->RunEnded(kind, end, why);
}

}  // namespace tl
