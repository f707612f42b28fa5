#include "platform/widgets/AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>

#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

// The drop-down list as Qt's own interface presents it (its open list as
// its one child, an action that opens and closes it), but named by its
// accessible name when it has one. Its chosen entry is also its text, read
// only: Qt's bus bridge hands a screen reader no other way to the entry of a
// closed list, so without it the user would hear "Video Format, combo box"
// and never which format.
class CAccessibleComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit CAccessibleComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The text: the chosen entry as shown.
  QString text(int startOffset, int endOffset) const override {
    return Combo()->currentText().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Combo()->currentText().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

  QComboBox* Combo() const { return static_cast<QComboBox*>(object()); }

  // With the accessible name "Format" and the entry "WAV" selected, Name gives "Format" and Value
  // gives "WAV"; without an accessible name both give "WAV".
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && !Combo()->accessibleName().isEmpty()) {
      return Combo()->accessibleName();
    }
    if (t == QAccessible::Name || t == QAccessible::Value) {
      return Combo()->currentText();
    }
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return Combo()->view() != nullptr ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    QAbstractItemView* view = Combo()->view();
    return index == 0 && view != nullptr ? QAccessible::queryAccessibleInterface(view) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return Combo()->view() != nullptr && child != nullptr && child->object() == Combo()->view() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAbstractItemView* view = Combo()->view();
    if (view != nullptr && view->isVisible() && child(0) != nullptr && child(0)->rect().contains(x, y)) {
      return child(0);
    }
    return nullptr;
  }

  QStringList actionNames() const override { return {showMenuAction()}; }
  QString localizedActionDescription(const QString& name) const override {
    return name == showMenuAction() ? QCoreApplication::translate("AccessibleComboBox", "Open the list") : QString();
  }
  void doAction(const QString& name) override {
    if (name != showMenuAction() && name != pressAction()) {
      return;
    }
    QAbstractItemView* view = Combo()->view();
    if (view != nullptr && view->isVisible()) {
      Combo()->hidePopup();
    } else {
      Combo()->showPopup();
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Qt tries the class names from the object's own up through its base classes, so a class derived
// from QComboBox arrives here under this key too. Null leaves the object to Qt's other factories,
// as for an editable combo box.
QAccessibleInterface* ComboBoxFactory(const QString& key, QObject* object) {
  if (key == QLatin1String("QComboBox")) {
    if (auto* combo = qobject_cast<QComboBox*>(object); combo != nullptr && !combo->isEditable()) {
      return new CAccessibleComboBox(combo);
    }
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleComboBox() {
  Q_ASSERT(IsUiThread());
  static bool installed = false;
  if (!installed) {
    installed = true;
    QAccessible::installFactory(&ComboBoxFactory);
  }
}

}  // namespace tl
