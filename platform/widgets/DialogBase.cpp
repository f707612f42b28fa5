#include "platform/widgets/DialogBase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTimerEvent>
#include <QUrl>
#include <algorithm>

#include "platform/ReadingOrder.h"
#include "platform/widgets/AccessibleComboBox.h"
#include "platform/widgets/AccessibleRadioButton.h"
#include "platform/widgets/ControlFactory.h"

namespace tl {

namespace {

// The shortest period a dialog timer has.
constexpr int kMinTimerMs = 10;

QFont TemplateFont(const DialogTemplate& tmpl) {
  QFont font(QString::fromStdString(tmpl.fontFace));
  font.setPixelSize(PointsToPixels(tmpl.fontPoints));
  return font;
}

Qt::WindowFlags TemplateWindowFlags(const DialogTemplate& tmpl) {
  // No frame and no caption: the face of the window is all there is.
  const Qt::WindowFlags kind = (tmpl.style & DialogStyle::kAppWindow) ? Qt::Window : Qt::Dialog;
  return kind | Qt::FramelessWindowHint;
}

// A radio button of the template, automatic or not, whatever widget stands
// for it.
bool IsRadioButton(const QWidget* widget) {
  // The button kind sits in the low four bits; the mask drops the higher ones, which would upset
  // the comparison.
  const std::uint32_t style = widget->property(kPropButtonStyle).toUInt() & 0xF;
  return style == kBsRadioButton || style == kBsAutoRadioButton;
}

bool IsAutoRadioButton(const QWidget* widget) {
  return (widget->property(kPropButtonStyle).toUInt() & 0xF) == kBsAutoRadioButton;
}

Qt::FocusPolicy WithTabFocus(Qt::FocusPolicy policy, bool tabStop) {
  // Changes the tab bit alone: StrongFocus without it still takes the focus from a click.
  const int flags = tabStop ? (policy | Qt::TabFocus) : (policy & ~Qt::TabFocus);
  return static_cast<Qt::FocusPolicy>(flags);
}

std::string Translated(const std::string& context, const std::string& text) {
  if (text.empty()) {
    return text;
  }
  return QCoreApplication::translate(context.c_str(), text.c_str()).toStdString();
}

// The template in the windows' language: its caption, the controls' own
// texts and the accessible names. List entries stay: the window reads them
// back as values ("All", "(Default)").
DialogTemplate TranslatedTemplate(DialogTemplate tmpl) {
  if (tmpl.context.empty()) {
    return tmpl;
  }
  tmpl.caption = Translated(tmpl.context, tmpl.caption);
  for (ControlTemplate& control : tmpl.controls) {
    control.text = Translated(tmpl.context, control.text);
  }
  for (ControlName& name : tmpl.names) {
    name.name = Translated(tmpl.context, name.name);
  }
  return tmpl;
}

}  // namespace

CDialogBase::CDialogBase(DialogTemplate tmpl, QWidget* parent)
    : QDialog(parent, TemplateWindowFlags(tmpl)), m_template(TranslatedTemplate(std::move(tmpl))) {
  InstallAccessibleComboBox();
  InstallAccessibleRadioButton();
  setFont(TemplateFont(m_template));
  setWindowTitle(QString::fromStdString(m_template.caption));
  const DluBase base = DialogBaseUnits();
  setFixedSize(DluToPixelsX(m_template.cx, base), DluToPixelsY(m_template.cy, base));
  setAcceptDrops((m_template.style & DialogStyle::kAcceptFiles) != 0);
  setModal(false);
}

CDialogBase::~CDialogBase() = default;

DluBase CDialogBase::DialogBaseUnits() const {
  // The font is set in pixels, so it draws at the same size on every
  // screen resolution and the template keeps its pixel layout; a dialog
  // given a larger font grows with it.
  return DluBaseForFont(QFontInfo(font()).pixelSize(), m_template.fontPoints);
}

void CDialogBase::CreateControls() {
  const DluBase base = DialogBaseUnits();
  for (const ControlTemplate& control : m_template.controls) {
    QWidget* widget = CreateTemplateControl(control, this, base);
    m_items[control.id] = widget;
    // Template order is the first tab order; SetDlgItemPosTop changes it later.
    m_tabOrder.push_back(control.id);
    ApplyTabStop(widget);
    NameControl(control.id, widget);
    WireControl(control.id, widget);
  }
}

// Tab reaches only the controls the template marks as tab stops. The others
// still take the focus from a click (a log's text can then be selected and
// copied), and statics take none at all.
void CDialogBase::ApplyTabStop(QWidget* widget) {
  if (widget->focusPolicy() == Qt::NoFocus) {
    return;
  }
  const bool tabStop = (widget->property(kPropStyle).toUInt() & ControlStyle::kTabStop) != 0;
  widget->setFocusPolicy(WithTabFocus(widget->focusPolicy(), tabStop));
}

void CDialogBase::NameControl(int id, QWidget* widget) {
  for (const ControlName& name : m_template.names) {
    if (name.id == id) {
      widget->setAccessibleName(QString::fromStdString(name.name));
      return;
    }
  }
}

void CDialogBase::WireControl(int id, QWidget* widget) {
  if (IsRadioButton(widget)) {
    // The arrow keys move through the group (eventFilter), and Tab into
    // the group lands on its ticked button, as in a classic dialog.
    widget->installEventFilter(this);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      // toggled also fires when the program sets the tick, as through CheckDlgButton, so the tab
      // stop follows the mark and not just the user's clicks.
      connect(button, &QAbstractButton::toggled, this, [this, button](bool on) {
        if (on) {
          MoveTabStopTo(button);
        }
      });
    }
  }
  if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
    // Groups follow the template, not the widget tree.
    radio->setAutoExclusive(false);
    connect(radio, &QAbstractButton::clicked, this, [this, radio] { OnRadioClicked(radio); });
    // Returns before the general button branch below, which would send the command a second time;
    // OnRadioClicked sends it.
    return;
  }
  if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    const bool automatic = check->property(kPropStyle).toUInt() & ControlStyle::kAuto;
    // clicked arrives after Qt has flipped the mark, so a box that is not automatic is flipped
    // back first: unticked, ticked by the click, unticked again, and then the command runs. The
    // handler thus sees the mark as it was before the click.
    connect(check, &QAbstractButton::clicked, this, [this, check, id, automatic] {
      if (!automatic) {
        // A plain check box leaves its mark to the program.
        check->setChecked(!check->isChecked());
      }
      DispatchCommand(id);
    });
    return;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    connect(button, &QAbstractButton::clicked, this, [this, id] { DispatchCommand(id); });
    return;
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // activated reports the user's choices, even of the entry already selected, and stays silent
    // when the program sets the index.
    connect(combo, &QComboBox::activated, this, [this, id] { OnSelChange(id); });
    return;
  }
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    if (list->property(kPropStyle).toUInt() & ControlStyle::kNotify) {
      connect(list, &QListWidget::itemSelectionChanged, this, [this, id] { OnSelChange(id); });
    }
  }
}

