#pragma once
// The normal and hover pictures of one skin button.
#include <QImage>
#include <QJsonObject>
#include <QPoint>

namespace tl::art {

class Look;

struct ButtonPictures {
  QImage normal;
  QImage hover;
};

// Paints a button over the part of its window's picture that lies under its
// control at `at`, so its corners and any bare surface blend into the window.
// A hover picture wider than the normal one keeps the window's surface in
// its extra column: the fade uses the normal picture's size. The pictures
// come at the window picture's scale (its devicePixelRatio); `at` is in
// logical pixels.
ButtonPictures PaintButton(const Look& look, const QJsonObject& button, const QImage& windowPicture, QPoint at);

}  // namespace tl::art
