#include "skin/widgets/BringBack.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/widgets/UiThread.h"

namespace tl {

void BringBack(QWidget& window) {
  Q_ASSERT(IsUiThread());
  if (window.isMinimized()) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) window.hide();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  }
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace tl
