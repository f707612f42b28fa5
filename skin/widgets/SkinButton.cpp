#include "skin/widgets/SkinButton.h"

#include <qdrawutil.h>
#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScopedValueRollback>
#include <algorithm>
#include <vector>

#include "platform/widgets/ControlFactory.h"
#include "platform/widgets/DialogBase.h"
#include "res/SkinResources.h"

namespace {

QPixmap LoadFromSkinResources(int id, qreal devicePixelRatio) { return tl::LoadSkinPixmap(id, devicePixelRatio); }

CSkinButton::BitmapLoader g_pfnLoadBitmap = &LoadFromSkinResources;

// Hidden on its own account, not merely inside a window not shown yet.
bool IsHiddenItself(const QWidget* widget) {
  return widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// The artwork's accent colour (res/art/look.json, "accent"): the focus mark
// is drawn in it, with a white line inside so that it shows on the grey
// panel, on the main window's dark sidebar and on the buttons' own fills.
const QColor kFocusAccent(0x1f, 0xb3, 0xc4);
constexpr qreal kFocusCornerRadius = 4;  // the pictures' own corner radius

// A picture by resource id for the screen of `button`: only the low 16 bits
// of the id count, and 0 is no picture.
QPixmap LoadBitmapById(int id, const QWidget& button) {
  const int resourceId = id & 0xFFFF;
  return resourceId == 0 ? QPixmap() : g_pfnLoadBitmap(resourceId, button.devicePixelRatioF());
}

// A picture's size in the button, whatever its pixel ratio.
QSize LogicalSize(const QPixmap& bitmap) { return bitmap.deviceIndependentSize().toSize(); }

// The top-left part of bitmap, `size` in logical pixels, in the picture's
// own pixels (what QPainter takes as a source rectangle).
QRectF SourcePart(const QPixmap& bitmap, QSizeF size) {
  return QRectF(QPointF(0, 0), size * bitmap.devicePixelRatio());
}

}  // namespace

void CSkinButton::SetBitmapLoader(BitmapLoader loader) {
  g_pfnLoadBitmap = loader != nullptr ? loader : &LoadFromSkinResources;
}

CSkinButton::CSkinButton(QWidget* parent) : QAbstractButton(parent) {
  // Every pointer move counts, not only those of a held button.
  setMouseTracking(true);
  m_timerFade.setInterval(kFadeTimerMs);
  connect(&m_timerFade, &QTimer::timeout, this, &CSkinButton::OnTimer);
}

CSkinButton::~CSkinButton() = default;

// ---- configuration ---------------------------------------------------------

void CSkinButton::SetBitmaps(int normal, int pressed, int hover, int disabled, int focus, int mode, int edge,
                             int inset) {
  // Each of the five is replaced, by nothing where its id is 0.
  m_bmpNormal = LoadBitmapById(normal, *this);
  m_bmpPressed = LoadBitmapById(pressed, *this);
  m_bmpHover = LoadBitmapById(hover, *this);
  m_bmpDisabled = LoadBitmapById(disabled, *this);
  m_bmpFocus = LoadBitmapById(focus, *this);
  if ((disabled & 0xFFFF) == 0 && (normal & 0xFFFF) != 0) {
    m_bmpDisabled = LoadBitmapById(normal, *this);
  }

  m_nDrawMode = static_cast<qint16>(mode);
  m_bEdge = static_cast<qint16>(edge) != 0;
  const qint16 focusInset = static_cast<qint16>(inset);
  m_nFocusInset = focusInset < 0 ? 0 : focusInset;
}

void CSkinButton::SetFadeBitmaps(int base, int overlay, int step) {
  m_nFadeStep = step;
  m_blend = SkinBlendFunction{};
  m_bmpFadeBase = LoadBitmapById(base, *this);
  m_bmpFadeOver = LoadBitmapById(overlay, *this);
  m_nFadeWidth = LogicalSize(m_bmpFadeBase).width();
  m_nFadeHeight = LogicalSize(m_bmpFadeBase).height();
}

int CSkinButton::KindFromStyle(quint32 style) {
  const quint32 low = style & 0xFF;
  if ((low & 3) == 3) {
    return kKindCheckBox;
  }
  if ((low & 9) == 9) {
    return kKindRadio;
  }
  return kKindPush;
}

void CSkinButton::PreSubclassWindow() {
  m_nKind = KindFromStyle(property(tl::kPropButtonStyle).toUInt());
  // Qt's checked state mirrors the mark of check boxes and radio buttons,
  // so that code asking any button for its check sees this one's.
  setCheckable(m_nKind != kKindPush);
  SyncQtCheck();
}

QSize CSkinButton::sizeHint() const { return m_bmpNormal.isNull() ? QSize(75, 23) : LogicalSize(m_bmpNormal); }

// ---- check mark ------------------------------------------------------------

void CSkinButton::SetCheck(int check) {
  m_bChecked = check != 0;
  if (m_nKind == kKindPush) {
    m_bChecked = false;
  }
  if (m_nKind == kKindRadio && check != 0) {
    PostUncheckToGroup();
  }
  SyncQtCheck();
  update();
}

int CSkinButton::GetCheck() const { return m_bChecked ? 1 : 0; }

void CSkinButton::ToggleCheck() {
  if (m_nKind == kKindCheckBox) {
    SetCheck(m_bChecked ? 0 : 1);
  } else if (m_nKind == kKindRadio) {
    SetCheck(1);
  }
}

void CSkinButton::PostUncheckToGroup() {
  QWidget* parent = parentWidget();
  if (parent == nullptr) {
    return;
  }
  std::vector<QWidget*> group;
  if (auto* dialog = qobject_cast<tl::CDialogBase*>(parent)) {
    group = dialog->GroupOf(this);
  }
  if (group.empty()) {
    for (CSkinButton* sibling : parent->findChildren<CSkinButton*>(Qt::FindDirectChildrenOnly)) {
      if (sibling->m_nKind == kKindRadio) {
        group.push_back(sibling);
      }
    }
  }
  for (QWidget* member : group) {
    // Walking a group passes over hidden and disabled controls.
    if (member != this && !IsHiddenItself(member) && member->isEnabledTo(parent)) {
      // Posted, not sent: the others keep their marks until the event
      // loop gets to them, after this check has been handled.
      QCoreApplication::postEvent(member, new QEvent(kSkinUncheckEvent));
    }
  }
}

void CSkinButton::SyncQtCheck() {
  if (isCheckable() && isChecked() != m_bChecked) {
    const QScopedValueRollback<bool> syncing(m_bSyncingCheck, true);
    setChecked(m_bChecked);
  }
}

void CSkinButton::checkStateSet() {
  // Someone set the checked state from outside (setChecked): that is a
  // check-mark setting like any other.
  if (!m_bSyncingCheck) {
    SetCheck(isChecked() ? 1 : 0);
  }
}

void CSkinButton::nextCheckState() {
  // A click does not toggle by itself: the mark follows the release and
  // the space bar, before the click is reported.
}

// ---- events ----------------------------------------------------------------

bool CSkinButton::event(QEvent* event) {
  if (event->type() == kSkinUncheckEvent) {
    if (m_bChecked) {
      m_bChecked = false;
      SyncQtCheck();
      update();
    }
    return true;
  }
  if (event->type() == QEvent::WindowDeactivate) {
    // Another window took over, maybe right over this one: no leave
    // event will come.
    ClearHover();
  }
  if (event->type() == QEvent::DynamicPropertyChange &&
      static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == tl::kPropButtonStyle) {
    PreSubclassWindow();
  }
  return QAbstractButton::event(event);
}

void CSkinButton::TrackPointer(bool leftHeld) {
  FadeOnPointerMove();
  if (m_bPressed && leftHeld) {
    // A held press: the pushed look follows the pointer (the base class
    // does that), and no leave tracking is asked for.
    return;
  }
  if (!m_bHover) {
    m_bHover = true;
    update();
  }
}

void CSkinButton::enterEvent(QEnterEvent* event) {
  // Arriving over the button is its first pointer move.
  TrackPointer((event->buttons() & Qt::LeftButton) != 0);
  QAbstractButton::enterEvent(event);
}

void CSkinButton::mouseMoveEvent(QMouseEvent* event) {
  const bool leftHeld = (event->buttons() & Qt::LeftButton) != 0;
  TrackPointer(leftHeld);
  if (m_bPressed) {
    QAbstractButton::mouseMoveEvent(event);
  } else {
    event->ignore();
  }
}

void CSkinButton::leaveEvent(QEvent* event) {
  // Leaving counts only while leave tracking is on: a press turns it off,
  // so a press dragged off and released outside keeps the hover look
  // until the pointer next comes and goes.
  if (m_bHover) {
    FadeOnPointerLeave();
    m_bHover = false;
    update();
  }
  QAbstractButton::leaveEvent(event);
}

void CSkinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractButton::mousePressEvent(event);
    return;
  }
  FadeOnButtonDown();
  m_bHover = false;
  m_bFocusByMouse = true;
  QAbstractButton::mousePressEvent(event);
  m_bPressed = true;
  update();
}

void CSkinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractButton::mouseReleaseEvent(event);
    return;
  }
  FadeOnButtonUp();
  // The mark changes before the click is reported, so a click handler
  // already reads the new state.
  if (m_nKind != kKindPush && hitButton(event->position().toPoint())) {
    ToggleCheck();
  }
  m_bPressed = false;
  QAbstractButton::mouseReleaseEvent(event);
  update();
}

void CSkinButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // A fast second click is a press like the first. Where the window system
  // has already delivered that press, the double click adds nothing.
  if (event->button() == Qt::LeftButton && !m_bPressed) {
    QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    mousePressEvent(&press);
  }
  event->accept();
}

void CSkinButton::focusInEvent(QFocusEvent* event) {
  // Coming back with its window keeps the way the focus first came.
  if (event->reason() != Qt::ActiveWindowFocusReason) {
    m_bFocusByMouse = event->reason() == Qt::MouseFocusReason;
  }
  QAbstractButton::focusInEvent(event);
}

void CSkinButton::focusOutEvent(QFocusEvent* event) {
  if (m_bPressed) {
    m_bPressed = false;
    setDown(false);
  }
  QAbstractButton::focusOutEvent(event);
}

void CSkinButton::keyPressEvent(QKeyEvent* event) {
  // Every key-down counts, repeats included.
  if (m_bFocusByMouse) {
    m_bFocusByMouse = false;
    update();
  }
  if (m_nKind != kKindPush && event->key() == Qt::Key_Space) {
    ToggleCheck();
  }
  QAbstractButton::keyPressEvent(event);
}

void CSkinButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    ClearHover();
  }
  QAbstractButton::changeEvent(event);
}

void CSkinButton::hideEvent(QHideEvent* event) {
  ClearHover();
  QAbstractButton::hideEvent(event);
}

void CSkinButton::ClearHover() {
  m_bHover = false;
  if (!isVisible()) {
    // Nothing paints a hidden button, so no fade could run: it comes
    // back in its normal look.
    m_bPointerInside = false;
    m_timerFade.stop();
    m_nFadeDir = tl::kFadeIdle;
    m_nFadeLevel = tl::kFadeLevelMin;
    m_blend.SourceConstantAlpha = 0;
    return;
  }
  if (m_bPointerInside || m_nFadeLevel != tl::kFadeLevelMin || m_nFadeDir == tl::kFadeIn) {
    FadeOnPointerLeave();
    update();
  }
}

// ---- fade ------------------------------------------------------------------

void CSkinButton::OnTimer() {
  if (!FadeTick()) {
    m_timerFade.stop();
  }
  m_blend.SourceConstantAlpha = static_cast<quint8>(m_nFadeLevel & 0xFF);
  update(m_rcFade);
}

void CSkinButton::RecordFade(const QRect& item) {
  m_rcFade = item;
  m_bFadeRecorded = true;
  // The timer runs while a fade is under way; an idle one would only
  // repaint the same blend.
  if (m_nFadeDir != tl::kFadeIdle && !m_timerFade.isActive()) {
    m_timerFade.start();
  }
}

void CSkinButton::PaintFade(QPainter& painter) const {
  const int width = m_nFadeWidth;
  const int height = m_nFadeHeight;
  if (width <= 0 || height <= 0) {
    return;
  }
  // The base at its own size, the overlay on top at the fade level (a
  // wider overlay's extra columns are left out), then the whole stretched
  // over the button. The blend has the base picture's pixel ratio, so a 2x
  // picture keeps its detail on a 2x screen.
  const qreal ratio = m_bmpFadeBase.devicePixelRatio();
  QImage blend(QSize(width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
  blend.setDevicePixelRatio(ratio);
  blend.fill(Qt::transparent);
  {
    QPainter canvas(&blend);
    canvas.drawPixmap(0, 0, m_bmpFadeBase);
    if (!m_bmpFadeOver.isNull()) {
      const QSize over = LogicalSize(m_bmpFadeOver);
      const QSize source(std::min(width, over.width()), std::min(height, over.height()));
      canvas.setOpacity(m_blend.SourceConstantAlpha / 255.0);
      canvas.drawPixmap(QRectF(QPoint(m_rcFade.left(), m_rcFade.top()), source), m_bmpFadeOver,
                        SourcePart(m_bmpFadeOver, source));
    }
  }
  // The dialog-unit rule makes some controls a pixel or two off their
  // pictures; a smooth stretch keeps the painted captions legible where a
  // plain one would drop or double whole rows and columns of letters. The
  // same holds between the scales the pictures are painted at.
  painter.setRenderHint(QPainter::SmoothPixmapTransform,
                        QSize(width, height) != m_rcFade.size() || tl::NeedsSmoothScaling(ratio, devicePixelRatioF()));
  painter.drawImage(m_rcFade, blend);
}

// ---- painting --------------------------------------------------------------

void CSkinButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  m_bFadeRecorded = false;
  DrawItem(painter);
  if (m_bFadeRecorded) {
    // In fade mode the blend covers whatever was drawn in its rectangle,
    // caption, edge and focus rectangle included; the focus mark goes
    // on top of it.
    PaintFade(painter);
    if (ShowsFocusMark()) {
      DrawFocusMark(painter);
    }
  }
}

bool CSkinButton::ShowsFocusMark() const { return hasFocus() && !m_bFocusByMouse; }

void CSkinButton::DrawFocusMark(QPainter& painter) const {
  const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (outer.width() < 4 || outer.height() < 4) {
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kFocusAccent, 1));
  painter.drawRoundedRect(outer, kFocusCornerRadius, kFocusCornerRadius);
  painter.setPen(QPen(Qt::white, 1));
  painter.drawRoundedRect(outer.adjusted(1, 1, -1, -1), kFocusCornerRadius - 1, kFocusCornerRadius - 1);
  painter.restore();
}

