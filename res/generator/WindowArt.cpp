#include "WindowArt.h"

#include <QFontMetrics>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "KeyCorners.h"
#include "Look.h"
#include "Shapes.h"
#include "platform/DialogUnits.h"
#include "skin/SkinTables.h"

namespace tl::art {

namespace {

std::string Where(const QJsonObject& window) { return "picture " + std::to_string(window.value("id").toInt()); }

void FillRects(QPainter& p, const Look& look, const QJsonObject& window) {
  for (const QJsonValue& v : window.value("rects").toArray()) {
    p.fillRect(RectOf(v.toObject().value("rect")), look.Colour(v.toObject().value("colour")));
  }
}

void DrawLines(QPainter& p, const Look& look, const QJsonObject& window) {
  // Lines are thin rectangles, so they stay on whole pixels.
  FillRects(p, look, QJsonObject{{"rects", window.value("lines")}});
}

// A deterministic shade jitter per triangle, so the pattern never changes
// between builds.
double Jitter(int row, int col, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(row * 73856093) ^ static_cast<std::uint32_t>(col * 19349663) ^
                    static_cast<std::uint32_t>(seed * 83492791);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (h % 1000) / 1000.0;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

QColor Gradient(const Look& look, const QJsonArray& colours, double t) {
  const double scaled = std::clamp(t, 0.0, 1.0) * (colours.size() - 1);
  const int i = std::min(static_cast<int>(scaled), static_cast<int>(colours.size()) - 2);
  return Mix(look.Colour(colours.at(i)), look.Colour(colours.at(i + 1)), scaled - i);
}

// Equilateral triangles across an area, their shades running along a
// gradient from left to right and fading into the background downward.
void DrawTessellation(QPainter& p, const Look& look, const QJsonObject& window) {
  const QJsonObject t = window.value("tessellation").toObject();
  if (t.isEmpty()) {
    return;
  }
  const QRect area = RectOf(t.value("rect"));
  const double side = t.value("side").toDouble(32);
  const double rowHeight = side * std::sqrt(3.0) / 2.0;
  const QJsonArray colours = t.value("colours").toArray();
  const QColor fadeTo = look.Colour(t.value("fadeTo"));
  const int seed = t.value("seed").toInt();

  p.save();
  p.setClipRect(area);
  p.setRenderHint(QPainter::Antialiasing, true);
  const int rows = static_cast<int>(std::ceil(area.height() / rowHeight)) + 1;
  const int cols = static_cast<int>(std::ceil(area.width() / (side / 2.0))) + 2;
  for (int row = 0; row < rows; ++row) {
    const double top = area.top() + row * rowHeight;
    for (int col = -1; col < cols; ++col) {
      const double left = area.left() + (col - 1) * side / 2.0;
      const bool up = ((row + col) % 2 + 2) % 2 == 0;
      QPolygonF tri;
      if (up) {
        tri << QPointF(left, top + rowHeight) << QPointF(left + side / 2.0, top)
            << QPointF(left + side, top + rowHeight);
      } else {
        tri << QPointF(left, top) << QPointF(left + side, top) << QPointF(left + side / 2.0, top + rowHeight);
      }
      const QPointF c = tri.boundingRect().center();
      const double across = (c.x() - area.left()) / area.width();
      const double down = (c.y() - area.top()) / area.height();
      const double jitter = Jitter(row, col, seed);
      QColor shade = Gradient(look, colours, across * 0.8 + jitter * 0.35 - 0.1);
      // Strong at the top right, gone at the bottom and the left edge.
      const double strength = std::pow(std::clamp(1.0 - down, 0.0, 1.0), 2.2) *
                              std::clamp(across * 1.6 + 0.15, 0.0, 1.0) * (0.55 + 0.45 * jitter);
      shade = Mix(fadeTo, shade, strength);
      p.setPen(QPen(shade, 0.8));
      p.setBrush(shade);
      p.drawPolygon(tri);
    }
  }
  p.restore();
}

void DrawTitleBar(QPainter& p, const Look& look, const QJsonObject& window, int width) {
  const QJsonObject bar = window.value("titleBar").toObject();
  if (bar.isEmpty()) {
    return;
  }
  const int h = bar.value("height").toInt();
  p.fillRect(QRect(0, 0, width, h), look.Colour("titleBand"));
  p.fillRect(QRect(0, h - 2, width, 2), look.Colour("accent"));
  const int logo = look.Metric("titleLogoSize");
  const int logoTop = (h - 2 - logo) / 2;
  DrawLogo(p, QRectF(12, logoTop, logo, logo), look);
  const TextStyle title = look.Style("title");
  p.setFont(title.font);
  p.setPen(title.colour);
  const QString text = bar.value("text").toString();
  const QRect room(12 + logo + 9, 0, width - 120, h - 2);
  if (QFontMetrics(title.font).horizontalAdvance(text) > room.width()) {
    throw ArtError(Where(window) + ": title '" + text.toStdString() + "' does not fit the title bar");
  }
  p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, text);
  // The windows hit-test these marks from the same table: a picture whose
  // bar differs from it would put the marks where no press reaches them.
  const int id = window.value("id").toInt();
  const SkinTitleBar* table = FindTitleBarByBackground(id);
  if (table == nullptr || table->height != h || table->pictureWidth != width) {
    throw ArtError(Where(window) + ": title bar does not match the skin's title-bar table");
  }
  QRectF minimise;
  QRectF close;
  for (const TitleGlyphRect& g : TitleGlyphRects(width, h)) {
    (g.glyph == TitleGlyph::Close ? close : minimise) = QRectF(g.x, g.y, g.width, g.height);
  }
  DrawWindowMarks(p, minimise, close, look);
}

void DrawCards(QPainter& p, const Look& look, const QJsonObject& window) {
  const int radius = look.Metric("cardRadius");
  const int headerHeight = look.Metric("cardHeaderHeight");
  const TextStyle header = look.Style("header");
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const QJsonValue& v : window.value("cards").toArray()) {
    const QJsonObject card = v.toObject();
    const QRect r = RectOf(card.value("rect"));
    QPainterPath outline;
    outline.addRoundedRect(QRectF(r), radius, radius);
    p.fillPath(outline, look.Colour("panel"));
    if (!card.contains("header")) {
      continue;
    }
    p.save();
    p.setClipRect(QRect(r.left(), r.top(), r.width(), headerHeight));
    p.fillPath(outline, look.Colour("cardHeader"));
    p.restore();
    p.setFont(header.font);
    p.setPen(header.colour);
    const int indent = look.Metric("cardHeaderIndent");
    const QString text = card.value("header").toString();
    const QRect room(r.left() + indent, r.top(), r.width() - 2 * indent, headerHeight);
    if (QFontMetrics(header.font).horizontalAdvance(text) > room.width()) {
      throw ArtError(Where(window) + ": card header '" + text.toStdString() + "' does not fit its card");
    }
    p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, text);
  }
  p.restore();
}

