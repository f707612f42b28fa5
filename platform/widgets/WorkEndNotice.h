#pragma once
// The end of a batch or a rip, told to the desktop when the user is not
// looking at the window that ran it (it is hidden, or another window is the
// active one). The window decides beforehand whether its job ended by
// itself: a job the user stopped tells nothing.
//
// UI thread only.
#include <string>

class QWidget;

namespace tl {

// Reads window's state now; returns whether a notice was sent.
bool NoticeWorkEnd(const QWidget& window, const char* summary, int converted, int failed, const std::string& folder);

}  // namespace tl
