#pragma once
// The order in which a reader's eye meets the controls of a window: rows
// from top to bottom, each row from left to right. Tab follows it, so a
// keyboard user walks a window as it looks, whatever order its template
// lists the controls in.
#include <vector>

#include "platform/DialogUnits.h"

namespace tl {

struct PlacedControl {
  int id = 0;
  PixelRect rect;
};

// The ids in reading order. A control shares the row of the topmost
// control not yet placed when its top lies above that control's middle (or
// level with its top), so
// a check box drawn a little lower than the button beside it still reads
// before the button. Controls at the same place keep their given order.
std::vector<int> ReadingOrder(std::vector<PlacedControl> controls);

}  // namespace tl
