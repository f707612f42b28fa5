#include "platform/widgets/SessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QtGlobal>

#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

// Only a bus the session names (or the per-user socket the desktop opens):
// left to itself the D-Bus library may try to start a bus of its own for a
// headless run, which is no desktop to tell anything.
bool SessionBusNamed() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    return true;
  }
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

}  // namespace

void SendOnSessionBus(const QDBusMessage& message) {
  // A window that goes with the application's end may still say its job
  // is over: by then the connection may be gone.
  if (QCoreApplication::instance() == nullptr || QCoreApplication::closingDown()) {
    return;
  }
  Q_ASSERT(IsUiThread());
  if (!SessionBusNamed()) {
    return;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return;
  }
  // send() asks for no reply object: an error reply or a late answer is
  // dropped by the connection, and nothing is left to wait on at exit.
  bus.send(message);
}

}  // namespace tl
