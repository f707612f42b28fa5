#pragma once
// Dialog units to pixels: the one rule every window template goes through,
// shared by the dialog base (placing controls) and the artwork generator
// (placing captions and panels exactly under those controls).
//
// The dialogs' font is Arial 8 pt. Its dialog base units at 96 DPI are taken
// as 6 x 14 pixels, so a horizontal dialog unit is 6/4 pixel and a vertical
// one 14/8 pixel:
//   x_px = round(x_dlu * 6 / 4),  y_px = round(y_dlu * 14 / 8)
// Rounding is MulDiv's: halves go away from zero.
// Example: (122, 300, 60, 12) becomes (183, 525, 90, 21).

namespace tl {

inline constexpr int kDluBaseX = 6;   // pixels per 4 horizontal dialog units
inline constexpr int kDluBaseY = 14;  // pixels per 8 vertical dialog units

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDivRound(int a, int b, int c);

// Horizontal dialog units (x or width) to pixels.
int DluToPixelsX(int dluX);
// Vertical dialog units (y or height) to pixels.
int DluToPixelsY(int dluY);

// A rectangle as a template holds it: left, top, width, height.
struct DluRect {
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  friend bool operator==(const DluRect&, const DluRect&) = default;
};

// The same rectangle in pixels. Each of the four numbers is converted on its
// own, so a control's size does not depend on where it stands.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

PixelRect DluToPixels(const DluRect& rect);

// A dialog's base units: pixels per 4 horizontal and per 8 vertical dialog
// units. They follow the font the dialog really draws with, so a template
// grows only where its font does. The pictures are laid out with the
// template font at 96 DPI (kDluBaseX x kDluBaseY), the default.
struct DluBase {
  double x = kDluBaseX;
  double y = kDluBaseY;
  friend bool operator==(const DluBase&, const DluBase&) = default;
};

// The base units of a dialog whose font is fontPixels high while its
// template names templatePoints: in proportion to the template font at
// 96 DPI (Arial 8 pt, 11 px: 6 x 14).
DluBase DluBaseForFont(int fontPixels, int templatePoints);

// The same conversions with a dialog's own base units (rounded as above).
int DluToPixelsX(int dluX, const DluBase& base);
int DluToPixelsY(int dluY, const DluBase& base);
PixelRect DluToPixels(const DluRect& rect, const DluBase& base);

// A font size in points as a pixel height at 96 DPI (Arial 8 pt: 11 px).
int PointsToPixels(int points);

// A drop-down list's template height includes its open list; the closed box
// is as high as a one-line edit of 12 dialog units (21 px), so a caption
// painted beside it lines up with the edits' captions.
inline constexpr int kDropDownClosedHeightPx = 21;

}  // namespace tl
