/*
 * Sorts by top edge first, so that each row is one unbroken stretch of the list, then sorts each
 * stretch by left edge.
 */
#include "platform/ReadingOrder.h"

#include <algorithm>

namespace tl {

std::vector<int> ReadingOrder(std::vector<PlacedControl> controls) {
  std::stable_sort(controls.begin(), controls.end(),
                   [](const PlacedControl& a, const PlacedControl& b) { return a.rect.y < b.rect.y; });
  std::vector<int> order;
  order.reserve(controls.size());
  auto rowStart = controls.begin();
  while (rowStart != controls.end()) {
    const int rowTop = rowStart->rect.y;
    const int rowMiddle = rowTop + rowStart->rect.height / 2;
    const auto rowEnd = std::find_if(rowStart + 1, controls.end(), [rowTop, rowMiddle](const PlacedControl& c) {
      // Top 10 and height 20 put the middle at 20: a top of 19 joins, 20 starts a new row. The
      // first test keeps level controls together when the height is 0 or 1.
      return c.rect.y != rowTop && c.rect.y >= rowMiddle;
    });
    std::stable_sort(rowStart, rowEnd,
                     [](const PlacedControl& a, const PlacedControl& b) { return a.rect.x < b.rect.x; });
    for (auto it = rowStart; it != rowEnd; ++it) order.push_back(it->id);
    rowStart = rowEnd;
  }
  return order;
}

}  // namespace tl
