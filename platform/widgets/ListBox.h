#pragma once
// A list box that, when sorted, places each new text as a sorted list box
// does: before the first entry that sorts after it, ignoring case, so equal
// texts keep the order in which they came.
#include <QListWidget>
#include <string>

namespace tl {

class CListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit CListBox(bool sorted, QWidget* parent = nullptr);

  bool IsSorted() const { return m_bSorted; }
  // Adds text and returns its position.
  int AddString(const QString& text);

  // Where a sorted list of entries takes text.
  static int SortedPosition(const QStringList& entries, const QString& text);

 protected:
  // The style marks a focused list only at its current entry, so an empty
  // list, or one without a current entry, would show nothing: the frame
  // itself carries the focus, in the colour line edits show theirs in.
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool m_bSorted;
};

}  // namespace tl
