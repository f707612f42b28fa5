#include "platform/widgets/AccessibleRadioButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>

#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

// A radio button: its name is its accessible name, else its caption without
// the mnemonic's mark; its mark is its checked state; pressing it clicks it,
// which the dialog answers as it answers the mouse.
class CAccessibleRadioButton : public QAccessibleWidget {
 public:
  explicit CAccessibleRadioButton(QRadioButton* radio) : QAccessibleWidget(radio, QAccessible::RadioButton) {}

  QRadioButton* Radio() const { return static_cast<QRadioButton*>(object()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      if (!Radio()->accessibleName().isEmpty()) {
        return Radio()->accessibleName();
      }
      return WithoutMnemonic(Radio()->text());
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Radio()->isChecked();
    return s;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && Radio()->isEnabled()) {
      Radio()->click();
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // "&Whole disc" reads "Whole disc"; "&&" is a written "&".
  static QString WithoutMnemonic(const QString& caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
      if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
        ++i;
      }
      plain += caption[i];
    }
    return plain;
  }
};

QAccessibleInterface* RadioButtonFactory(const QString& key, QObject* object) {
  if (key == QLatin1String("QRadioButton")) {
    if (auto* radio = qobject_cast<QRadioButton*>(object)) {
      return new CAccessibleRadioButton(radio);
    }
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRadioButton() {
  Q_ASSERT(IsUiThread());
  static bool installed = false;
  if (!installed) {
    installed = true;
    QAccessible::installFactory(&RadioButtonFactory);
  }
}

}  // namespace tl
