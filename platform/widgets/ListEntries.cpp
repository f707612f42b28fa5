/*
 * Keeps two strings for a combo box entry: the value the program reads back, held in the item's
 * user data, and the text shown, looked up in the translation context stored as a property on the
 * combo itself. Reading and searching go by value, so they work the same in any language.
 */
#include "platform/widgets/ListEntries.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QVariant>

#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

constexpr const char* kPropEntryContext = "tlEntryContext";
constexpr int kValueRole = Qt::UserRole;

QString ShownText(const QComboBox& combo, const QString& value) {
  const QByteArray context = combo.property(kPropEntryContext).toByteArray();
  if (context.isEmpty()) return value;
  return QCoreApplication::translate(context.constData(), value.toUtf8().constData());
}

}  // namespace

void ShowEntriesTranslated(QComboBox& combo, const char* context) {
  Q_ASSERT(IsUiThread());
  combo.setProperty(kPropEntryContext, QByteArray(context));
  for (int i = 0; i < combo.count(); ++i) {
    // Read before the text is replaced: an entry without stored data has only its text as value.
    // On a second call the stored value comes back, so a translation is never translated again.
    const QString value = EntryValue(combo, i);
    combo.setItemData(i, value, kValueRole);
    combo.setItemText(i, ShownText(combo, value));
  }
}

void AddEntry(QComboBox& combo, const QString& value) {
  Q_ASSERT(IsUiThread());
  combo.addItem(ShownText(combo, value), value);
}

QString EntryValue(const QComboBox& combo, int index) {
  if (index < 0 || index >= combo.count()) return {};
  const QVariant value = combo.itemData(index, kValueRole);
  // Entries added without user data count as their own value.
  return value.isValid() ? value.toString() : combo.itemText(index);
}

int FindEntry(const QComboBox& combo, const QString& value, bool caseSensitive) {
  const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int i = 0; i < combo.count(); ++i) {
    if (EntryValue(combo, i).compare(value, cs) == 0) return i;
  }
  return -1;
}

}  // namespace tl
