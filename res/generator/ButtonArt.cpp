/*
 * Cuts the surface under a button out of its window's picture and paints the normal and hover
 * states over it. PaintButton first checks the sizes, the place and the style, then calls one
 * painter twice with the same face size, so the caption sits at the same spot in both pictures.
 * Layout is in logical pixels; only the copying of image pixels multiplies by the scale. A failed
 * check throws an ArtError that names the button by its normal picture.
 */
#include "ButtonArt.h"

#include <algorithm>

#include <QFontMetrics>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

#include "Look.h"
#include "Shapes.h"

namespace tl::art {

namespace {

QSize SizeOf(const QJsonValue& value) {
  const QJsonArray a = value.toArray();
  return QSize(a[0].toInt(), a[1].toInt());
}

std::string Where(const QJsonObject& button) {
  return "button picture " + std::to_string(button.value("normal").toInt());
}

// One state (normal or hover) over `base`, inside the first `face` pixels.
QImage PaintState(const Look& look, const QJsonObject& button, const QJsonObject& style, const QJsonObject& state,
                  const QImage& base, const QSize& face, QPoint at) {
  // A deep copy, so the caller's surface stays unpainted. It keeps the pixel ratio, which lets the
  // painter work in logical pixels at either scale.
  QImage image = base.copy();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const QRectF faceRect(0, 0, face.width(), face.height());
  if (state.contains("fill")) {
    const double radius = style.value("radius").toDouble();
    QPainterPath path;
    path.addRoundedRect(faceRect, radius, radius);
    p.fillPath(path, look.Colour(state.value("fill")));
  }

  TextStyle text = look.Style(style.value("font").toString());
  text.colour = look.Colour(state.value("text"));
  const QString caption = button.value("caption").toString();
  const QFontMetrics fm(text.font);
  const int textWidth = fm.horizontalAdvance(caption);
  const bool arrow = style.value("arrow").toBool();
  const bool disc = style.value("disc").toBool();
  const int markSize = 11;
  const int markGap = 6;

  int left = 0;
  if (style.value("align").toString() == QLatin1String("right")) {
    // Right-aligned captions share one right edge in window coordinates,
    // whatever the width of each picture.
    const int right = style.value("textRight").toInt() - at.x() - (arrow ? markSize + markGap : 0);
    // With textRight 300, a picture at x 200 and an arrow, right is 300 - 200 - 17 = 83. A caption
    // 50 wide starts at 33, and its arrow spans 89 to 100, ending on the window's 300.
    left = right - textWidth;
  } else {
    const int group = textWidth + (disc ? markSize + markGap + 2 : 0);
    // Disc and caption are centred as one group. For a face 100 wide and a caption of 40, the
    // group is 59 and starts at 21; the caption starts 19 further on, at 40, which leaves 21 to 32
    // for the disc.
    left = (face.width() - group + 1) / 2 + (disc ? markSize + markGap + 2 : 0);
  }
  if (left < 2 || left + textWidth + (arrow ? markSize + markGap : 0) > face.width() - 3) {
    throw ArtError(Where(button) + ": caption '" + caption.toStdString() + "' does not fit the picture");
  }
  const QRectF textRect(left, 0, textWidth + 1, face.height());
  p.setFont(text.font);
  p.setPen(text.colour);
  p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, caption);
  if (state.contains("underline")) {
    // On whole pixels, just below the descenders of the centred line.
    const int baseline = (face.height() - fm.height() + 1) / 2 + fm.ascent();
    // For a face 24 high and a font of height 15, ascent 12 and descent 3, the baseline is 17 and
    // the line fills rows 20 and 21. The minimum keeps both rows inside the picture when the font
    // is tall.
    p.fillRect(QRect(left, std::min(baseline + fm.descent(), face.height() - 2), textWidth, 2),
               look.Colour(state.value("underline")));
  }
  const double markTop = (face.height() - markSize) / 2.0;
  if (arrow) {
    DrawOutwardArrow(p, QRectF(left + textWidth + markGap, markTop, markSize, markSize), text.colour);
  }
  if (disc) {
    DrawDisc(p, QRectF(left - markGap - 2 - markSize, markTop, markSize, markSize), look, "white");
  }
  return image;
}

}  // namespace

ButtonPictures PaintButton(const Look& look, const QJsonObject& button, const QImage& windowPicture, QPoint at) {
  const int scale = static_cast<int>(windowPicture.devicePixelRatio());
  const QSize size = SizeOf(button.value("size"));
  const QSize hoverSize = SizeOf(button.value("hoverSize"));
  // Both states are laid out on the normal face, so a hover picture of another height would put
  // the caption off centre.
  if (hoverSize.height() != size.height() || hoverSize.width() < size.width()) {
    throw ArtError(Where(button) + ": a hover picture may only be wider than the normal one");
  }
  const QRect under(at, hoverSize);
  if (!QRect(QPoint(0, 0), windowPicture.size() / scale).contains(under)) {
    throw ArtError(Where(button) + ": the button leaves its window's picture");
  }
  const QJsonObject style =
      look.Root().value("buttonStyles").toObject().value(button.value("style").toString()).toObject();
  if (style.isEmpty()) {
    throw ArtError(Where(button) + ": unknown style '" + button.value("style").toString().toStdString() + "'");
  }
  // The surface under the button at the window picture's scale; the
  // painter then works in logical pixels, as on the window.
  QImage base = windowPicture.copy(QRect(under.topLeft() * scale, under.size() * scale));
  // The copy above takes image pixels: a button at (10, 20) sized 80 x 24 is read at scale 2 from
  // (20, 40), 160 x 48.
  base.setDevicePixelRatio(scale);
  QImage normalBase = base.copy(QRect(QPoint(0, 0), size * scale));
  normalBase.setDevicePixelRatio(scale);
  ButtonPictures pictures;
  pictures.normal = PaintState(look, button, style, style.value("normal").toObject(), normalBase, size, at);
  // The base is as wide as the hover picture but the face is the normal size, so the fill stops
  // short of the extra width.
  pictures.hover = PaintState(look, button, style, style.value("hover").toObject(), base, size, at);
  return pictures;
}

}  // namespace tl::art
