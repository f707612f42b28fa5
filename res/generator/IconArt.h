#pragma once
// The application icon at one size: the logo on a rounded square.
#include <QImage>

namespace tl::art {

class Look;

QImage PaintIcon(const Look& look, int size);

}  // namespace tl::art
