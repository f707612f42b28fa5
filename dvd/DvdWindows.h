#pragma once
// What the DVD workers reach of the ripper dialog: its log window, published
// by the dialog (or by the command-line front end) before any worker starts.
// Everything else a worker needs it takes as a value when it starts, and
// what it learns it hands back as a value with its end.
#include <atomic>

#include "platform/Controls.h"

extern std::atomic<tl::ILogWindow*> g_hDvdLog;
