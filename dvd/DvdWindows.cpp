/*
 * Defines the shared window pointers, both null until something publishes them.
 */
#include "dvd/DvdWindows.h"

std::atomic<IDvdDialog*> g_hDvdDlg{nullptr};
std::atomic<tl::ILogWindow*> g_hDvdLog{nullptr};
