#pragma once
// CSplashDlg: the small "Initializing..." box the program starts with. Its
// first timer tick hides it and runs the main window modally inside its own
// loop; the program ends when that loop ends. Enter or Esc on the splash
// ends it before the main window is shown.
//
// UI thread only, every member.
#include "platform/widgets/DialogBase.h"

class CSplashDlg : public tl::CDialogBase {
  Q_OBJECT
 public:
  explicit CSplashDlg(QWidget* parent = nullptr);

  // Timer 0, 100 ms after initialisation, runs the main window.
  static constexpr int kShowMainTimer = 0;
  static constexpr int kShowMainDelayMs = 100;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(int id) override;
};
