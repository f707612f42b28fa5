/*
 * Leaves the blocking wait to a helper thread while the calling thread processes events until told
 * it is over.
 */
#include "app/widgets/StopWork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <atomic>
#include <thread>

#include "app/Shutdown.h"
#include "platform/widgets/UiThread.h"

void StopAllWorkServingEvents() {
  Q_ASSERT(tl::IsUiThread());
  std::atomic<bool> done{false};
  std::thread waiter([&done] {
    StopAllWorkAndWait();
    // Set before the wake-up is posted; otherwise the loop could wake, find it still false and
    // sleep again.
    done = true;
    // Wakes the loop below if it sleeps for want of events.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
  });
  while (!done) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  }
  waiter.join();
}
