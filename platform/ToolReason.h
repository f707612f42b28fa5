#pragma once
// Why a tool run failed, read from its output as it streams in. The last
// line a tool prints is seldom the reason: MEncoder signs off every failure
// with "Exiting...", FFmpeg with "Conversion failed!" or its statistics, and
// a killed tool's last text is a progress line. The reason is the line that
// says what went wrong.
#include <string>
#include <string_view>

namespace tl {

// "killed by signal 9 (SIGKILL)"; a signal without a name gets its number only.
std::string KilledBySignalText(int signal);

class CToolReason {
 public:
  // program: the name of the program started (its command line's first
  // word, without folder); a line it prints itself ("codec.dll: ...") is
  // its verdict on the tool it ran.
  explicit CToolReason(std::string program = {});

  // Takes the next bytes of the output, cut anywhere: a line may end in a
  // later call, and "\r\n" may be split between two.
  void Feed(std::string_view bytes);

  // The last non-blank line of any kind, progress included.
  std::string LastLine();
  // The line that says why the run failed: the program's own last line when
  // the output ends with one, else the last line that reads as an error,
  // else the last line that is neither progress nor a sign-off. Empty when
  // there is none.
  std::string Reason();

 private:
  void EndLine(bool progress);
  void Finish();
  bool IsOwnLine(const std::string& line) const;

  std::string m_ownPrefix;
  std::string m_current;
  bool m_pendingCr = false;
  std::string m_last;       // any line
  std::string m_lastPlain;  // neither progress nor sign-off
  std::string m_lastError;  // reads as an error
};

// Whether a line is a tool's progress report (FFmpeg's "frame= ... time=",
// MEncoder's "Pos: ..."), ended by "\r" or not.
bool IsProgressLine(std::string_view line);
// Whether a line only closes a run ("Exiting...", "Conversion failed!").
bool IsSignOffLine(std::string_view line);
// Whether a line reads as an error message.
bool ReadsAsError(std::string_view line);

}  // namespace tl
