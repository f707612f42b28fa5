#pragma once
// The main window, published by itself when it initialises, so that the
// tool windows can hand a minimise on to it. UI thread only.
#include <QPointer>
#include <QWidget>

extern QPointer<QWidget> g_hMainWnd;
