#pragma once
// Tells the desktop that a long job has ended: a notification of the
// freedesktop Notifications service on the session bus. Sent without waiting
// for an answer, so a desktop without the service, or one that answers late
// or with an error, changes nothing for the program.
//
// UI thread only.
#include <string>

namespace tl {

inline constexpr const char* kConversionEndSummary = QT_TRANSLATE_NOOP("Messages", "Conversion finished");
inline constexpr const char* kRipEndSummary = QT_TRANSLATE_NOOP("Messages", "DVD rip finished");

// "5 converted, 1 failed" and, on a line of its own, the output folder.
std::string WorkEndNoticeBody(int converted, int failed, const std::string& folder);

// Returns at once.
void SendDesktopNotice(const std::string& summary, const std::string& body);

}  // namespace tl
