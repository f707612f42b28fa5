/*
 * Turns the progress of running jobs into one percentage and signals it for the program's desktop
 * entry. Callers report fractions under a job address; the job list, the last percentage sent and
 * its time live in one static state. Each report updates the list, then ShowLast decides whether a
 * signal is due. Ending a job either hands the bar to the job now last in the list or hides it.
 */
#include "platform/widgets/LauncherProgress.h"

#include <QDBusMessage>
#include <QElapsedTimer>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/widgets/SessionBus.h"
#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

struct LauncherState {
  std::vector<std::pair<const void*, std::optional<double>>> jobs;  // in the order they started
  int shownPercent = -1;                                            // -1: the entry shows no bar of ours
  QElapsedTimer lastSent;
};

LauncherState& TheLauncherState() {
  static LauncherState state;
  return state;
}

void SendUpdate(const QVariantMap& properties) {
  QDBusMessage update =
      QDBusMessage::createSignal(QStringLiteral("/io/github/tesselink/Tesselink"),
                                 QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
  update << QStringLiteral("application://%1.desktop").arg(QString::fromLatin1(kDesktopEntryId)) << properties;
  SendOnSessionBus(update);
}

// A change held back by the gap goes out with a later refresh: the windows
// refresh their progress at least every poll while a job runs.
void ShowLast(LauncherState& state) {
  // While the last job's fraction is unknown, the entry is left as it is.
  if (state.jobs.empty() || !state.jobs.back().second) {
    return;
  }
  const double fraction = std::clamp(*state.jobs.back().second, 0.0, 1.0);
  // Rounded down, so 0.999 gives 99 and 100 appears only at 1.0.
  const int percent = static_cast<int>(std::floor(fraction * 100.0));
  if (percent == state.shownPercent) {
    return;
  }
  // With 41 shown, a 42 arriving 100 ms later returns here unrecorded, so the next report is
  // compared with 41 again. A hidden bar (-1) skips the wait.
  if (state.shownPercent >= 0 && state.lastSent.isValid() && state.lastSent.elapsed() < kLauncherMinGapMs) {
    return;
  }
  state.shownPercent = percent;
  state.lastSent.start();
  SendUpdate({{QStringLiteral("progress"), percent / 100.0}, {QStringLiteral("progress-visible"), true}});
}

}  // namespace

void SetLauncherProgress(const void* job, std::optional<double> fraction) {
  Q_ASSERT(IsUiThread());
  // NaN would pass through the clamp and has no defined conversion to int.
  if (fraction && !std::isfinite(*fraction)) {
    fraction.reset();
  }
  LauncherState& state = TheLauncherState();
  const auto at =
      std::find_if(state.jobs.begin(), state.jobs.end(), [job](const auto& entry) { return entry.first == job; });
  if (at == state.jobs.end()) {
    state.jobs.emplace_back(job, fraction);
  } else {
    at->second = fraction;
  }
  ShowLast(state);
}

void EndLauncherProgress(const void* job) {
  Q_ASSERT(IsUiThread());
  LauncherState& state = TheLauncherState();
  const auto before = state.jobs.size();
  std::erase_if(state.jobs, [job](const auto& entry) { return entry.first == job; });
  if (state.jobs.size() == before || state.shownPercent < 0) {
    return;
  }
  if (!state.jobs.empty()) {
    // The other job's progress shows at once, not after the gap.
    state.shownPercent = -1;
    ShowLast(state);
    // Still -1 when the remaining job has no known fraction: the bar is then hidden below.
    if (state.shownPercent >= 0) {
      return;
    }
  }
  state.shownPercent = -1;
  SendUpdate({{QStringLiteral("progress-visible"), false}, {QStringLiteral("count-visible"), false}});
}

}  // namespace tl
