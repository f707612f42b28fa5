/*
 * Turns the events of runs, imports and tool output into an updating terminal line, plain result
 * lines, or an echo of the workers' texts. BeginFile resets the state of one file, RunBegan
 * restarts the percentage for a run, ToolOutput feeds the parser, and EndFile makes the result
 * line and the count from what was gathered. The methods that touch this state take m_mutex
 * themselves, while the private drawing helpers expect it held; the mutex is not recursive, so a
 * helper must not call a locking method.
 */
#include "cli/CliProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "cli/CliInterrupt.h"
#include "platform/SteadyClock.h"

namespace tl {

namespace {

constexpr long long kRedrawMs = 100;
constexpr std::size_t kDefaultColumns = 80;

// Asked again at each drawing, so a resized window is followed. A stream that is no terminal, or a
// terminal that reports zero columns, gives 80.
std::size_t Columns(std::FILE* out) {
  winsize size{};
  if (ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kDefaultColumns;
}

}  // namespace

namespace {

// The lines under a failure banner, on one line.
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // Leading line ends add nothing, and a "\r\n" pair adds one separator because the line then
  // already ends in a space: "a\r\nb\n" gives "a; b".
  std::string line;
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      if (!line.empty() && line.back() != ' ') line += "; ";
    } else {
      line += c;
    }
  }
  return line;
}

// What the line says while a run without output of its own goes on.
std::string NoteFor(RunKind kind) { return kind == RunKind::PrePass ? "Processing MOV" : std::string(); }

}  // namespace

CliOutput ChooseCliOutput(bool verbose, int fd) {
  if (verbose) return CliOutput::Verbose;
  return isatty(fd) ? CliOutput::Terminal : CliOutput::Lines;
}

CCliProgress::CCliProgress(std::FILE* out, CliOutput mode, std::vector<std::string> echoedOwnTexts, long long settleMs)
    : m_out(out), m_mode(mode), m_settleMs(settleMs), m_echo(out, std::move(echoedOwnTexts)) {}

void CCliProgress::AddStep(RunKind kind, std::string step) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_steps.push_back({kind, std::move(step)});
}

void CCliProgress::BeginFile(std::string label, std::string output, double knownLength, std::string step) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_inFile = true;
  m_label = std::move(label);
  m_output = std::move(output);
  m_step = std::move(step);
  m_why.clear();
  m_note.clear();
  m_failed = false;
  // Each file walks m_steps from the start. The counts and m_labelOf are left alone, since they
  // span the batch.
  m_nextStep = 0;
  m_knownLength = knownLength;
  m_progress.Reset();
  m_progress.SetKnownLength(knownLength);
  m_firstSpeedMs = -1;
  m_shown.clear();
}

void CCliProgress::EndFile(bool stopped) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_inFile) return;
  // Cleared before WriteLine, whose closing Draw would otherwise put the finished file's progress
  // back under its result.
  m_inFile = false;
  std::string line = m_label;
  // A stop outranks a failure, since ending the tools can make their runs fail; a stopped file
  // counts as neither converted nor failed.
  if (stopped) {
    line += " stopped";
  } else if (m_failed) {
    ++m_failedFiles;
    line += " failed" + (m_why.empty() ? std::string() : ": " + m_why);
  } else {
    ++m_converted;
    line += " -> " + m_output;
  }
  WriteLine(line);
}

void CCliProgress::FailFile(const std::string& why) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The first reason stays, whether it came from here or from RunEnded.
  if (!m_inFile || m_failed) return;
  m_failed = true;
  m_why = why;
}

void CCliProgress::Interject(const std::function<void()>& write) {
  std::lock_guard<std::mutex> lock(m_mutex);
  ClearLine();
  // The erasing must be flushed before write runs, or it could reach the terminal after the
  // message. write runs with m_mutex held and must not call back into this object.
  std::fflush(m_out);
  StopIfReaderGone(m_out);
  write();
  StopIfReaderGone(stderr);
  Draw(true);
}

void CCliProgress::PrintSummary() {
  // Copied under a lock of their own scope, because the overload called below locks the same
  // mutex.
  int converted = 0, failed = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    converted = m_converted;
    failed = m_failedFiles;
  }
  PrintSummary(converted, failed);
}

void CCliProgress::PrintSummary(int converted, int failed) {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::string line = std::to_string(converted) + " converted, " + std::to_string(failed) + " failed";
  if (m_alreadyDone > 0) line += ", " + std::to_string(m_alreadyDone) + " already done";
  if (m_failedImports > 0) line += ", " + std::to_string(m_failedImports) + " library imports failed";
  WriteLine(line);
}

void CCliProgress::ShowStatus(const std::string& text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_status = text;
  // Draw leaves the screen alone for an empty text, so the old line has to be removed here.
  if (m_status.empty())
    ClearLine();
  else
    Draw(true);
  std::fflush(m_out);
  StopIfReaderGone(m_out);
}

void CCliProgress::PrintLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(m_mutex);
  WriteLine(line);
}

void CCliProgress::SkipFile(const std::string& label, const std::string& output) {
  std::lock_guard<std::mutex> lock(m_mutex);
  ++m_alreadyDone;
  WriteLine(label + " -> " + output + " (already done)");
}

void CCliProgress::CountFile(bool failed) {
  std::lock_guard<std::mutex> lock(m_mutex);
  ++(failed ? m_failedFiles : m_converted);
}

int CCliProgress::Converted() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_converted;
}

int CCliProgress::Failed() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_failedFiles;
}

void CCliProgress::SetText(const std::string& text) {
  // No m_mutex is needed: the log has its own lock, and these texts do not change the progress.
  if (m_mode == CliOutput::Verbose) m_echo.SetText(text);
}

