#include "app/widgets/OpenWithQueue.h"

#include <QCoreApplication>

#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

std::vector<std::string> g_waiting;
OpenWithReceiver g_receiver;
bool g_deliveryPosted = false;
bool g_closed = false;

void Deliver() {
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

}  // namespace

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
  g_waiting.clear();
}

void SetOpenWithReceiver(OpenWithReceiver receiver) {
  Q_ASSERT(IsUiThread());
  g_receiver = std::move(receiver);
  ScheduleDelivery();
}

}  // namespace tl
