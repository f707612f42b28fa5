/*
 * Converts template rectangles to pixels, each number on its own. The overloads without a base use
 * integer arithmetic through MulDivRound; those with one scale by the dialog's font in floating
 * point, and hand the default base back to the integer path.
 */
#include "platform/DialogUnits.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tl {

int MulDivRound(int a, int b, int c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  // Rounds the magnitude and puts the sign back after: for -1 * 6 / 4, (6 + 2) / 4 = 2 gives -2. c
  // must not be 0.
  const std::int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
  const bool negative = (product < 0) != (c < 0);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int DluToPixelsX(int dluX) { return MulDivRound(dluX, kDluBaseX, 4); }

int DluToPixelsY(int dluY) { return MulDivRound(dluY, kDluBaseY, 8); }

PixelRect DluToPixels(const DluRect& rect) {
  return {DluToPixelsX(rect.x), DluToPixelsY(rect.y), DluToPixelsX(rect.cx), DluToPixelsY(rect.cy)};
}

DluBase DluBaseForFont(int fontPixels, int templatePoints) {
  const int templatePixels = PointsToPixels(templatePoints);
  if (fontPixels <= 0 || templatePixels <= 0) {
    return {};
  }
  // 8 points are 11 pixels, so a 22-pixel font gives growth 2 and a base of 12 x 28.
  const double growth = static_cast<double>(fontPixels) / templatePixels;
  return {kDluBaseX * growth, kDluBaseY * growth};
}

namespace {

// round(dlu * base / units), halves away from zero, as MulDivRound does.
int ScaleDlu(int dlu, double base, int units) {
  const double exact = dlu * base / units;
  return static_cast<int>(exact < 0 ? -std::floor(-exact + 0.5) : std::floor(exact + 0.5));
}

}  // namespace

int DluToPixelsX(int dluX, const DluBase& base) {
  return base == DluBase{} ? DluToPixelsX(dluX) : ScaleDlu(dluX, base.x, 4);
}

int DluToPixelsY(int dluY, const DluBase& base) {
  return base == DluBase{} ? DluToPixelsY(dluY) : ScaleDlu(dluY, base.y, 8);
}

PixelRect DluToPixels(const DluRect& rect, const DluBase& base) {
  return {DluToPixelsX(rect.x, base), DluToPixelsY(rect.y, base), DluToPixelsX(rect.cx, base),
          DluToPixelsY(rect.cy, base)};
}

int PointsToPixels(int points) { return MulDivRound(points, 96, 72); }

}  // namespace tl
