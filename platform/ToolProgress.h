#pragma once
// How far the current tool run has come, read from the tool's own console
// text: FFmpeg's "Duration:" and "time=", MEncoder's "Pos:" status lines,
// FAAD's "N% decoding" lines. Pure logic, no clock: the front ends feed it the
// chunks they are shown and read a snapshot whenever they redraw. Not thread
// safe: one owner feeds and reads it (the owner locks if it shares it).
#include <optional>
#include <string>
#include <string_view>

namespace tl {

struct ProgressSnapshot {
  std::optional<double> fraction;     // 0..1 of the current run; none when the length is unknown
  std::optional<double> speed;        // times real time (FFmpeg's speed=, MEncoder's fps / the source's fps)
  std::optional<double> secondsLeft;  // none when the length or the speed is unknown
  std::optional<double> length;       // the run's whole length in seconds, as far as the tool told it
};

class CToolProgress {
 public:
  // The run's length when the caller knows it (the clip's duration, the DVD
  // title's length, 60 for a one-minute test rip); 0 or less = unknown.
  // A run may end earlier (a clip past the input's end, a test rip of a
  // short title): each measure the tool gives (FFmpeg's first "Duration:",
  // MEncoder's percentage) is a lower bound too, and the largest counts, so
  // the fraction may jump ahead but never runs ahead of the truth.
  void SetKnownLength(double seconds);
  // Tool output in arbitrary pieces: \r and \n both end a line, and a line
  // may be cut anywhere between two pieces.
  void Feed(std::string_view piece);
  // Never a wrong percentage: unknown length gives no fraction.
  ProgressSnapshot Snapshot() const;
  // The run ended cleanly: it is complete whatever the last status said.
  void MarkDone();
  // A new run starts (the known length is forgotten too).
  void Reset();

 private:
  void ReadLine(std::string_view line);
  void ReadFfmpegDuration(std::string_view line);
  void ReadFfmpegStatus(std::string_view line);
  void ReadMencoderHeader(std::string_view line);
  void ReadMencoderStatus(std::string_view line);
  bool ReadFaadPercent(std::string_view line);
  void RaiseFraction(double fraction);
  void UpdateTimeLeft();

  std::string m_line;  // the part of a line not ended yet
  double m_knownLength = 0;
  double m_toolLength = 0;  // FFmpeg's first "Duration:", 0 = none
  bool m_durationSeen = false;
  double m_position = -1;  // seconds done, < 0 = none yet
  double m_sourceFps = 0;  // MEncoder's VIDEO: line
  std::optional<double> m_fraction;
  std::optional<double> m_speed;
  std::optional<double> m_secondsLeft;
};

}  // namespace tl
