/*
 * Folds a pixel onto its nearest corner and tests it against that corner's circle. For radius 4 (q
 * = 64), pixel (0, 0) gives 56² + 56² = 6272 > 4096 and is cut; (1, 1) gives 3200 and stays.
 */
#include "KeyCorners.h"

#include <cstdint>

namespace tl::art {

bool IsOutsideOutline(int x, int y, int width, int height, const CornerRadii& radii) {
  const bool left = x < width / 2;
  const bool top = y < height / 2;
  const int dx = left ? x : width - 1 - x;
  const int dy = top ? y : height - 1 - y;
  const int q = top ? (left ? radii.topLeft16 : radii.topRight16) : (left ? radii.bottomLeft16 : radii.bottomRight16);
  const std::int64_t a = q - 16 * dx - 8;
  const std::int64_t b = q - 16 * dy - 8;
  return a > 0 && b > 0 && a * a + b * b > static_cast<std::int64_t>(q) * q;
}

}  // namespace tl::art
