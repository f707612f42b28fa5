#pragma once
// The desktop's session bus, for messages that nothing waits for.
//
// UI thread only.
#include <optional>

class QDBusConnection;
class QDBusMessage;

namespace tl {

// The desktop entry this program installs (without ".desktop") and the icon
// it names: notices and the taskbar entry are matched to it.
inline constexpr const char* kDesktopEntryId = "io.github.tesselink.Tesselink";
inline constexpr const char* kDesktopIconName = "tesselink";

// Sends message on the session bus without waiting for, or keeping, any
// answer. Does nothing where no session bus is named or it cannot be
// reached: a desktop without one loses nothing but the message.
void SendOnSessionBus(const QDBusMessage& message);

}  // namespace tl
