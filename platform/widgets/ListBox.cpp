#include "platform/widgets/ListBox.h"

#include <QFocusEvent>
#include <QPainter>
#include <algorithm>

#include "platform/Paths.h"

namespace tl {

CListBox::CListBox(bool sorted, QWidget* parent) : QListWidget(parent), m_bSorted(sorted) {
  // The list's own sorting would ignore our rule for equal texts.
  setSortingEnabled(false);
}

bool CListBox::event(QEvent* event) {
  const bool handled = QListWidget::event(event);
  // The frame is painted on the list itself, around its viewport.
  if (event->type() == QEvent::Paint && hasFocus() && frameWidth() > 0) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < std::min(frameWidth(), 2); ++i) {
      painter.drawRect(rect().adjusted(i, i, -1 - i, -1 - i));
    }
  }
  return handled;
}

void CListBox::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  update();
}

void CListBox::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  update();
}

int CListBox::SortedPosition(const QStringList& entries, const QString& text) {
  // Byte-wise on the UTF-8 text with ASCII case folded, the same order the
  // in-memory list of the command-line front end keeps.
  const std::string key = AsciiLower(text.toStdString());
  for (int i = 0; i < entries.size(); ++i) {
    if (AsciiLower(entries[i].toStdString()) > key) {
      return i;
    }
  }
  return static_cast<int>(entries.size());
}

int CListBox::AddString(const QString& text) {
  if (!m_bSorted) {
    addItem(text);
    return count() - 1;
  }
  QStringList entries;
  entries.reserve(count());
  for (int i = 0; i < count(); ++i) {
    entries.append(item(i)->text());
  }
  const int pos = SortedPosition(entries, text);
  insertItem(pos, text);
  return pos;
}

}  // namespace tl
