#include "skin/DisplayMetrics.h"

#include <cmath>

bool g_bLargeFonts = false;
double g_dSkinScaleX = 1.0;
double g_dSkinScaleY = 1.0;

namespace tl {

namespace {

// The factors for exactly 120 dpi were measured on the skins, not derived;
// they are single-precision values and keep the float's exact widening.
constexpr float kScaleX120 = 0.8571f;
constexpr float kScaleY120 = 0.8744f;

// A value beyond int cannot be a control coordinate; clamp instead of
// letting the conversion overflow.
int TruncateTowardZero(double value) {
  if (!(value > -2147483648.0)) return value != value ? 0 : -2147483647 - 1;
  if (!(value < 2147483648.0)) return 2147483647;
  return static_cast<int>(value);
}

}  // namespace

DisplayMetrics DecideDisplayMetrics(int dpiX, int dpiY) {
  DisplayMetrics m;
  if (dpiX == 120) {
    m.largeFonts = true;
    m.scaleX = static_cast<double>(kScaleX120);
    m.scaleY = static_cast<double>(kScaleY120);
  } else if (dpiX > 120) {
    m.largeFonts = true;
    m.scaleX = 96.0 / dpiX;
    // A screen that reports no vertical resolution is taken as square.
    m.scaleY = dpiY > 0 ? 96.0 / dpiY : m.scaleX;
  }
  return m;
}

namespace {

// Whether scaling base by factor leaves it no farther from target.
bool BringsNearer(double base, double factor, double target) {
  return std::abs(base * factor - target) <= std::abs(base - target);
}

}  // namespace

bool LargeFontPassApplies(const DisplayMetrics& metrics, const DluBase& dialog, const DluBase& picture) {
  if (!metrics.largeFonts) return false;
  const bool grew = dialog.x > picture.x || dialog.y > picture.y;
  return grew && BringsNearer(dialog.x, metrics.scaleX, picture.x) &&
         BringsNearer(dialog.y, metrics.scaleX, picture.y) && BringsNearer(dialog.y, metrics.scaleY, picture.y);
}

void ApplyDisplayMetrics(const DisplayMetrics& metrics) {
  g_bLargeFonts = metrics.largeFonts;
  g_dSkinScaleX = metrics.scaleX;
  g_dSkinScaleY = metrics.scaleY;
}

ControlPlacement CorrectControlPlacement(int left, int top, int right, int bottom, double scaleX, double scaleY,
                                         int enlargement) {
  ControlPlacement p;
  p.x = TruncateTowardZero(left * scaleX);
  p.y = TruncateTowardZero(top * scaleX);
  p.width = TruncateTowardZero((static_cast<double>(right) - left) * scaleX + enlargement);
  p.height = TruncateTowardZero((static_cast<double>(bottom) - top) * scaleY + enlargement);
  return p;
}

}  // namespace tl
