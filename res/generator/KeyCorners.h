#pragma once
// The rounded outline of a shaped window, decided per pixel by whole-number
// arithmetic so that the cut is crisp and its pixel count is exact.

namespace tl::art {

// Corner radii in sixteenths of a pixel. Sixteenths give enough choice to
// hit an exact count of cut pixels with radii that look alike.
struct CornerRadii {
  int topLeft16 = 0;
  int topRight16 = 0;
  int bottomLeft16 = 0;
  int bottomRight16 = 0;
};

// True when pixel (x, y) of a width x height picture lies outside the
// outline: inside a corner's square and with its centre farther from the
// corner circle's centre than the radius. With Q = 16 * radius and the
// pixel's offsets dx, dy from its corner, the test is a^2 + b^2 > Q^2 with
// a = Q - 16 dx - 8 and b = Q - 16 dy - 8, both positive.
bool IsOutsideOutline(int x, int y, int width, int height, const CornerRadii& radii);

}  // namespace tl::art