// Runs after the click has already flipped the button, since auto-exclusive is off. A click on a
// ticked automatic button has just unticked it, and setChecked(true) puts the tick back; for a
// plain one the flip is undone. The marks are settled before the command goes out, so OnCommand
// can read them.
void CDialogBase::OnRadioClicked(QAbstractButton* radio) {
  const int id = GetDlgCtrlID(radio);
  const bool automatic = radio->property(kPropStyle).toUInt() & ControlStyle::kAuto;
  if (automatic) {
    // An automatic radio button ticks itself and clears the other radio
    // buttons of its group; a click on a ticked one keeps it ticked.
    radio->setChecked(true);
    // The group holds controls of every kind, so the cast below picks out the radio buttons and
    // leaves check boxes and others alone.
    for (QWidget* other : GroupOf(radio)) {
      auto* otherRadio = qobject_cast<QRadioButton*>(other);
      if (otherRadio != nullptr && otherRadio != radio) {
        otherRadio->setChecked(false);
      }
    }
  } else {
    radio->setChecked(!radio->isChecked());
  }
  DispatchCommand(id);
}

void CDialogBase::MoveTabStopTo(QAbstractButton* radio) {
  for (QWidget* member : GroupOf(radio)) {
    // Members with no focus policy are passed over, as adding the tab bit would let them take the
    // focus.
    if (IsRadioButton(member) && member->focusPolicy() != Qt::NoFocus) {
      member->setFocusPolicy(WithTabFocus(member->focusPolicy(), member == radio));
    }
  }
}

