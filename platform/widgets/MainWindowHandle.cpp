/*
 * Holds the shared main-window pointer, which turns null once that window is destroyed.
 */
#include "platform/widgets/MainWindowHandle.h"

QPointer<QWidget> g_hMainWnd;
