#pragma once
// Small vector marks shared by the pictures: the logo, the warning sign,
// the title bar's window buttons, the disc and the outward arrow.
#include <QColor>
#include <QRectF>

class QPainter;

namespace tl::art {

class Look;

// A hexagon tiled from six triangles with a play mark in its middle.
void DrawLogo(QPainter& painter, const QRectF& box, const Look& look);
// A filled triangle with an exclamation mark, in the warning colour.
void DrawWarningSign(QPainter& painter, const QRectF& box, const Look& look);
// The minimise and close marks of a title bar (pictures only).
void DrawWindowMarks(QPainter& painter, const QRectF& minimiseBox, const QRectF& closeBox, const Look& look);
// An optical disc in the given colour name.
void DrawDisc(QPainter& painter, const QRectF& box, const Look& look, const char* colour);
// A small arrow pointing up and right (a link that leaves the program).
void DrawOutwardArrow(QPainter& painter, const QRectF& box, const QColor& colour);

}  // namespace tl::art
