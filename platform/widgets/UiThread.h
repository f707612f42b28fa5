#pragma once
// The one way a worker thread reaches the windows: the call runs on the UI
// thread and the worker waits for it, as a synchronous window message would.
// On the UI thread itself the call runs at once. The UI thread never waits
// for a worker, so this cannot deadlock while the event loop runs.
#include <functional>

class QObject;

namespace tl {

// True on the thread that owns the application object.
bool IsUiThread();

// Runs fn on the UI thread and returns when it has run. Does nothing when no
// application object exists or it is shutting down (nobody would serve it).
void RunOnUiThread(const std::function<void()>& fn);

// Queues fn to run on the UI thread later, like a posted window message, and
// returns at once. Dropped if context is destroyed before it runs.
void PostToUiThread(QObject* context, std::function<void()> fn);

}  // namespace tl
