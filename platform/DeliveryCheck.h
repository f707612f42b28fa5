#pragma once
// The look a job takes at a finished temporary before it gives it the final
// name: it must open as media, hold the kinds of streams asked for, and last
// as long as asked, within kDeliveryTolerance. Pure: the facts come from a
// CMediaChecker.
#include <string>
#include <string_view>

#include "platform/MediaChecker.h"

namespace tl {

struct DeliveryExpectation {
  double seconds = -1;  // the length asked; negative: unknown, any length above 0 will do
  bool video = false;   // must hold video
  bool audio = false;   // must hold sound
};

// How far the written length may be from the asked one: a second (a group of
// pictures, an encoder's first frame, sound frames that round the end), or
// 2 % of a long file (frame rates that do not divide its length evenly).
double DeliveryTolerance(double askedSeconds);

// Empty when facts show what was asked; else why not, in one line that
// begins with name: "th_long.wmv: 0.0 s written of the 5.0 s asked".
std::string JudgeDelivery(const MediaFacts& facts, const DeliveryExpectation& asked, const std::string& name);

// "5.0 s"
std::string SecondsText(double seconds);

// An adapter that knows what its run should write (excodec.dll learns a
// title's length from the disc) says so on its output in one line, which
// the job that reads the run's output takes as its expectation:
//   "excodec.dll: expecting 8.000 s of video and sound"
std::string ExpectationLine(const std::string& who, const DeliveryExpectation& expect);

// Reads a run's output as it comes (a line may be cut between two reads)
// and keeps the last expectation line it heard.
class CExpectationListener {
 public:
  void Feed(std::string_view chunk);
  bool Heard() const { return m_heard; }
  const DeliveryExpectation& Expectation() const { return m_expect; }

 private:
  void TakeLine(std::string_view line);
  std::string m_partial;
  bool m_heard = false;
  DeliveryExpectation m_expect;
};

}  // namespace tl
