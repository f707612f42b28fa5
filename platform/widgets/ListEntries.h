#pragma once
// Entries of a drop-down list that the window reads back as values ("All",
// "(Default)", a drive's path) while the user sees them in the windows'
// language. A list told its translation context shows each entry as the
// catalogue has it there and keeps the entry itself as the value; a list
// never told shows and keeps the same text (file names, formats).
#include <QString>

class QComboBox;

namespace tl {

// From now on the list shows its entries as catalogued under context;
// entries already in it are shown so too. UI thread only.
void ShowEntriesTranslated(QComboBox& combo, const char* context);

// Appends value, shown as the list's context has it.
void AddEntry(QComboBox& combo, const QString& value);

// The value of the entry at index (empty when there is none).
QString EntryValue(const QComboBox& combo, int index);

// The position of the first entry whose value is value, ignoring case when
// caseSensitive is false; -1 when there is none.
int FindEntry(const QComboBox& combo, const QString& value, bool caseSensitive);

}  // namespace tl
