#pragma once
// Files to open in the converter: from the program's own command line,
// known before any window exists, and from later starts, which may arrive
// at any moment. They wait here until a receiver (the main window, once
// its converter exists) takes them, and reach it from the event loop,
// never from inside whatever posted them.
//
// UI thread only, every function.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tl {

using OpenWithReceiver = std::function<void(const std::vector<std::string>&)>;

// Files that may wait here at once: several whole hand-overs.
inline constexpr std::size_t kMaxOpenWithWaiting = 16 * 4096;

// Adds files, all or none; a receiver gets them on the event loop's next
// turn. False (nothing added) once CloseOpenWith() was called, or when the
// files would pass kMaxOpenWithWaiting.
bool PostOpenWith(const std::vector<std::string>& paths);

// The window's end has begun: no more files are taken, so that none is
// confirmed to a later start and then lost with the window. For good.
void CloseOpenWith();

// Sets (or, with an empty function, clears) the receiver; files already
// waiting go to it on the event loop's next turn.
void SetOpenWithReceiver(OpenWithReceiver receiver);

// A later start without files: the main window is to come forward, with
// the activation token that start was given (may be empty). It reaches the
// raise receiver on the event loop's next turn (the latest token, once,
// when several arrive before). False once CloseOpenWith() was called.
using RaiseReceiver = std::function<void(const std::string& activationToken)>;
bool PostRaise(const std::string& activationToken);
void SetRaiseReceiver(RaiseReceiver receiver);

}  // namespace tl
