/*
 * Places the bar by reading the pixels of the window's picture, then paints it as two adjoining
 * rectangles. The fill is worked out from the stored fraction and the current width, so it follows
 * a resize.
 */
#include "skin/widgets/ProgressStrip.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "skin/widgets/SkinnedDialog.h"

namespace tl {

QRect PanelStripRect(const QImage& face, const QRect& logBox, int thickness) {
  const QRect fallback(logBox.left(), logBox.bottom() + 1 + CProgressStrip::kStripGap, logBox.width(), thickness);
  const int x = logBox.left() + 2;
  int y = logBox.bottom() + 1;
  const QRgb grey = kControlGrey.rgb();
  if (face.isNull() || !face.valid(x, y) || face.pixel(x, y) != grey) {
    return fallback;
  }
  // With the log box ending at row 149 and grey down to row 159, y stops at 159 and a 3-pixel bar
  // gets top 155, leaving rows 158 and 159 free.
  while (face.valid(x, y + 1) && face.pixel(x, y + 1) == grey) {
    ++y;
  }
  const int top = y - CProgressStrip::kStripGap - thickness + 1;
  if (top <= logBox.bottom()) {
    return fallback;
  }
  return QRect(logBox.left(), top, logBox.width(), thickness);
}

CProgressStrip::CProgressStrip(QWidget* dialog) : QWidget(dialog) {
  setObjectName(QStringLiteral("ProgressStrip"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void CProgressStrip::PlaceUnder(const QImage& face, const QRect& logBox) {
  setGeometry(PanelStripRect(face, logBox, kThickness));
  raise();
}

void CProgressStrip::SetFraction(std::optional<double> fraction) {
  if (fraction) {
    fraction = std::clamp(*fraction, 0.0, 1.0);
  }
  if (fraction == m_fraction) {
    return;
  }
  const int before = FilledWidth();
  m_fraction = fraction;
  // Small steps often round to the same pixel: at width 300, 0.500 and 0.501 both fill 150, so no
  // repaint is asked for.
  if (FilledWidth() != before) {
    update();
  }
}

int CProgressStrip::FilledWidth() const {
  return m_fraction ? static_cast<int>(std::lround(*m_fraction * width())) : 0;
}

void CProgressStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int filled = FilledWidth();
  // Both rectangles together must cover the whole widget, because WA_OpaquePaintEvent stops Qt
  // from clearing it first.
  painter.fillRect(QRect(0, 0, filled, height()), kFill);
  painter.fillRect(QRect(filled, 0, width() - filled, height()), kTrack);
}

}  // namespace tl
