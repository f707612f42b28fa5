#include "skin/widgets/SkinnedToolDialog.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>

#include "platform/Paths.h"
#include "platform/widgets/MainWindowHandle.h"
#include "platform/widgets/UiThread.h"
#include "skin/widgets/BringBack.h"
#include "skin/widgets/FolderPicker.h"

namespace tl {

namespace {

// A Wayland compositor minimises one window at a time: the windows the
// main window owns stay on the screen unless they are minimised too.
void MinimiseOwnedToolWindows(QWidget& owner) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return;  // the X11 window managers take owned windows along
  }
  for (auto* tool : owner.findChildren<CSkinnedToolDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (tool->isVisible() && tool->isWindow()) {
      tool->MinimiseWithOwner();
    }
  }
}

// Whether a window the owner owns is on the screen, not minimised.
bool HasShownToolWindow(QWidget& owner) {
  for (auto* tool : owner.findChildren<CSkinnedToolDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (tool->isWindow() && tool->isVisible() && !tool->isMinimized()) return true;
  }
  return false;
}

}  // namespace

CSkinnedToolDialog::CSkinnedToolDialog(DialogTemplate tmpl, SkinWindowId window, QWidget* parent)
    : CSkinnedDialog(std::move(tmpl), parent), m_window(window) {}

// UI thread only.
void CSkinnedToolDialog::MinimiseWithOwner() {
  Q_ASSERT(IsUiThread());
  QWidget* owner = parentWidget();
  if (owner == nullptr) {
    return;
  }
  m_bMinimisedWithOwner = true;
  owner->installEventFilter(this);
  showMinimized();
}

bool CSkinnedToolDialog::eventFilter(QObject* watched, QEvent* event) {
  // The owner is back in front: so is this window. A Wayland client
  // cannot lift a minimise of its own, so the window is shown afresh.
  if (m_bMinimisedWithOwner && watched == parentWidget() && event->type() == QEvent::WindowActivate) {
    m_bMinimisedWithOwner = false;
    watched->removeEventFilter(this);
    hide();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
  }
  return CSkinnedDialog::eventFilter(watched, event);
}

// UI thread only.
void CSkinnedToolDialog::OnMinimiseCommand() {
  Q_ASSERT(IsUiThread());
  // Queued, as a posted command: the press or state change that asked for
  // it finishes first.
  QPointer<QWidget> target = g_hMainWnd ? g_hMainWnd : QPointer<QWidget>(this);
  PostToUiThread(this, [target] {
    if (target) {
      target->showMinimized();
      MinimiseOwnedToolWindows(*target);
    }
  });
}

// UI thread only.
bool CSkinnedToolDialog::BrowseIntoField(int fieldId, OutputFolderKind kind) {
  Q_ASSERT(IsUiThread());
  if (m_bBrowsing) {
    return false;
  }
  m_bBrowsing = true;
  QPointer<CSkinnedToolDialog> self(this);
  const std::optional<std::string> folder = BrowseForOutputFolder(
      kind, BrowseStartFolder(GetDlgItemText(fieldId), DefaultOutputFolder(g_strAppDir, kind)), this);
  if (!self) {
    return false;  // the window was destroyed while the browser was open
  }
  m_bBrowsing = false;
  if (folder) {
    SetDlgItemText(fieldId, *folder);
  }
  // The keyboard comes back to this window, where the browse began (a
  // desktop without a window manager would leave it nowhere).
  if (isVisible()) {
    activateWindow();
  }
  return folder.has_value();
}

void CSkinnedToolDialog::mousePressEvent(QMouseEvent* event) {
  const SkinTitleBar* bar = FindTitleBar(m_window);
  if (bar != nullptr && event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    if (const auto glyph = TitleGlyphAt(*bar, at.x(), at.y())) {
      event->accept();
      if (*glyph == TitleGlyph::Close) {
        OnCancel();
      } else {
        OnMinimiseCommand();
      }
      return;
    }
  }
  CSkinnedDialog::mousePressEvent(event);
}

void CSkinnedToolDialog::hideEvent(QHideEvent* event) {
  CSkinnedDialog::hideEvent(event);
  // Shown again, it comes back where the user left it: a dialog not moved
  // by the program is centred over its owner on every show, even after
  // the user dragged it away.
  setAttribute(Qt::WA_Moved, true);
  QWidget* owner = parentWidget();
  const QWidget* active = QApplication::activeWindow();
  if (!event->spontaneous() && owner != nullptr && owner->isVisible() && owner->isMinimized() &&
      !HasShownToolWindow(*owner)) {
    // Closing the last window on the screen never leaves the program
    // without one: the minimised main window comes back.
    BringBack(*owner);
    return;
  }
  if (!event->spontaneous() && owner != nullptr && owner->isVisible() && (active == this || active == nullptr)) {
    owner->activateWindow();
  }
}

void CSkinnedToolDialog::changeEvent(QEvent* event) {
  CSkinnedDialog::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized)) {
    return;
  }
  if (!g_hMainWnd || g_hMainWnd == this || g_hMainWnd->isMinimized()) {
    // No main window to hand it to, or this is the main window's own
    // minimise taking its owned windows along: leave it so.
    return;
  }
  // The window system minimised this window alone: undo that and minimise
  // the main window instead, which hides its owned windows with it.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  OnMinimiseCommand();
}

}  // namespace tl
