#include "skin/widgets/SkinnedDialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QWindow>

#include "res/SkinResources.h"
#include "skin/SkinRegion.h"
#include "skin/widgets/SkinButton.h"
#include "skin/widgets/SkinRegionMask.h"

namespace tl {

CSkinnedDialog::CSkinnedDialog(DialogTemplate tmpl, QWidget* parent) : CDialogBase(std::move(tmpl), parent) {
  // The picture's key colour becomes see-through: under a compositor
  // (Wayland, a composited X desktop) the mask steers only the pointer,
  // so the shape has to be in the pixels themselves. Set before the
  // window exists, as the window system takes it at creation.
  setAttribute(Qt::WA_TranslucentBackground);
}

void CSkinnedDialog::SetUpSkin(SkinWindowId window) {
  // There is no caption to remove: the window never had one.
  const SkinWindow& skin = GetSkinWindow(window);
  LoadSkinBackground(skin.backgroundId);
  if (window != SkinWindowId::Main) {
    UseControlGrey();
  }
  for (const SkinButtonEntry& entry : SkinButtonsOf(window)) {
    if (auto* button = qobject_cast<CSkinButton*>(GetDlgItem(entry.controlId))) {
      SetUpSkinButton(*button, entry.normal.id, entry.hover.id, skin.fadeStep);
    }
  }
}

bool CSkinnedDialog::LoadSkinBackground(int backgroundId) {
  const bool shaped = SetSkinBackground(LoadSkinImage(backgroundId));
  m_nBackgroundId = m_bmpBackground.isNull() ? 0 : backgroundId;
  return shaped;
}

bool CSkinnedDialog::SetSkinBackground(const QImage& picture) {
  m_nBackgroundId = 0;
  m_bmpFace = QPixmap();
  if (picture.isNull()) {
    m_bmpBackground = QPixmap();
    return false;
  }
  // The window is cut to the picture: what lies beyond it is never seen,
  // so the window is no larger than the picture either.
  setFixedSize(size().boundedTo(picture.size()));
  const bool shaped = SetSkinRegion(*this, picture, kSkinKey, kSkinKeyTolerance);
  m_bmpBackground = QPixmap::fromImage(KeyColourToAlpha(picture, kSkinKey, kSkinKeyTolerance));
  update();
  return shaped;
}

void CSkinnedDialog::UseControlGrey() {
  m_brCtlBack = QBrush(kControlGrey);
  QPalette grey = palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button}) {
    grey.setBrush(QPalette::All, role, m_brCtlBack);
  }
  setPalette(grey);
  // Every control fills its whole rectangle with the grey, statics and
  // check boxes included, as on the panels of the pictures; the skin
  // buttons paint themselves.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<CSkinButton*>(child) == nullptr) {
      child->setAutoFillBackground(true);
    }
  }
}

void CSkinnedDialog::SetUpSkinButton(CSkinButton& button, int normalId, int hoverId, int fadeStep) {
  button.SetBitmaps(normalId, hoverId, hoverId, 0, 0, CSkinButton::kDrawFade, 0, 0);
  button.SetFadeBitmaps(normalId, hoverId, fadeStep);
}

const QPixmap& CSkinnedDialog::FaceFor(qreal devicePixelRatio) {
  const int scale = SkinArtScale(devicePixelRatio);
  if (m_nBackgroundId == 0 || scale == 1) {
    return m_bmpBackground;
  }
  if (m_bmpFace.isNull() || m_bmpFace.devicePixelRatio() != scale) {
    const QImage face = KeyColourToAlpha(LoadSkinImage(m_nBackgroundId, devicePixelRatio), kSkinKey, kSkinKeyTolerance);
    m_bmpFace = face.isNull() ? QPixmap() : QPixmap::fromImage(face);
  }
  return m_bmpFace.isNull() ? m_bmpBackground : m_bmpFace;
}

void CSkinnedDialog::paintEvent(QPaintEvent*) {
  // One block from the picture's corner to the window's, the picture's
  // own logical size; the controls paint themselves over it. The window
  // is see-through, so one without its picture is filled plain instead.
  if (m_bmpBackground.isNull()) {
    QPainter(this).fillRect(rect(), palette().window());
  } else {
    const qreal ratio = devicePixelRatioF();
    const QPixmap& face = FaceFor(ratio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, NeedsSmoothScaling(face.devicePixelRatio(), ratio));
    painter.drawPixmap(0, 0, face);
  }
}

void CSkinnedDialog::mousePressEvent(QMouseEvent* event) {
  // Only presses that no control took arrive here: the bare face.
  if (event->button() != Qt::LeftButton) {
    CDialogBase::mousePressEvent(event);
    return;
  }
  QWindow* window = windowHandle();
  if (window != nullptr && window->startSystemMove()) {
    return;
  }
  // The window system does not move windows for us: follow the pointer.
  m_bDragging = true;
  m_ptDragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
  event->accept();
}

void CSkinnedDialog::mouseMoveEvent(QMouseEvent* event) {
  if (m_bDragging && (event->buttons() & Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - m_ptDragOffset);
    event->accept();
    return;
  }
  CDialogBase::mouseMoveEvent(event);
}

void CSkinnedDialog::mouseReleaseEvent(QMouseEvent* event) {
  if (m_bDragging && event->button() == Qt::LeftButton) {
    m_bDragging = false;
    event->accept();
    return;
  }
  CDialogBase::mouseReleaseEvent(event);
}

}  // namespace tl
