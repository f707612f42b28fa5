// Reading order: rows from top to bottom, each from left to right.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ReadingOrder.h"

namespace {

using tl::PlacedControl;

TEST(ReadingOrder, RowsTopToBottomEachLeftToRight) {
  struct Case {
    const char* what;
    std::vector<PlacedControl> controls;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"a column listed out of order",
       {{1, {10, 90, 50, 20}}, {2, {10, 10, 50, 20}}, {3, {10, 50, 50, 20}}},
       {2, 3, 1}},
      {"a row listed right to left", {{1, {200, 10, 50, 20}}, {2, {100, 10, 50, 20}}, {3, {0, 10, 50, 20}}}, {3, 2, 1}},
      // A small check box a little lower than the buttons beside it.
      {"a check box beside two buttons",
       {{1, {180, 525, 90, 21}}, {2, {280, 525, 90, 21}}, {3, {29, 527, 14, 14}}},
       {3, 1, 2}},
      // A control starting below the row's middle opens the next row.
      {"the next row starts below the middle",
       {{1, {100, 100, 50, 20}}, {2, {0, 110, 50, 20}}, {3, {0, 109, 50, 20}}},
       {3, 1, 2}},
      {"the same place keeps the given order", {{5, {0, 0, 10, 10}}, {4, {0, 0, 10, 10}}}, {5, 4}},
      {"no height", {{1, {50, 0, 0, 0}}, {2, {0, 0, 0, 0}}, {3, {0, 1, 0, 0}}}, {2, 1, 3}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(tl::ReadingOrder(c.controls), c.order) << c.what;
}

}  // namespace
