#pragma once
// The style of the template's check boxes and radio buttons: the widget
// style in use, except that the check mark and the radio dot keep their
// 96-dpi size at every font resolution. The template gives these controls
// 10 x 8 dialog units, 14 or 15 pixels whatever the dpi (the dialogs' font
// is set in pixels), while the widget style grows its marks with the
// screen's logical dpi: at 120 and 144 dpi they would be cut by their own
// controls.
#include <QProxyStyle>

namespace tl {

class CIndicatorStyle : public QProxyStyle {
  Q_OBJECT
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

  // The one instance the controls share, made on first use and owned by
  // the application (UI thread only).
  static CIndicatorStyle* Shared();
};

}  // namespace tl