// The next (or previous) control of from's group, round its end, that is
// shown, enabled and takes the focus, gets the focus; an automatic radio
// button reached so is clicked, which ticks it and sends its command.
bool CDialogBase::MoveInGroup(QWidget* from, bool forward) {
  const std::vector<QWidget*> group = GroupOf(from);
  const auto self = std::find(group.begin(), group.end(), from);
  if (self == group.end()) {
    return false;
  }
  const std::size_t count = group.size();
  const std::size_t at = static_cast<std::size_t>(self - group.begin());
  for (std::size_t step = 1; step < count; ++step) {
    // Adding count before subtracting keeps the unsigned index from dropping below zero: in a
    // group of 4, going back from 0 gives (0 + 4 - 1) % 4 = 3. As step stays below count, the
    // search ends before it returns to from.
    QWidget* next = group[forward ? (at + step) % count : (at + count - step) % count];
    if (!next->isVisibleTo(this) || !next->isEnabled() || next->focusPolicy() == Qt::NoFocus) {
      continue;
    }
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (IsAutoRadioButton(next)) {
      if (auto* button = qobject_cast<QAbstractButton*>(next)) {
        button->click();
      }
    }
    return true;
  }
  return false;
}

bool CDialogBase::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::KeyPress && widget != nullptr && IsRadioButton(widget) && GetDlgCtrlID(widget) != 0) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys on the number pad carry the keypad modifier, which must not make them count as
    // modified keys.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool back = key->key() == Qt::Key_Up || key->key() == Qt::Key_Left;
    const bool ahead = key->key() == Qt::Key_Down || key->key() == Qt::Key_Right;
    if (mods == Qt::NoModifier && (back || ahead)) {
      MoveInGroup(widget, ahead);
      // The key is used up even when MoveInGroup finds nowhere to go; otherwise the button would
      // handle the arrow itself and could move the focus by the widget tree instead of the
      // template's groups.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CDialogBase::DispatchCommand(int id) {
  if (id == IDOK) {
    OnOK();
  } else if (id == IDCANCEL) {
    OnCancel();
  } else {
    OnCommand(id);
  }
}

std::vector<int> CDialogBase::TabOrder() const {
  std::vector<PlacedControl> placed;
  for (int id : m_tabOrder) {
    if (const QWidget* widget = GetDlgItem(id)) {
      const QRect r = widget->geometry();
      placed.push_back({id, {r.x(), r.y(), r.width(), r.height()}});
    }
  }
  return ReadingOrder(std::move(placed));
}

// Tab follows the controls as they stand (a layout correction may move
// them), not the order the template lists them in. Controls that take no
// focus are left out of the chain: Qt links none to or from them.
void CDialogBase::ApplyTabOrder() {
  QWidget* previous = nullptr;
  for (int id : TabOrder()) {
    QWidget* widget = GetDlgItem(id);
    if (widget == nullptr || widget->focusPolicy() == Qt::NoFocus) {
      continue;
    }
    if (previous != nullptr) {
      QWidget::setTabOrder(previous, widget);
    }
    previous = widget;
  }
}

// The first control Tab reaches takes the focus when the window first
// shows, as a keyboard user expects.
void CDialogBase::FocusFirstTabStop() {
  for (int id : TabOrder()) {
    QWidget* widget = GetDlgItem(id);
    if (widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden()) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void CDialogBase::InitOnce() {
  if (m_bCreated) {
    return;
  }
  m_bCreated = true;
  CreateControls();
  const bool defaultFocus = OnInitDialog();
  ApplyTabOrder();
  if (defaultFocus) {
    FocusFirstTabStop();
  }
}

int CDialogBase::DoModal() {
  InitOnce();
  // EndDialog looks at this flag to choose between leaving exec and hiding, so it must be set
  // before exec starts. A later DoModal on the same object reuses its controls and does not run
  // OnInitDialog again.
  m_bInModal = true;
  setModal(true);
  const int result = exec();
  m_bInModal = false;
  setModal(false);
  return result;
}

bool CDialogBase::Create(QWidget* parent) {
  if (m_bCreated) {
    return false;
  }
  if (parent != parentWidget()) {
    // Owned, not embedded: the flags keep it a window of its own.
    setParent(parent, windowFlags());
  }
  InitOnce();
  if (m_template.style & DialogStyle::kVisible) {
    show();
  }
  return true;
}

void CDialogBase::EndDialog(int result) {
  m_nResult = result;
  if (m_bInModal) {
    // done ends the loop that exec runs. accept or reject would not do here: they are overridden
    // to call OnOK and OnCancel, whose base versions come back to EndDialog.
    QDialog::done(result);
  } else {
    hide();
  }
}

bool CDialogBase::OnInitDialog() {
  // An override that does not call this base version must run DoDataExchange itself, or its
  // members stay unbound.
  DoDataExchange();
  return true;
}

void CDialogBase::OnOK() { EndDialog(IDOK); }

void CDialogBase::OnCancel() { EndDialog(IDCANCEL); }

void CDialogBase::OnTimer(int) {}

void CDialogBase::OnCommand(int) {}

void CDialogBase::OnSelChange(int) {}

void CDialogBase::OnDropFiles(const std::vector<std::string>&) {}

namespace {

// Keeps local files and drops other links: two files and a web address give two paths. An empty
// result makes both drag handlers below fall back to QDialog.
std::vector<std::string> DroppedPaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls()) {
    return paths;
  }
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) {
      paths.push_back(url.toLocalFile().toStdString());
    }
  }
  return paths;
}

}  // namespace