void CCliProgress::RunBegan(RunKind kind, const std::string& file) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // An import may end after the next file has begun; this entry lets its failure still name the
  // file that made it.
  if (!file.empty()) m_labelOf[file] = m_label;
  // Steps are used in order, and a run of another kind leaves the waiting step for later.
  if (m_nextStep < m_steps.size() && m_steps[m_nextStep].kind == kind) {
    m_step = m_steps[m_nextStep].name;
    ++m_nextStep;
    m_knownLength = 0;
  }
  // Each run (a second pass, the muxing of a side sound track) covers the
  // same stretch of the input.
  m_progress.Reset();
  m_progress.SetKnownLength(m_knownLength);
  m_firstSpeedMs = -1;
  m_note = NoteFor(kind);
  if (!m_note.empty()) Draw(true);
}

void CCliProgress::RunEnded(RunKind kind, RunEnd end, const std::string& why) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A later run that ends well does not undo this failure.
  if (end == RunEnd::Failed && !m_failed) {
    m_failed = true;
    m_why = OneLine(why);
  }
  // A run that ended cleanly is complete, whatever its last status said.
  if (end == RunEnd::Done && ShowsProgress(kind)) {
    m_note.clear();
    m_progress.MarkDone();
    Draw(true);
  }
}

void CCliProgress::ImportBegan(const std::string& /*file*/) {}

void CCliProgress::ImportEnded(const std::string& file, bool ok, const std::string& why) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto made = m_labelOf.find(file);
  // Without a run of this program's that made it (the DVD's library copy
  // has a name of its own), it belongs to the current file.
  const std::string label = made != m_labelOf.end() ? made->second : m_label;
  // Erased after a good import too, so the map does not grow; label is a copy because this
  // destroys the entry.
  if (made != m_labelOf.end()) m_labelOf.erase(made);
  if (ok) return;
  // The conversion itself succeeded or failed separately, so m_failed stays as it is.
  ++m_failedImports;
  const std::string who = label.empty() ? std::string() : label + " ";
  const std::string line = OneLine(why);
  WriteLine(who + "library import failed" + (line.empty() ? std::string() : ": " + line));
}

void CCliProgress::ToolOutput(std::string_view text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_note.clear();
  m_progress.Feed(text);
  if (m_firstSpeedMs < 0 && m_progress.Snapshot().speed) m_firstSpeedMs = SteadyNowMs();
  Draw(false);
}

std::string CCliProgress::StatusText() const {
  if (!m_inFile) return m_status;
  std::string text = m_label;
  if (!m_note.empty()) return text + "  " + m_note;
  if (!m_step.empty()) text += "  " + m_step;
  const ProgressSnapshot s = m_progress.Snapshot();
  char part[64];
  // Rounded down, so 0.999 shows 99% and 100% waits for the real end. Label "[2/5] a", step "rip",
  // 0.429 and speed 1.5 give "[2/5] a  rip   42%  1.50x".
  if (s.fraction) {
    std::snprintf(part, sizeof part, "  %3d%%", static_cast<int>(std::floor(*s.fraction * 100)));
    text += part;
  }
  if (s.speed) {
    std::snprintf(part, sizeof part, "  %.2fx", *s.speed);
    text += part;
  }
  // With the default 3000 ms, a speed first seen at 10000 shows the time left from 13000 on.
  const bool settled = m_firstSpeedMs >= 0 && SteadyNowMs() - m_firstSpeedMs >= m_settleMs;
  if (s.secondsLeft && settled) text += "  " + ClockText(*s.secondsLeft) + " left";
  return text;
}

// Caller holds m_mutex.
void CCliProgress::Draw(bool force) {
  if (m_mode != CliOutput::Terminal) return;
  std::string text = StatusText();
  if (text.empty()) return;
  // At least 1, so width - 1 cannot wrap around; 80 columns keep at most 79 bytes.
  const std::size_t width = Columns(m_out);
  // A line that wraps could no longer be rewritten in place.
  if (text.size() >= width) text.resize(width - 1);
  if (text == m_shown) return;
  // Each new percentage is shown; speed and time left, which change with
  // every status line, at most every kRedrawMs.
  const std::optional<double> fraction = m_progress.Snapshot().fraction;
  const int percent = fraction ? static_cast<int>(std::floor(*fraction * 100)) : -1;
  const long long now = SteadyNowMs();
  if (!force && m_lineShown && percent == m_shownPercent && now - m_shownAtMs < kRedrawMs) return;
  m_shownPercent = percent;
  // The erase after the text removes the tail of a longer earlier line.
  std::fprintf(m_out, "\r%s\033[K", text.c_str());
  std::fflush(m_out);
  StopIfReaderGone(m_out);
  m_shown = text;
  m_shownAtMs = now;
  m_lineShown = true;
}

// Caller holds m_mutex.
void CCliProgress::ClearLine() {
  if (!m_lineShown) return;
  std::fputs("\r\033[K", m_out);
  m_lineShown = false;
  // Otherwise Draw would take the same text for still shown and skip it.
  m_shown.clear();
}

// Caller holds m_mutex.
void CCliProgress::WriteLine(const std::string& line) {
  // The echo tracks whether the tools' text left a line unfinished, so the result goes through it.
  if (m_mode == CliOutput::Verbose) return m_echo.WriteOwnLine(line);
  ClearLine();
  std::fprintf(m_out, "%s\n", line.c_str());
  std::fflush(m_out);
  StopIfReaderGone(m_out);
  Draw(true);
}

}  // namespace tl
