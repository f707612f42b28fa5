/*
 * Turns one control of a dialog template into a live Qt widget, and reads or writes the text of
 * such a widget whatever its class. CreateTemplateControl lets MakeWidget pick a maker by the
 * control's kind, then applies what the kinds share: pixel rectangle, properties, enabled and
 * hidden state, mouse and drop handling. No state is kept here; id and style travel on the widget
 * as properties. CDialogBase reads them for tab stops and wiring, so they must be set before it
 * does either. The parent owns the widget.
 */
#include "platform/widgets/ControlFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "platform/widgets/IndicatorStyle.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/ListEntries.h"

namespace tl {

namespace {

bool Has(const ControlTemplate& c, std::uint32_t flag) { return (c.style & flag) != 0; }

// A control with the flag shows its bar only once the content overflows; one without it never
// shows a bar, even when text is cut off.
Qt::ScrollBarPolicy ScrollPolicy(const ControlTemplate& c, std::uint32_t flag) {
  return Has(c, flag) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

QFrame::Shape FrameShape(const ControlTemplate& c) {
  return Has(c, ControlStyle::kBorder) ? QFrame::StyledPanel : QFrame::NoFrame;
}

QWidget* MakePushButton(const ControlTemplate& c, QWidget* parent) {
  auto* button = new QPushButton(QString::fromStdString(c.text), parent);
  button->setDefault(Has(c, ControlStyle::kDefault));
  return button;
}

QWidget* MakeEdit(const ControlTemplate& c, QWidget* parent) {
  auto* edit = new QLineEdit(QString::fromStdString(c.text), parent);
  edit->setFrame(Has(c, ControlStyle::kBorder));
  edit->setReadOnly(Has(c, ControlStyle::kReadOnly));
  if (Has(c, ControlStyle::kNumber)) {
    // Only typing and pasting are held to digits; a program may still
    // set any text, as with a number-only edit control.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  }
  return edit;
}

QWidget* MakeLogBox(const ControlTemplate& c, QWidget* parent) {
  auto* log = new QPlainTextEdit(QString::fromStdString(c.text), parent);
  // Set whatever kReadOnly says: a log takes no typing, while SetControlText can still replace its
  // text.
  log->setReadOnly(true);
  log->setFrameShape(FrameShape(c));
  log->setVerticalScrollBarPolicy(ScrollPolicy(c, ControlStyle::kVScroll));
  log->setHorizontalScrollBarPolicy(ScrollPolicy(c, ControlStyle::kHScroll));
  log->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  return log;
}

QWidget* MakeListBox(const ControlTemplate& c, QWidget* parent) {
  auto* list = new CListBox(Has(c, ControlStyle::kSorted), parent);
  list->setFrameShape(FrameShape(c));
  list->setVerticalScrollBarPolicy(ScrollPolicy(c, ControlStyle::kVScroll));
  list->setHorizontalScrollBarPolicy(ScrollPolicy(c, ControlStyle::kHScroll));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const std::string& entry : c.entries) {
    list->AddString(QString::fromStdString(entry));
  }
  return list;
}

QWidget* MakeDropDownList(const ControlTemplate& c, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(false);
  // Qt selects the first item added to an empty combo box, so the selection can only be cleared
  // after this loop.
  for (const std::string& entry : c.entries) {
    combo->addItem(QString::fromStdString(entry));
  }
  // A new drop-down list has no selection until one is chosen.
  combo->setCurrentIndex(-1);
  // The template height beyond the closed box is what the open list shows.
  const int openHeight = DluToPixelsY(c.rect.cy) - kDropDownClosedHeightPx;
  const int itemHeight = QFontMetrics(parent->font()).height() + 2;
  // Whole rows only: 100 px of open height and 18 px rows give 100 / 18 = 5. The outer max keeps
  // one row when the template height does not exceed the closed box and openHeight is zero or
  // negative.
  combo->setMaxVisibleItems(std::max(1, openHeight / std::max(1, itemHeight)));
  return combo;
}

QWidget* MakeStatic(const ControlTemplate& c, QWidget* parent) {
  auto* label = new QLabel(QString::fromStdString(c.text), parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Left to detect the format itself, Qt would render a caption that looks like HTML as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A check box or radio button whose mark fits its template rectangle at
// every dpi.
QWidget* WithWholeMarks(QAbstractButton* button) {
  // setStyle takes no ownership, so the shared style has to outlive the buttons that use it.
  button->setStyle(CIndicatorStyle::Shared());
  return button;
}

// Static, and a value that matches no case, end at MakeStatic, so there is a widget for any kind.
QWidget* MakeWidget(const ControlTemplate& c, QWidget* parent) {
  switch (c.kind) {
    case ControlKind::PushButton:
      return MakePushButton(c, parent);
    case ControlKind::CheckBox:
      return WithWholeMarks(new QCheckBox(QString::fromStdString(c.text), parent));
    case ControlKind::RadioButton:
      return WithWholeMarks(new QRadioButton(QString::fromStdString(c.text), parent));
    case ControlKind::Edit:
      return MakeEdit(c, parent);
    case ControlKind::LogBox:
      return MakeLogBox(c, parent);
    case ControlKind::ListBox:
      return MakeListBox(c, parent);
    case ControlKind::DropDownList:
      return MakeDropDownList(c, parent);
    case ControlKind::Static:
      break;
  }
  return MakeStatic(c, parent);
}

}  // namespace

// The template height of a drop-down list includes its open list, so the closed box's height
// replaces it here; MakeDropDownList turns the rest into a row count.
PixelRect ControlPixelRect(const ControlTemplate& control, const DluBase& base) {
  PixelRect rect = DluToPixels(control.rect, base);
  if (control.kind == ControlKind::DropDownList) {
    // One edit line of 12 dialog units.
    rect.height = base == DluBase{} ? kDropDownClosedHeightPx : DluToPixelsY(12, base);
  }
  return rect;
}

QWidget* CreateTemplateControl(const ControlTemplate& control, QWidget* parent, const DluBase& base) {
  QWidget* widget = MakeWidget(control, parent);
  const PixelRect rect = ControlPixelRect(control, base);
  widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
  widget->setProperty(kPropControlId, control.id);
  widget->setProperty(kPropStyle, static_cast<uint>(control.style));
  // CDialogBase tells radio buttons by the low four bits of this value, and DdxControl copies all
  // three properties to the widget that replaces this one.
  widget->setProperty(kPropButtonStyle, static_cast<uint>(ClassicButtonStyle(control)));
  widget->setObjectName(QStringLiteral("ctl%1").arg(control.id));
  widget->setEnabled((control.style & ControlStyle::kDisabled) == 0);
  // In a dialog not yet shown, true only lets the control appear along with the dialog.
  widget->setVisible((control.style & ControlStyle::kHidden) == 0);
  // A control keeps the presses it does not use, as a control window does;
  // only static texts let them through to the dialog beneath.
  widget->setAttribute(Qt::WA_NoMousePropagation, control.kind != ControlKind::Static);
  // Controls take no drops of their own: dropped files reach the dialog.
  widget->setAcceptDrops(false);
  return widget;
}

// A null control fails every cast and gives an empty string. A kind without a branch, such as a
// list box, gives its window title.
QString ControlText(const QWidget* control) {
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
    return button->text();
  }
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
    return edit->text();
  }
  if (auto* log = qobject_cast<const QPlainTextEdit*>(control)) {
    return log->toPlainText();
  }
  if (auto* combo = qobject_cast<const QComboBox*>(control)) {
    return EntryValue(*combo, combo->currentIndex());
  }
  if (auto* label = qobject_cast<const QLabel*>(control)) {
    return label->text();
  }
  return control != nullptr ? control->windowTitle() : QString();
}

// Does nothing on null. Selecting a drop-down entry this way does not emit activated, the signal
// CDialogBase listens to, so OnSelChange runs for the user's choices and not for this call.
void SetControlText(QWidget* control, const QString& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(text);
  } else if (auto* log = qobject_cast<QPlainTextEdit*>(control)) {
    log->setPlainText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // A drop-down list has no edit field; its text is its selected entry.
    combo->setCurrentIndex(FindEntry(*combo, text, false));
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else if (control != nullptr) {
    control->setWindowTitle(text);
  }
}

}  // namespace tl
