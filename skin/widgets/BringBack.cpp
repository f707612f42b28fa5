#include "skin/widgets/BringBack.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform/widgets/UiThread.h"

namespace tl {

void BringBack(QWidget& window) {
  Q_ASSERT(IsUiThread());
  // Qt does not learn of a Wayland compositor's minimise, and a compositor
  // without xdg-activation (weston) ignores a request for the keyboard: a
  // window not in front is mapped afresh, which every compositor shows.
  // Only the native window is unmapped: hiding a modal dialog's widget
  // would end its modal loop (the main window's ends the program).
  const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  QWindow* native = window.windowHandle();
  if (wayland && native != nullptr && window.isVisible() && (window.isMinimized() || !window.isActiveWindow())) {
    native->hide();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    native->show();
  }
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace tl
