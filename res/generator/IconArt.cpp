/*
 * Paints a rounded square on a transparent image and sets the logo inside it, with radius and
 * inset taken as shares of the size so that the shape holds at different sizes.
 */
#include "IconArt.h"

#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>

#include "Look.h"
#include "Shapes.h"

namespace tl::art {

QImage PaintIcon(const Look& look, int size) {
  const QJsonObject icon = look.Root().value("icon").toObject();
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const double radius = size * icon.value("cornerRadius").toDouble(0.2);
  QPainterPath square;
  square.addRoundedRect(QRectF(0, 0, size, size), radius, radius);
  p.fillPath(square, look.Colour(icon.value("background")));
  // Small icons keep more of their area for the mark.
  const double inset = size <= 24 ? size * 0.06 : size * 0.12;
  // At 16 pixels the inset is 0.96 and the logo gets about 14; at 32 it is 3.84 and the logo gets
  // about 24.
  DrawLogo(p, QRectF(inset, inset, size - 2 * inset, size - 2 * inset), look);
  // The painter must let go of the image before it is converted from the premultiplied format used
  // for painting.
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace tl::art
