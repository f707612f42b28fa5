/*
 * Shows long paths shortened in a closed drop-down list and widens its open list, through an event
 * filter on an ordinary QComboBox. Apply makes the filter a child of the box, so the reference it
 * holds lasts as long as it is needed. Mouse and key presses refit the list, and each paint
 * compares the shortened text with the full one to decide who draws.
 */
#include "platform/widgets/PathComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

// Both measuring and painting start from this option, so the text is cut for the same box that
// gets drawn.
QStyleOptionComboBox OptionOf(const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = false;
  option.frame = true;
  option.currentText = combo.currentText();
  option.currentIcon = combo.itemIcon(combo.currentIndex());
  option.subControls = QStyle::SC_All;
  if (combo.hasFocus()) option.state |= QStyle::State_HasFocus;
  return option;
}

}  // namespace

CPathComboLook::CPathComboLook(QComboBox& combo) : QObject(&combo), m_combo(combo) {}

CPathComboLook* CPathComboLook::Apply(QComboBox& combo) {
  Q_ASSERT(IsUiThread());
  auto* look = new CPathComboLook(combo);
  combo.installEventFilter(look);
  combo.view()->setTextElideMode(Qt::ElideMiddle);
  connect(&combo, &QComboBox::currentTextChanged, look, [&combo](const QString& text) { combo.setToolTip(text); });
  return look;
}

QString CPathComboLook::ShownText(const QComboBox& combo) {
  const QStyleOptionComboBox option = OptionOf(combo);
  const int width =
      combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
  // The max keeps the width from going negative in a box whose edit field is under 2 pixels wide.
  return combo.fontMetrics().elidedText(combo.currentText(), Qt::ElideMiddle, std::max(0, width - 2));
}

// The open list as wide as its longest path, with room for its frame and
// scroll bar, never narrower than the box nor wider than the window.
void CPathComboLook::FitOpenList() {
  int widest = 0;
  for (int i = 0; i < m_combo.count(); ++i) {
    widest = std::max(widest, m_combo.fontMetrics().horizontalAdvance(m_combo.itemText(i)));
  }
  const int wanted =
      widest + 4 * m_combo.fontMetrics().averageCharWidth() + m_combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int room = std::max(m_combo.width(), m_combo.window()->width() - m_combo.x());
  // room is at least the box's width, so clamp's bounds stay in order. A box 200 wide at x 20 in a
  // window 600 wide has room 580: a wanted 700 becomes 580, a wanted 150 becomes 200.
  m_combo.view()->setMinimumWidth(std::clamp(wanted, m_combo.width(), room));
}

bool CPathComboLook::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &m_combo) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
    FitOpenList();  // before the list opens
  }
  if (event->type() != QEvent::Paint) return QObject::eventFilter(watched, event);
  const QString shown = ShownText(m_combo);
  if (shown == m_combo.currentText()) return false;  // the box paints itself
  QStylePainter painter(&m_combo);
  painter.setPen(m_combo.palette().color(QPalette::Text));
  QStyleOptionComboBox option = OptionOf(m_combo);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // The frame and arrow are drawn first, then the label over them with the shortened text.
  option.currentText = shown;
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  // Stops the box's own painting, which would draw the full text over this.
  return true;
}

}  // namespace tl
