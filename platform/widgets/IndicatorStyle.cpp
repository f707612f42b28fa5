/*
 * Answers the four size queries for check marks and radio dots with a font measured at 96 dpi, and
 * passes other metrics on unchanged. The base style still computes the size; only the font metrics
 * it receives differ. Controls take the style from one shared instance.
 */
#include "platform/widgets/IndicatorStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QStyleOption>

#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

bool IsIndicatorMetric(QStyle::PixelMetric metric) {
  return metric == QStyle::PM_IndicatorWidth || metric == QStyle::PM_IndicatorHeight ||
         metric == QStyle::PM_ExclusiveIndicatorWidth || metric == QStyle::PM_ExclusiveIndicatorHeight;
}

}  // namespace

int CIndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  if (!IsIndicatorMetric(metric)) {
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
  // The style scales its marks by the resolution of the option's font:
  // ask it with the same font measured at 96 dpi.
  QImage at96(1, 1, QImage::Format_RGB32);
  // 96 dots per inch / 0.0254 m = 3779.5, rounded up.
  const int dotsPerMeter = 3780;  // 96 dpi
  at96.setDotsPerMeterX(dotsPerMeter);
  at96.setDotsPerMeterY(dotsPerMeter);
  QStyleOption plain;
  if (option != nullptr) {
    // Copies only the base part, so the caller's option keeps its own metrics.
    plain = *option;
  }
  const QFont font = widget != nullptr ? widget->font() : QApplication::font();
  plain.fontMetrics = QFontMetrics(font, &at96);
  return QProxyStyle::pixelMetric(metric, &plain, widget);
}

CIndicatorStyle* CIndicatorStyle::Shared() {
  Q_ASSERT(IsUiThread());
  // Turns null when the application deletes its child, so a later call makes a new one.
  static QPointer<CIndicatorStyle> style;
  if (style.isNull()) {
    style = new CIndicatorStyle;
    style->setParent(qApp);
  }
  return style.data();
}

}  // namespace tl
