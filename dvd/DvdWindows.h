#pragma once
// What the DVD workers reach of the ripper dialog: its log window and its
// "disc information is complete" message. Both are published by the dialog
// (or by the command-line front end) before any worker starts.
#include <atomic>

#include "platform/Controls.h"

class IDvdDialog {
 public:
  virtual ~IDvdDialog() = default;
  // The probe's WM_USER+7: refill the lists from the disc tables on the
  // dialog's thread; returns when that is done.
  virtual void SendDvdInfoReady() = 0;
};

extern std::atomic<IDvdDialog*> g_hDvdDlg;
extern std::atomic<tl::ILogWindow*> g_hDvdLog;
