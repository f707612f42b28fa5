#pragma once
// What the ripper window's tests share: the application object, waiting
// while events run, choosing list entries with the keyboard, and the Rip
// menu driven from inside its own event loop.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "dvd/widgets/DvdRipDlg.h"

namespace tl::test {

inline QApplication& RipperApp() {
  static int argc = 1;
  static char name[] = "DvdRipDlg_gui_test";
  static char* argv[] = {name, nullptr};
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

inline void SelectTextWithKeys(CDvdRipDlg& dlg, int id, const std::string& text) {
  const int position = Combo(dlg, id)->findText(QString::fromStdString(text));
  if (position >= 0) SelectWithKeys(dlg, id, position);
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