void CDialogBase::dragEnterEvent(QDragEnterEvent* event) {
  if ((m_template.style & DialogStyle::kAcceptFiles) && !DroppedPaths(event->mimeData()).empty()) {
    event->acceptProposedAction();
    return;
  }
  QDialog::dragEnterEvent(event);
}

void CDialogBase::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = DroppedPaths(event->mimeData());
  if ((m_template.style & DialogStyle::kAcceptFiles) && !paths.empty()) {
    event->acceptProposedAction();
    OnDropFiles(paths);
    return;
  }
  QDialog::dropEvent(event);
}

QWidget* CDialogBase::GetDlgItem(int id) const {
  const auto it = m_items.find(id);
  // A known id can still give null, because the QPointer empties itself when its widget is
  // destroyed.
  return it == m_items.end() ? nullptr : it->second.data();
}

int CDialogBase::GetDlgCtrlID(const QWidget* control) const {
  for (const auto& [id, widget] : m_items) {
    // The null test matters because an emptied QPointer equals null, so a null control would
    // otherwise be given the id of a destroyed widget. The result 0 means no control, so a
    // template control needs an id other than 0.
    if (widget == control && control != nullptr) {
      return id;
    }
  }
  return 0;
}

void CDialogBase::SetDlgItemText(int id, const std::string& text) {
  // An id without a widget passes null on, which SetControlText ignores.
  SetControlText(GetDlgItem(id), QString::fromStdString(text));
}

std::string CDialogBase::GetDlgItemText(int id) const {
  QWidget* widget = GetDlgItem(id);
  return widget != nullptr ? ControlText(widget).toStdString() : std::string();
}

void CDialogBase::CheckDlgButton(int id, int check) {
  if (auto* button = GetDlgItemAs<QAbstractButton>(id)) {
    // Sends no command, as setChecked does not emit clicked. The other radio buttons of a group
    // are not unticked here; a caller that moves a tick must clear the old one too.
    button->setChecked(check != 0);
  }
}

int CDialogBase::IsDlgButtonChecked(int id) const {
  auto* button = GetDlgItemAs<QAbstractButton>(id);
  return button != nullptr && button->isChecked() ? 1 : 0;
}

void CDialogBase::ShowDlgItem(int id, bool show) {
  if (QWidget* widget = GetDlgItem(id)) {
    widget->setVisible(show);
  }
}

void CDialogBase::SetDlgItemPosTop(int id, int x, int y, int cx, int cy) {
  QWidget* widget = GetDlgItem(id);
  if (widget == nullptr) {
    return;
  }
  widget->setGeometry(x, y, cx, cy);
  widget->raise();
  widget->show();
  // Tab follows the new place.
  ApplyTabOrder();
}

void CDialogBase::SetWindowText(const std::string& text) { setWindowTitle(QString::fromStdString(text)); }

std::string CDialogBase::GetWindowText() const { return windowTitle().toStdString(); }

void CDialogBase::SetTimer(int id, int milliseconds) {
  // The old Qt timer must be stopped before its entry is overwritten, or it would keep firing with
  // nothing left to stop it by.
  KillTimer(id);
  m_timers[id] = startTimer(std::max(milliseconds, kMinTimerMs));
}

void CDialogBase::KillTimer(int id) {
  const auto it = m_timers.find(id);
  if (it != m_timers.end()) {
    killTimer(it->second);
    m_timers.erase(it);
  }
}

bool CDialogBase::HasTimer(int id) const { return m_timers.count(id) != 0; }

