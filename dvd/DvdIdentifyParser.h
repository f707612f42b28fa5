#pragma once
// Reads MEncoder's identify lines (ID_DVD_TITLES=, ID_DVD_TITLE_n_CHAPTERS=,
// ID_AID_n_LANG=, ID_SID_n_LANG=) into a DvdDiscInfo.
// The tool's output arrives in reads that may end anywhere, even inside a
// key or a value, so whole lines are assembled first and parsed one by one.
#include <cstddef>
#include <string>
#include <string_view>

#include "dvd/DvdDiscInfo.h"

// A line longer than this is not an identify line worth keeping (those are a
// few dozen characters); it is dropped whole rather than grown without end.
inline constexpr std::size_t kDvdMaxIdentifyLine = 4096;

// Parses one whole line, without its line end, into disc.
// Returns true when the line named the disc's title count.
bool ParseDvdIdentifyLine(std::string_view line, DvdDiscInfo& disc);

// MEncoder's word in line that it could not open the disc as a DVD-Video
// one ("Couldn't open DVD device: ...", "Can't open VMG info!", "Invalid DVD
// title number: ...", "Cannot open file/device."), from its start to the
// line's end; empty when the line holds none. The word may stand anywhere:
// the tool's standard error shares the pipe.
std::string_view DvdOpenFailureIn(std::string_view line);

// Assembles lines (ended by "\n", "\r" or "\r\n") from the reads of one probe
// and parses each as it completes. One reader per probe, used by one thread.
class CDvdIdentifyReader {
 public:
  // One read of the tool's output, of any length.
  void Feed(std::string_view chunk);
  // End of output: a last line without a line end is parsed too.
  void Finish();
  // Whether some line named the disc's title count.
  bool SawTitles() const { return m_sawTitles; }
  // What the lines parsed so far said of the disc.
  const DvdDiscInfo& Disc() const { return m_disc; }
  // The first line that said the disc could not be opened, or empty.
  const std::string& OpenFailure() const { return m_openFailure; }

 private:
  void TakeLine(std::string_view line);
  void EndLine();

  DvdDiscInfo m_disc;
  std::string m_openFailure;
  std::string m_line;
  bool m_overlong = false;  // the current line passed the cap: drop it at its end
  bool m_sawTitles = false;
};

// The whole of a probe's output at once (a reader fed one read, then
// finished) into disc. Returns true when it named the disc's title count.
bool ParseDvdIdentify(std::string_view output, DvdDiscInfo& disc);

// atoi's reading (leading white space, a sign, digits up to the first other
// character, 0 without digits), saturating at the int range instead of
// overflowing.
int SaturatingAtoi(std::string_view text);
