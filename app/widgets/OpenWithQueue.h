#pragma once
// Files to open in the converter: from the program's own command line,
// known before any window exists, and from later starts, which may arrive
// at any moment. They wait here until a receiver (the main window, once
// its converter exists) takes them, and reach it from the event loop,
// never from inside whatever posted them.
//
// UI thread only, every function.
#include <functional>
#include <string>
#include <vector>

namespace tl {

using OpenWithReceiver = std::function<void(const std::vector<std::string>&)>;

// Adds files; a receiver gets them on the event loop's next turn.
void PostOpenWith(const std::vector<std::string>& paths);

// Sets (or, with an empty function, clears) the receiver; files already
// waiting go to it on the event loop's next turn.
void SetOpenWithReceiver(OpenWithReceiver receiver);

}  // namespace tl
