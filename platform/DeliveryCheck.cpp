#include "platform/DeliveryCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Translatable.h"

namespace tl {

double DeliveryTolerance(double askedSeconds) { return std::max(1.0, 0.02 * askedSeconds); }

// The number and its unit are the catalogue's to write: "3,9 s" in German,
// "3,9 с" in Russian.
std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::max(0.0, seconds));
  const std::string number(text);
  const std::size_t point = number.find('.');
  return Format(Tr("Messages", "%1.%2 s"), number.substr(0, point), number.substr(point + 1));
}

std::string JudgeDelivery(const MediaFacts& facts, const DeliveryExpectation& asked, const std::string& name) {
  if (!facts.opened) return Format(Tr("Messages", "%1: not readable as media (%2)"), name, facts.why);
  if (asked.video && !facts.hasVideo)
    return Format(Tr("Messages", "%1: no video written, though its source has video"), name);
  if (asked.audio && !facts.hasAudio)
    return Format(Tr("Messages", "%1: no sound written, though its source has sound"), name);
  const double written = std::max(0.0, facts.Seconds());
  if (asked.seconds >= 0) {
    if (std::fabs(written - asked.seconds) > DeliveryTolerance(asked.seconds))
      return Format(Tr("Messages", "%1: %2 written of the %3 asked"), name, SecondsText(written),
                    SecondsText(asked.seconds));
  } else if (written <= 0) {
    return Format(Tr("Messages", "%1: nothing written"), name);
  }
  if (facts.decodeErrors > 0)
    return Format(TrN("Messages", "%1: %n decode error(s) (first: %2)", nullptr, facts.decodeErrors), name,
                  facts.firstDecodeError);
  return {};
}

namespace {

constexpr std::string_view kExpecting = ": expecting ";
constexpr std::size_t kMaxLine = 4096;  // longer lines are progress floods, never ours

}  // namespace

std::string ExpectationLine(const std::string& who, const DeliveryExpectation& expect) {
  char seconds[48];
  std::snprintf(seconds, sizeof seconds, "%.3f s of ", std::max(0.0, expect.seconds));
  std::string kinds = expect.video && expect.audio ? "video and sound" : expect.video ? "video" : "sound";
  return who + std::string(kExpecting) + (expect.seconds >= 0 ? seconds : "") + kinds;
}

void CExpectationListener::Feed(std::string_view chunk) {
  for (const char c : chunk) {
    if (c == '\n' || c == '\r') {
      TakeLine(m_partial);
      m_partial.clear();
    } else if (m_partial.size() < kMaxLine) {
      m_partial.push_back(c);
    }
  }
}

void CExpectationListener::TakeLine(std::string_view line) {
  const std::size_t at = line.find(kExpecting);
  if (at == std::string_view::npos) return;
  std::string rest(line.substr(at + kExpecting.size()));
  DeliveryExpectation expect;
  double seconds = 0;
  int used = 0;
  if (std::sscanf(rest.c_str(), "%lf s of %n", &seconds, &used) == 1 && used > 0 && seconds >= 0) {
    expect.seconds = seconds;
    rest.erase(0, static_cast<std::size_t>(used));
  }
  if (rest == "video and sound") {
    expect.video = expect.audio = true;
  } else if (rest == "video") {
    expect.video = true;
  } else if (rest == "sound") {
    expect.audio = true;
  } else {
    return;
  }
  m_expect = expect;
  m_heard = true;
}

}  // namespace tl
