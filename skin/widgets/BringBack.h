#pragma once
// Brings a window back in front of the user: out of minimised, shown, raised
// and given the keyboard, also where no window manager would hand it over.
// A Wayland client cannot lift a minimise (the compositor owns it), so there
// a window not in front is shown afresh.
//
// UI thread only.
class QWidget;

namespace tl {

void BringBack(QWidget& window);

}  // namespace tl
