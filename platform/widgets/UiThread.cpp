/*
 * Carries calls to the thread that owns the application object, either waiting for them or
 * queueing them. Calls from another thread are served by the receiving thread's event loop, so it
 * has to be running.
 */
#include "platform/widgets/UiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace tl {

bool IsUiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

void RunOnUiThread(const std::function<void()>& fn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QCoreApplication::closingDown()) {
    return;
  }
  // A blocking queued call to the caller's own thread would deadlock, hence the direct call.
  if (QThread::currentThread() == app->thread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(
      app, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

void PostToUiThread(QObject* context, std::function<void()> fn) {
  QObject* target = context != nullptr ? context : QCoreApplication::instance();
  if (target == nullptr) {
    return;
  }
  QMetaObject::invokeMethod(target, std::move(fn), Qt::QueuedConnection);
}

}  // namespace tl
