#include "app/widgets/OpenWithQueue.h"

#include <QCoreApplication>

#include "app/OpenWith.h"
#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

std::vector<std::string> g_waiting;
OpenWithReceiver g_receiver;
bool g_deliveryPosted = false;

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

void PostOpenWith(const std::vector<std::string>& paths) {
  Q_ASSERT(IsUiThread());
  // Files nobody takes yet are bounded as one hand-over is.
  for (const std::string& path : paths) {
    if (g_waiting.size() >= kMaxOpenWithFiles) break;
    g_waiting.push_back(path);
  }
  ScheduleDelivery();
}

void SetOpenWithReceiver(OpenWithReceiver receiver) {
  Q_ASSERT(IsUiThread());
  g_receiver = std::move(receiver);
  ScheduleDelivery();
}

}  // namespace tl
