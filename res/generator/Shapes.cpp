/*
 * Draws the small vector marks that the pictures share, each scaled or inset to fit the box it is
 * given. Every drawing function saves the painter's state and restores it at the end, so a
 * caller's pen, brush and hints survive the call. Colours come from the look by name, except the
 * arrow's, which the caller passes so that it can match its caption.
 */
#include "Shapes.h"

#include <algorithm>

#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

#include "Look.h"

namespace tl::art {

namespace {

QPointF Corner(const QPointF& centre, double radius, int index) {
  // Pointy-top hexagon: corners every 60 degrees starting straight up.
  const double angle = (-90.0 + 60.0 * index) * M_PI / 180.0;
  // Y grows downwards, so index 0 (-90 degrees) is the top corner and index 1 (-30 degrees) the
  // upper right; rising indices run clockwise. Index 6 lands on index 0 again.
  return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

}  // namespace

void DrawLogo(QPainter& painter, const QRectF& box, const Look& look) {
  const QJsonArray shades = look.Root().value("logo").toObject().value("triangles").toArray();
  const QPointF centre = box.center();
  const double radius = std::min(box.width(), box.height()) / 2.0;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (int i = 0; i < 6; ++i) {
    // The shades repeat around the hexagon: three of them give 0, 1, 2, 0, 1, 2.
    const QColor shade = look.Colour(shades.at(i % shades.size()));
    QPolygonF triangle;
    // The last triangle asks for corner 6, which is corner 0, and so closes the ring.
    triangle << centre << Corner(centre, radius, i) << Corner(centre, radius, i + 1);
    // A hairline of the same colour closes the seams between neighbours.
    painter.setPen(QPen(shade, std::max(0.5, radius / 40.0)));
    painter.setBrush(shade);
    painter.drawPolygon(triangle);
  }
  const QColor mark = look.Colour(look.Root().value("logo").toObject().value("mark"));
  const double s = radius * 0.42;
  QPolygonF play;
  // The tip reaches further right than the back edge does left. That puts the triangle's centre of
  // mass at (1 - 0.62 - 0.62) / 3 = -0.08 of s, close to the hexagon's centre. It is drawn last to
  // lie on top of the shades.
  play << centre + QPointF(-s * 0.62, -s) << centre + QPointF(s * 1.0, 0) << centre + QPointF(-s * 0.62, s);
  painter.setPen(Qt::NoPen);
  painter.setBrush(mark);
  painter.drawPolygon(play);
  painter.restore();
}

void DrawWarningSign(QPainter& painter, const QRectF& box, const Look& look) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath triangle;
  triangle.moveTo(box.center().x(), box.top() + 0.5);
  triangle.lineTo(box.right() - 0.5, box.bottom() - 0.5);
  triangle.lineTo(box.left() + 0.5, box.bottom() - 0.5);
  triangle.closeSubpath();
  // Outline and fill share a colour; the round joins of the wide pen are what soften the corners.
  painter.setPen(QPen(look.Colour("warning"), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(look.Colour("warning"));
  painter.drawPath(triangle);
  const double cx = box.center().x();
  const double h = box.height();
  painter.setPen(Qt::NoPen);
  painter.setBrush(look.Colour("white"));
  // Heights follow the box while widths are fixed. In a box 20 high the bar runs from 6.8 to 14.0,
  // and the dot, centred at 16.6, from 15.5 to 17.7, which leaves a gap between them.
  painter.drawRoundedRect(QRectF(cx - 1.0, box.top() + h * 0.34, 2.0, h * 0.36), 1.0, 1.0);
  painter.drawEllipse(QPointF(cx, box.top() + h * 0.83), 1.1, 1.1);
  painter.restore();
}

void DrawWindowMarks(QPainter& painter, const QRectF& minimiseBox, const QRectF& closeBox, const Look& look) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(look.Colour("titleGlyph"), 1.6, Qt::SolidLine, Qt::RoundCap));
  // Both marks keep 5 pixels clear on each side, so a 20 pixel box holds a 10 pixel mark. A box
  // has to be larger than 10 for anything to remain.
  const QRectF m = minimiseBox.adjusted(5, 5, -5, -5);
  painter.drawLine(QPointF(m.left(), m.bottom()), QPointF(m.right(), m.bottom()));
  const QRectF c = closeBox.adjusted(5, 5, -5, -5);
  painter.drawLine(c.topLeft(), c.bottomRight());
  painter.drawLine(c.topRight(), c.bottomLeft());
  painter.restore();
}

void DrawDisc(QPainter& painter, const QRectF& box, const Look& look, const char* colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QPointF c = box.center();
  // Half the 1.5 pen lies outside the circle's path, so taking off 0.75 makes the ring just touch
  // the box: 4.75 for a box of 11.
  const double r = std::min(box.width(), box.height()) / 2.0 - 0.75;
  painter.setPen(QPen(look.Colour(colour), 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(c, r, r);
  painter.drawEllipse(c, r * 0.28, r * 0.28);
  painter.setPen(QPen(look.Colour(colour), 1.0));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This glint
  // therefore runs from 20 to 80 degrees, in the upper right between hub and rim.
  painter.drawArc(QRectF(c.x() - r * 0.62, c.y() - r * 0.62, r * 1.24, r * 1.24), 20 * 16, 60 * 16);
  painter.restore();
}

void DrawOutwardArrow(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // One pixel of inset holds the 0.8 that the pen and its round caps reach past the line's ends.
  const QRectF b = box.adjusted(1, 1, -1, -1);
  painter.drawLine(b.bottomLeft(), b.topRight());
  QPolygonF head;
  // The head's arms run left and down from the tip, each 0.6 of the inset box: 5.4 pixels for a
  // box of 11.
  head << QPointF(b.right() - b.width() * 0.6, b.top()) << b.topRight()
       << QPointF(b.right(), b.top() + b.height() * 0.6);
  painter.drawPolyline(head);
  painter.restore();
}

}  // namespace tl::art