void CDialogBase::timerEvent(QTimerEvent* event) {
  for (const auto& [id, timerId] : m_timers) {
    if (timerId == event->timerId()) {
      OnTimer(id);
      // Leaves the loop at once, because OnTimer may call SetTimer or KillTimer and so change the
      // map being walked.
      return;
    }
  }
  QDialog::timerEvent(event);
}

void CDialogBase::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier && event->key() == Qt::Key_Escape) {
    DispatchCommand(IDCANCEL);
    return;
  }
  if (mods == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    if (EnterStaysInList(focusWidget())) {
      return;
    }
    // A focused push button that lets Enter through still means itself.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    const int focusedId = button != nullptr ? GetDlgCtrlID(button) : 0;
    DispatchCommand(focusedId != 0 && button->isEnabled() ? focusedId : IDOK);
    return;
  }
  QWidget::keyPressEvent(event);
}

// Enter in a list, or in a drop-down list whose list is open, picks an
// entry there and is no command of the window: it never starts the job.
// Where the open list lets Enter through to the window (it does under some
// window systems), the entry it shows chosen is taken, as the list itself
// would.
bool CDialogBase::EnterStaysInList(QWidget* focused) {
  if (auto* combo = qobject_cast<QComboBox*>(focused)) {
    QAbstractItemView* view = combo->view();
    if (view == nullptr || !view->isVisible()) {
      return false;
    }
    const int row = view->currentIndex().row();
    combo->hidePopup();
    if (row >= 0 && row < combo->count()) {
      combo->setCurrentIndex(row);
      emit combo->activated(row);
    }
    return true;
  }
  return qobject_cast<QAbstractItemView*>(focused) != nullptr;
}

void CDialogBase::closeEvent(QCloseEvent* event) {
  // Closing from the window system is the cancel command; the handler
  // decides whether the window goes.
  event->ignore();
  DispatchCommand(IDCANCEL);
}

// Widens from the control to both sides in the template. With ids 1 to 5 and kGroup on 1 and 4,
// asking for 3 steps back to 1 and forward to 4, which gives 1, 2, 3. Controls whose widget is
// gone are left out.
std::vector<QWidget*> CDialogBase::GroupOf(const QWidget* control) const {
  const int id = GetDlgCtrlID(control);
  const auto& controls = m_template.controls;
  const auto self =
      std::find_if(controls.begin(), controls.end(), [id](const ControlTemplate& c) { return c.id == id; });
  if (id == 0 || self == controls.end()) {
    return {};
  }
  auto first = self;
  while (first != controls.begin() && (first->style & ControlStyle::kGroup) == 0) {
    --first;
  }
  auto last = self + 1;
  while (last != controls.end() && (last->style & ControlStyle::kGroup) == 0) {
    ++last;
  }
  std::vector<QWidget*> group;
  for (auto it = first; it != last; ++it) {
    if (QWidget* widget = GetDlgItem(it->id)) {
      group.push_back(widget);
    }
  }
  return group;
}

// Copies everything from the old widget before deleting it. The dialog becomes the Qt parent of
// control, so control must either be on the heap or be destroyed before the dialog deletes its
// children; a member of a derived dialog is, since members go before the base class.
void CDialogBase::DdxControl(int id, QWidget& control) {
  QWidget* old = GetDlgItem(id);
  if (old == nullptr || old == &control) {
    return;
  }
  control.setParent(this);
  control.setGeometry(old->geometry());
  control.setFont(old->font());
  control.setEnabled(old->isEnabled());
  control.setObjectName(old->objectName());
  control.setAttribute(Qt::WA_NoMousePropagation, old->testAttribute(Qt::WA_NoMousePropagation));
  for (const char* name : {kPropControlId, kPropStyle, kPropButtonStyle}) {
    control.setProperty(name, old->property(name));
  }
  control.setAccessibleName(old->accessibleName());
  // Reads the style property, so it has to follow the loop that copies the properties.
  ApplyTabStop(&control);
  if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
    button->setText(ControlText(old));
  }
  control.stackUnder(old);
  // isHidden tells whether the control itself was hidden; isVisible would be false for all
  // controls while the dialog is not yet shown.
  control.setVisible(!old->isHidden());
  m_items[id] = &control;
  delete old;
  // The old widget took its connections along when it was deleted, so a click on the new one sends
  // a single command. ApplyTabOrder then puts the new widget where the id stands in m_tabOrder.
  WireControl(id, &control);
  ApplyTabOrder();
}

}  // namespace tl
