/*
 * Builds the progress text and numbers from values the caller passes in, keeping no state. A NaN
 * or infinite fraction counts as unknown. WorkTitlePrefix cuts the separator off
 * ProgressTitlePrefix's result and adds it again last, so both must use the same one.
 */
#include "platform/ProgressTitlePrefix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tl {

std::string ProgressTitlePrefix(std::optional<double> fraction, int position, int count) {
  std::string prefix;
  if (fraction && std::isfinite(*fraction)) {
    const double percent = std::floor(std::clamp(*fraction, 0.0, 1.0) * 100.0);
    prefix = std::to_string(static_cast<int>(percent)) + "%";
  }
  if (count > 1 && position >= 1) {
    if (!prefix.empty()) prefix += " ";
    prefix += "(" + std::to_string(std::min(position, count)) + "/" + std::to_string(count) + ")";
  }
  return prefix.empty() ? prefix : prefix + " - ";
}

std::string WorkTitlePrefix(const std::string& work, std::optional<double> fraction, int position, int count,
                            const std::string& timeLeft) {
  std::string prefix = ProgressTitlePrefix(fraction, position, count);
  const std::string kSeparator = " - ";
  // A non-empty prefix ends in the separator, so the subtraction cannot wrap.
  std::string said = prefix.empty() ? prefix : prefix.substr(0, prefix.size() - kSeparator.size());
  // A bare "(2/5)" gets no time left.
  if (!said.empty() && !timeLeft.empty() && fraction && std::isfinite(*fraction)) said += ", " + timeLeft;
  if (!work.empty()) said = said.empty() ? work : work + " " + said;
  return said.empty() ? said : said + kSeparator;
}

std::optional<double> ProgressWholeFraction(std::optional<double> fraction, int position, int count) {
  if (!fraction || !std::isfinite(*fraction)) return std::nullopt;
  const double run = std::clamp(*fraction, 0.0, 1.0);
  if (count <= 1 || position < 1) return run;
  // Step 2 of 5 at half gives (2 - 1 + 0.5) / 5 = 0.3; the min keeps a position past count from
  // exceeding 1.
  return (std::min(position, count) - 1 + run) / count;
}

std::string ClockText(double seconds) {
  // Rounded before the split, so 59.6 shows as "1:00", not "0:60".
  const long total = std::lround(std::max(0.0, seconds));
  char text[32];
  if (total >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

}  // namespace tl
