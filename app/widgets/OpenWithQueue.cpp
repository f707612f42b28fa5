/*
 * Holds files and one raise request until both a receiver and the application object exist, then
 * posts a delivery to the event loop. Posting and setting a receiver both try to schedule, so
 * either may come first; a flag for each kind keeps at most one delivery pending.
 */
#include "app/widgets/OpenWithQueue.h"

#include <QCoreApplication>
#include <optional>
#include <utility>

#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

std::vector<std::string> g_waiting;
OpenWithReceiver g_receiver;
bool g_deliveryPosted = false;
bool g_closed = false;
RaiseReceiver g_raiseReceiver;
std::optional<std::string> g_raiseToken;  // a raise waiting for its receiver
bool g_raisePosted = false;

void Deliver() {
  // Cleared before the receiver runs, so that files posted from inside it schedule a delivery of
  // their own.
  g_deliveryPosted = false;
  if (!g_receiver || g_waiting.empty()) return;
  std::vector<std::string> paths;
  paths.swap(g_waiting);
  // A copy: the receiver may replace itself while it runs.
  const OpenWithReceiver receiver = g_receiver;
  receiver(paths);
}

void ScheduleDelivery() {
  if (g_deliveryPosted || !g_receiver || g_waiting.empty() || QCoreApplication::instance() == nullptr) return;
  g_deliveryPosted = true;
  PostToUiThread(QCoreApplication::instance(), Deliver);
}

void DeliverRaise() {
  g_raisePosted = false;
  if (!g_raiseReceiver || !g_raiseToken) return;
  const std::string token = *std::exchange(g_raiseToken, std::nullopt);
  const RaiseReceiver receiver = g_raiseReceiver;
  receiver(token);
}

void ScheduleRaise() {
  if (g_raisePosted || !g_raiseReceiver || !g_raiseToken || QCoreApplication::instance() == nullptr) return;
  g_raisePosted = true;
  PostToUiThread(QCoreApplication::instance(), DeliverRaise);
}

}  // namespace

bool PostRaise(const std::string& activationToken) {
  Q_ASSERT(IsUiThread());
  if (g_closed) return false;
  // Overwrites a token still waiting: only the latest is delivered.
  g_raiseToken = activationToken;
  ScheduleRaise();
  return true;
}

void SetRaiseReceiver(RaiseReceiver receiver) {
  Q_ASSERT(IsUiThread());
  g_raiseReceiver = std::move(receiver);
  ScheduleRaise();
}

// The subtraction cannot wrap, as the queue never grows past the limit of 65536: with 65000
// waiting, 536 more are taken and 537 are refused whole.
bool PostOpenWith(const std::vector<std::string>& paths) {
  Q_ASSERT(IsUiThread());
  // Files nobody takes yet are bounded; a part of a hand-over is never taken.
  if (g_closed || paths.size() > kMaxOpenWithWaiting - g_waiting.size()) return false;
  g_waiting.insert(g_waiting.end(), paths.begin(), paths.end());
  ScheduleDelivery();
  return true;
}

void CloseOpenWith() {
  Q_ASSERT(IsUiThread());
  g_closed = true;
  // A delivery already posted then finds nothing and returns.
  g_waiting.clear();
  g_raiseToken.reset();
}

void SetOpenWithReceiver(OpenWithReceiver receiver) {
  Q_ASSERT(IsUiThread());
  g_receiver = std::move(receiver);
  ScheduleDelivery();
}

}  // namespace tl
