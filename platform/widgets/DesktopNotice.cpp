/*
 * Builds the text that reports a finished job and posts it as a desktop notification over the
 * session bus. The two functions share no state: a caller can pass the body made by the first to
 * the second.
 */
#include "platform/widgets/DesktopNotice.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include "platform/widgets/SessionBus.h"
#include "platform/widgets/UiThread.h"

namespace tl {

std::string WorkEndNoticeBody(int converted, int failed, const std::string& folder) {
  std::string body =
      QCoreApplication::translate("Messages", "%1 converted, %2 failed").arg(converted).arg(failed).toStdString();
  // Without a folder the body stays one line, with no trailing line break.
  if (!folder.empty()) {
    body += "\n" + folder;
  }
  return body;
}

void SendDesktopNotice(const std::string& summary, const std::string& body) {
  Q_ASSERT(IsUiThread());
  QDBusMessage notify = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QString::fromLatin1(kDesktopEntryId)}};
  // D-Bus checks argument types and order: 0u must stay unsigned. It replaces no earlier notice,
  // and -1 leaves the display time to the desktop.
  notify << QStringLiteral("Tesselink") << 0u << QString::fromLatin1(kDesktopIconName)
         << QString::fromStdString(summary) << QString::fromStdString(body) << QStringList() << hints << -1;
  SendOnSessionBus(notify);
}

}  // namespace tl