void CSkinButton::DrawItem(QPainter& painter) {
  const QRect item = rect();
  const int margin = m_nFocusInset + 2;
  QRect caption = item.adjusted(margin, 0, -margin, 0);

  if (!isEnabled()) {
    if (!PaintBitmap(painter, m_bmpDisabled, item)) {
      FillFace(painter, item);
    }
    if (m_bEdge) {
      qDrawWinPanel(&painter, item, palette(), false);
    }
    // Twice, the second copy one pixel up and left: an engraved look.
    DrawCaption(painter, caption);
    DrawCaption(painter, caption.translated(-1, -1));
    return;
  }

  if (isDown() || m_bChecked) {
    if (!PaintBitmap(painter, m_bmpPressed, item)) {
      FillFace(painter, item);
    }
    caption.translate(1, 1);
    if (m_bEdge) {
      qDrawWinPanel(&painter, item, palette(), true);
    }
  } else {
    if (m_bmpNormal.isNull()) {
      FillFace(painter, item);
    } else if (m_bHover && !m_bmpHover.isNull()) {
      PaintBitmap(painter, m_bmpHover, item);
    } else if (hasFocus() && !m_bmpFocus.isNull()) {
      PaintBitmap(painter, m_bmpFocus, item);
    } else {
      PaintBitmap(painter, m_bmpNormal, item);
    }
    if (m_bEdge) {
      qDrawWinPanel(&painter, item, palette(), false);
    }
  }
  DrawFocus(painter, item);
  DrawCaption(painter, caption);
}

void CSkinButton::FillFace(QPainter& painter, const QRect& item) const {
  painter.fillRect(item, palette().color(QPalette::Button));
}

bool CSkinButton::PaintBitmap(QPainter& painter, const QPixmap& bitmap, const QRect& item) {
  if (bitmap.isNull()) {
    return false;
  }
  // The item rectangle of a button starts at (0, 0), so its width and
  // height are also its right and bottom edges.
  const int left = item.left();
  const int top = item.top();
  const int width = item.width();
  const int height = item.height();
  if (width <= 0 || height <= 0) {
    return true;
  }
  switch (m_nDrawMode) {
    case kDrawCopy: {
      // Where the picture is smaller than the button, the window's face
      // shows through.
      const QSize part(std::min(width, LogicalSize(bitmap).width()), std::min(height, LogicalSize(bitmap).height()));
      painter.drawPixmap(QRectF(QPoint(left, top), part), bitmap, SourcePart(bitmap, part));
      break;
    }
    case kDrawTile: {
      const QSize tile = LogicalSize(bitmap);
      for (int y = top; y < height; y += tile.height()) {
        const int rowHeight = std::min(tile.height(), height - y);
        for (int x = left; x < width; x += tile.width()) {
          const QSize part(std::min(tile.width(), width - x), rowHeight);
          painter.drawPixmap(QRectF(QPoint(x, y), part), bitmap, SourcePart(bitmap, part));
        }
      }
      break;
    }
    case kDrawFade:
      if (!m_bmpFadeBase.isNull()) {
        RecordFade(item);
        break;
      }
      // Without fade pictures the state picture stands in, stretched.
      painter.drawPixmap(item, bitmap);
      break;
    default:
      painter.drawPixmap(item, bitmap);
      break;
  }
  return true;
}

void CSkinButton::DrawFocus(QPainter& painter, const QRect& item) {
  if (!hasFocus() || m_nFocusInset <= 0) {
    return;
  }
  const QRect focus = item.adjusted(m_nFocusInset, m_nFocusInset, -m_nFocusInset, -m_nFocusInset);
  if (focus.width() <= 0 || focus.height() <= 0) {
    return;
  }
  painter.save();
  painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(focus.adjusted(0, 0, -1, -1));
  painter.restore();
}

void CSkinButton::DrawCaption(QPainter& painter, const QRect& caption) const {
  if (text().isEmpty()) {
    return;
  }
  painter.setPen(palette().color(QPalette::ButtonText));
  painter.setFont(font());
  painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
}