// Exactly the panel colour under every control the window places over the
// picture, whatever the cards around it look like.
void FillPanels(QPainter& p, const Look& look, const QJsonObject& window) {
  for (const ControlPlace& c : ControlsOf(window)) {
    if (c.NeedsPanel()) {
      p.fillRect(c.rect, look.Colour("panel"));
    }
  }
}

void DrawMarks(QPainter& p, const Look& look, const QJsonObject& window) {
  for (const QJsonValue& v : window.value("logos").toArray()) {
    DrawLogo(p, QRectF(RectOf(v.toObject().value("rect"))), look);
  }
  for (const QJsonValue& v : window.value("warnings").toArray()) {
    const QJsonArray at = v.toObject().value("at").toArray();
    DrawWarningSign(p, QRectF(at[0].toInt(), at[1].toInt(), 15, 14), look);
  }
}

Qt::Alignment AlignmentOf(const QJsonObject& text) {
  const QString align = text.value("align").toString();
  if (align == QLatin1String("right")) {
    return Qt::AlignRight | Qt::AlignVCenter;
  }
  if (align == QLatin1String("center")) {
    return Qt::AlignCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// Where a caption goes: its own box, or beside / above a control, where
// vertical centring on the control lines it up with the control's text.
QRect CaptionBox(const Look& look, const QJsonObject& window, const QJsonObject& text, const QFontMetrics& fm,
                 Qt::Alignment& align) {
  const int gap = look.Metric("captionGap");
  const int width = fm.horizontalAdvance(text.value("text").toString()) + 1;
  align = AlignmentOf(text);
  if (text.contains("box")) {
    return RectOf(text.value("box"));
  }
  if (text.contains("dlu")) {
    // Placed like one of the template's own static texts, so it lines
    // up with the statics beside it.
    const QRect r = RectOf(text.value("dlu"));
    const PixelRect px = DluToPixels({r.x(), r.y(), r.width(), r.height()});
    // Right-aligned, it keeps its place beside the control that follows
    // in every language's length.
    align = (AlignmentOf(text) & Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    return QRect(px.x, px.y, px.width, px.height);
  }
  if (text.contains("leftOf")) {
    const QRect c = ControlOf(window, text.value("leftOf").toInt()).rect;
    align = Qt::AlignRight | Qt::AlignVCenter;
    return QRect(c.left() - gap - width, c.top(), width, c.height());
  }
  if (text.contains("rightOf")) {
    const QRect c = ControlOf(window, text.value("rightOf").toInt()).rect;
    align = Qt::AlignLeft | Qt::AlignVCenter;
    return QRect(c.right() + 1 + gap, c.top(), width, c.height());
  }
  if (text.contains("above")) {
    const QRect c = ControlOf(window, text.value("above").toInt()).rect;
    align = Qt::AlignLeft | Qt::AlignBottom;
    return QRect(c.left(), c.top() - gap / 2 - fm.height(), width, fm.height());
  }
  throw ArtError(Where(window) + ": caption '" + text.value("text").toString().toStdString() + "' has no place");
}

void DrawCaptions(QPainter& p, const Look& look, const QJsonObject& window, const QRect& picture) {
  const std::vector<ControlPlace> controls = ControlsOf(window);
  for (const QJsonValue& v : window.value("texts").toArray()) {
    const QJsonObject text = v.toObject();
    TextStyle style = look.Style(text.value("style").toString());
    if (text.contains("colour")) {
      style.colour = look.Colour(text.value("colour"));
    }
    const QFontMetrics fm(style.font);
    Qt::Alignment align;
    const QRect box = CaptionBox(look, window, text, fm, align);
    const QString caption = text.value("text").toString();
    const QRect ink = fm.boundingRect(box, static_cast<int>(align), caption);
    if (!picture.contains(ink)) {
      throw ArtError(Where(window) + ": caption '" + caption.toStdString() + "' leaves the picture");
    }
    for (const ControlPlace& c : controls) {
      if (ink.intersects(c.rect)) {
        throw ArtError(Where(window) + ": caption '" + caption.toStdString() + "' covers control " +
                       std::to_string(c.id));
      }
    }
    if (ink.width() > box.width() + 1) {
      throw ArtError(Where(window) + ": caption '" + caption.toStdString() + "' does not fit its box");
    }
    p.setFont(style.font);
    p.setPen(style.colour);
    p.drawText(box, static_cast<int>(align), caption);
  }
}

void DrawEdge(QPainter& p, const Look& look, const QJsonObject& window, const QSize& size) {
  if (!window.contains("edge")) {
    return;
  }
  // Four one-pixel bands rather than a pen: a pen's width grows and its
  // centre line moves with the picture's scale, a band covers exactly its
  // logical pixels at every scale.
  const QColor colour = look.Colour(window.value("edge"));
  const int w = size.width();
  const int h = size.height();
  for (const QRect& band : {QRect(0, 0, w, 1), QRect(0, h - 1, w, 1), QRect(0, 0, 1, h), QRect(w - 1, 0, 1, h)}) {
    p.fillRect(band, colour);
  }
}

// Cuts the outline: every pixel outside it becomes the key colour, every
// pixel inside stays opaque, and the outermost inside pixels take the
// border colour, so the edge is a clean one-pixel line with no blending.
// The outline is decided per logical pixel: a picture painted at a higher
// scale cuts whole blocks, exactly where the window's shape (taken from the
// 1x picture) cuts the window.
void CutOutline(QImage& image, const Look& look, const QJsonObject& window, int scale) {
  const QJsonObject key = window.value("key").toObject();
  if (key.isEmpty()) {
    return;
  }
  const QJsonArray r = key.value("radii16").toArray();
  const CornerRadii radii{r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()};
  const QRgb keyColour = look.Colour(key.value("colour")).rgb();
  const QRgb border = look.Colour(key.value("border")).rgb();
  const int w = image.width() / scale;
  const int h = image.height() / scale;
  auto outside = [&](int x, int y) {
    return x < 0 || y < 0 || x >= w || y >= h || IsOutsideOutline(x, y, w, h, radii);
  };
  auto paint = [&](int x, int y, QRgb colour) {
    for (int dy = 0; dy < scale; ++dy) {
      QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y * scale + dy));
      std::fill(row + x * scale, row + (x + 1) * scale, colour);
    }
  };
  int cut = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (outside(x, y)) {
        paint(x, y, keyColour);
        ++cut;
      } else if (outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1)) {
        paint(x, y, border);
      }
    }
  }
  if (cut != key.value("count").toInt()) {
    throw ArtError(Where(window) + ": the corner radii cut " + std::to_string(cut) + " pixels, not " +
                   std::to_string(key.value("count").toInt()));
  }
}

