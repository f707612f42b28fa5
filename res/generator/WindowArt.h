#pragma once
// The background picture of one window, painted from its description.
#include <QImage>
#include <QJsonObject>

namespace tl::art {

class Look;

// The window's picture (24-bit, no alpha), checked: every control that the
// window places over it sits on the panel colour, no caption covers a
// control, and the key colour marks exactly the cut-away outline. At scale 2
// the same picture is painted with twice the pixels in each direction (its
// devicePixelRatio 2), its outline cut on the same logical pixels.
QImage PaintWindow(const Look& look, const QJsonObject& window, int scale = 1);

}  // namespace tl::art
