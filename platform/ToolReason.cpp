/*
 * Splits a tool's output into lines as bytes arrive and remembers the latest of three kinds:
 * non-blank, neither progress nor sign-off, and those of the second kind that read as errors. Feed
 * gathers text and EndLine sorts each closed line. LastLine and Reason close the unfinished line
 * before they answer, so feeding more afterwards would split it in two.
 */
#include "platform/ToolReason.h"

#include <string.h>

#include <algorithm>
#include <cctype>

namespace tl {
namespace {

// A line longer than this is cut: no reason needs more, and a tool that
// prints without line ends must not grow our memory.
constexpr size_t kMaxReasonLine = 1024;

std::string_view Trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1);
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

}  // namespace

std::string KilledBySignalText(int signal) {
  std::string text = "killed by signal " + std::to_string(signal);
  // The abbreviation comes without its "SIG" ("KILL" for 9), so that is added here.
  if (const char* name = sigabbrev_np(signal)) text.append(" (SIG").append(name).append(")");
  return text;
}

bool IsProgressLine(std::string_view line) {
  const std::string_view text = Trimmed(line);
  if (StartsWith(text, "Pos:")) return true;
  return (StartsWith(text, "frame=") || StartsWith(text, "size=")) && text.find("time=") != std::string_view::npos;
}

bool IsSignOffLine(std::string_view line) {
  const std::string_view text = Trimmed(line);
  return StartsWith(text, "Exiting...") || text == "Conversion failed!";
}

bool ReadsAsError(std::string_view line) {
  static constexpr std::string_view kWords[] = {
      "error",
      "fail",
      "invalid",
      "cannot",
      "can't",
      "could not",
      "couldn't",
      "unable",
      "no such",
      "not found",
      "unsupported",
      "not supported",
      "unknown",
      "denied",
      "mandatory",
      "no space",
      "does not",
      "not recognized",
      "too long",
      "not enough",
      "killed by signal",
      "received signal",
      "interrupted by signal",
      "missing",
  };
  // The words are lower case and match inside longer ones: "Failed to open" is found through
  // "fail".
  const std::string lowered = Lowered(line);
  return std::any_of(std::begin(kWords), std::end(kWords),
                     [&](std::string_view word) { return lowered.find(word) != std::string::npos; });
}

CToolReason::CToolReason(std::string program) {
  if (!program.empty()) m_ownPrefix = program + ": ";
}

void CToolReason::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    // A "\r" waits for the next byte, even one from a later call: "a\rb\r\n" gives "a" as progress
    // and "b" as an ordinary line.
    if (m_pendingCr) {
      m_pendingCr = false;
      // "\r\n" ends a line as "\n" does; a "\r" alone ends a progress line,
      // which the next one overwrites on a terminal.
      EndLine(c != '\n');
      if (c == '\n') continue;
    }
    if (c == '\r') {
      m_pendingCr = true;
    } else if (c == '\n') {
      EndLine(false);
    } else if (m_current.size() < kMaxReasonLine) {
      m_current += c;
    }
  }
}

void CToolReason::EndLine(bool progress) {
  std::string line;
  // The swap empties m_current before any return, so the next line starts fresh even after a blank
  // one.
  line.swap(m_current);
  if (Trimmed(line).empty()) return;
  m_last = line;
  if (progress || IsProgressLine(line) || IsSignOffLine(line)) return;
  m_lastPlain = line;
  if (ReadsAsError(line)) m_lastError = line;
}

// Text without a line end counts as an ordinary line, text before a final "\r" as progress. A
// second call finds nothing pending and changes nothing.
void CToolReason::Finish() {
  const bool progress = m_pendingCr;
  m_pendingCr = false;
  EndLine(progress);
}

bool CToolReason::IsOwnLine(const std::string& line) const {
  // An empty prefix would match every line, so without a program name no line counts as its own.
  return !m_ownPrefix.empty() && StartsWith(line, m_ownPrefix);
}

std::string CToolReason::LastLine() {
  Finish();
  return m_last;
}

std::string CToolReason::Reason() {
  Finish();
  // The program's own line beats an earlier error only while no other ordinary line follows it.
  if (IsOwnLine(m_lastPlain) || m_lastError.empty()) return m_lastPlain;
  return m_lastError;
}

}  // namespace tl