// A pixel close to the key colour but not equal to it would show as a
// blended fringe if a window system ever treated the key loosely.
void CheckKeyIsCrisp(const QImage& image, const Look& look, const QJsonObject& window) {
  const QColor key = look.Colour("key");
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = row[x] | 0xFF000000u;
      if (c == key.rgb()) {
        if (!window.contains("key")) {
          throw ArtError(Where(window) + ": key colour in a picture that has no outline to cut");
        }
        continue;
      }
      const int d =
          std::max({std::abs(qRed(c) - key.red()), std::abs(qGreen(c) - key.green()), std::abs(qBlue(c) - key.blue())});
      if (d <= 96) {
        throw ArtError(Where(window) + ": pixel near the key colour at " + std::to_string(x) + "," + std::to_string(y));
      }
    }
  }
}

void CheckPanels(const QImage& image, const Look& look, const QJsonObject& window, int scale) {
  const QRgb panel = look.Colour("panel").rgb();
  for (const ControlPlace& c : ControlsOf(window)) {
    if (!c.NeedsPanel()) {
      continue;
    }
    const QRect pixels(c.rect.topLeft() * scale, c.rect.size() * scale);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
      for (int x = pixels.left(); x <= pixels.right(); ++x) {
        if ((image.pixel(x, y) | 0xFF000000u) != panel) {
          throw ArtError(Where(window) + ": control " + std::to_string(c.id) + " does not sit on the panel colour at " +
                         std::to_string(x / scale) + "," + std::to_string(y / scale) + " (scale " +
                         std::to_string(scale) + ")");
        }
      }
    }
  }
}

}  // namespace

QImage PaintWindow(const Look& look, const QJsonObject& window, int scale) {
  const QJsonArray sizeOf = window.value("size").toArray();
  const QSize size(sizeOf[0].toInt(), sizeOf[1].toInt());
  QImage image(size * scale, QImage::Format_RGB32);
  // The painter works in the picture's logical pixels whatever its scale:
  // every shape and glyph is drawn again at the finer resolution.
  image.setDevicePixelRatio(scale);
  image.fill(look.Colour(window.value("fill")));
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    FillRects(p, look, window);
    DrawTessellation(p, look, window);
    DrawTitleBar(p, look, window, size.width());
    DrawCards(p, look, window);
    FillPanels(p, look, window);
    DrawLines(p, look, window);
    DrawMarks(p, look, window);
    DrawCaptions(p, look, window, QRect(QPoint(0, 0), size));
    DrawEdge(p, look, window, size);
  }
  CutOutline(image, look, window, scale);
  CheckKeyIsCrisp(image, look, window);
  CheckPanels(image, look, window, scale);
  return image;
}

}  // namespace tl::art
