#pragma once
// Drives the folder browser that a picker opens in a nested event loop:
// finds it among the top-level windows and runs a test's script on it once
// it shows. UI thread only.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace tl::test {

// The folder browser on screen, or nullptr.
inline QFileDialog* OpenFolderDialog() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog != nullptr && dialog->isVisible()) {
      return dialog;
    }
  }
  return nullptr;
}

// Runs script on the folder browser once it shows, while the picker waits;
// stops looking when it goes out of scope. A browser still open after the
// script is cancelled, so a test never hangs.
class WhenShown {
 public:
  explicit WhenShown(std::function<void(QFileDialog&)> script) : m_script(std::move(script)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      if (QPointer<QFileDialog> dialog = OpenFolderDialog()) {
        m_poll.stop();
        m_script(*dialog);
        // The script may have destroyed the browser's owner, and
        // the browser with it.
        if (dialog && dialog->isVisible()) {
          QTimer::singleShot(0, dialog, &QDialog::reject);
        }
      }
    });
    m_poll.start(10);
  }

 private:
  std::function<void(QFileDialog&)> m_script;
  QTimer m_poll;
};

}  // namespace tl::test
