#pragma once
// What the ripper window's tests share: the application object, waiting
// while events run, choosing list entries with the keyboard, a drive of the
// test's own, a folder or image dropped on the window, and the Rip menu
// driven from inside its own event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <string>

#include "dvd/widgets/DvdRipDlg.h"
#include "dvd/widgets/DvdRipTemplate.h"
#include "tests/support/GuiApp.h"

namespace tl::test {

inline QApplication& RipperApp() {
  static int argc = 1;
  static char name[] = "DvdRipDlg_gui_test";
  static char* argv[] = {name, nullptr};
  // The windows keep the user's choices: each test program keeps its own.
  static PrivateSettingsHome home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: Qt's globals may be gone before static objects are.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Runs events until done() holds or ms have passed; returns done().
inline bool WaitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QTest::qWait(10);
  return done();
}

// Creates the window, waits for its first state (the output folder filled
// in) and shows it; call it under ASSERT_NO_FATAL_FAILURE.
inline void ShowRipper(CDvdRipDlg& dlg) {
  dlg.Create(nullptr);
  ASSERT_TRUE(WaitUntil([&] { return !dlg.GetDlgItemText(DvdRipId::kFolder).empty(); }, 2000));
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
}

inline QComboBox* Combo(CDvdRipDlg& dlg, int id) { return dlg.GetDlgItemAs<QComboBox>(id); }

inline std::vector<std::string> Entries(CDvdRipDlg& dlg, int id) {
  std::vector<std::string> entries;
  QComboBox* combo = Combo(dlg, id);
  for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemText(i).toStdString());
  return entries;
}

inline std::string Selected(CDvdRipDlg& dlg, int id) { return Combo(dlg, id)->currentText().toStdString(); }

// Moves the selection of a drop-down list to position with the arrow keys,
// as a user browsing the closed list does (each step is a selection change).
inline void SelectWithKeys(CDvdRipDlg& dlg, int id, int position) {
  QComboBox* combo = Combo(dlg, id);
  while (combo->currentIndex() < position) QTest::keyClick(combo, Qt::Key_Down);
  while (combo->currentIndex() > position) QTest::keyClick(combo, Qt::Key_Up);
}

// Selects text with the arrow keys; the text must be listed.
inline void SelectTextWithKeys(CDvdRipDlg& dlg, int id, const std::string& text) {
  const int position = Combo(dlg, id)->findText(QString::fromStdString(text));
  ASSERT_GE(position, 0) << "\"" << text << "\" is not in list " << id;
  SelectWithKeys(dlg, id, position);
  ASSERT_EQ(Selected(dlg, id), text);
}

// Lists a drive of the test's own before the chooser entry (the list's
// last) and selects it with the keyboard.
inline void UseDrive(CDvdRipDlg& dlg, const std::string& drive) {
  QComboBox* combo = Combo(dlg, DvdRipId::kDrive);
  const int at = combo->count() - 1;
  combo->insertItem(at, QString::fromStdString(drive));
  SelectWithKeys(dlg, DvdRipId::kDrive, at);
}

// Picks the drive list's last entry, the one that opens the chooser, with
// the End key; returns when the chooser has closed.
inline void OpenSourceChooserWithKeys(CDvdRipDlg& dlg) { QTest::keyClick(Combo(dlg, DvdRipId::kDrive), Qt::Key_End); }

// Drops a local path on the shown window over control id, as a file
// manager does: the window hands the drag to the widget under the pointer
// that takes drops. Returns whether the drop was taken.
inline bool DropPath(CDvdRipDlg& dlg, int id, const std::string& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  QWidget* over = dlg.GetDlgItem(id);
  const QPoint at = over->mapTo(&dlg, over->rect().center());
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(dlg.windowHandle(), &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(dlg.windowHandle(), &drop);
  return drop.isAccepted();
}

// Types text into the file dialog's name field and presses Enter, as a
// user (or xdotool) does.
inline void TypeIntoFileDialog(QFileDialog& dialog, const std::string& text) {
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (field == nullptr) return;
  field->setFocus();
  QTest::keyClicks(field, QString::fromStdString(text));
  QTest::keyClick(field, Qt::Key_Return);
}

struct SeenMenu {
  bool shown = false;
  QStringList texts;
  QPoint pos;
};

// Presses Enter on the window. When the Rip menu has popped up, notes it and
// picks entry pick with the keyboard (a negative pick closes it with Esc).
inline SeenMenu PressEnterAndPick(CDvdRipDlg& dlg, int pick) {
  SeenMenu seen;
  QElapsedTimer clock;
  clock.start();
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible()) {
      if (clock.elapsed() > 5000) poll.stop();
      return;
    }
    poll.stop();
    seen.shown = true;
    seen.pos = menu->pos();
    for (QAction* action : menu->actions()) seen.texts << action->text();
    if (pick < 0 || pick >= menu->actions().size()) {
      QTest::keyClick(menu, Qt::Key_Escape);
    } else {
      menu->setActiveAction(menu->actions()[pick]);
      QTest::keyClick(menu, Qt::Key_Return);
    }
  });
  poll.start();
  QTest::keyClick(&dlg, Qt::Key_Return);
  poll.stop();
  return seen;
}

}  // namespace tl::test
