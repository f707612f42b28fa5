/*
 * Defines the shared log pointer, null until a window is stored.
 */
#include "dvd/DvdWindows.h"

std::atomic<tl::ILogWindow*> g_hDvdLog{nullptr};
