/*
 * Waits one timer tick inside its own modal loop, then nests the main window's loop in that tick's
 * handler.
 */
#include "app/widgets/SplashDlg.h"

#include "app/widgets/MainDlg.h"
#include "app/widgets/MainTemplate.h"
#include "platform/widgets/UiThread.h"

CSplashDlg::CSplashDlg(QWidget* parent) : CDialogBase(SplashDialogTemplate(), parent) {}

bool CSplashDlg::OnInitDialog() {
  Q_ASSERT(tl::IsUiThread());
  CDialogBase::OnInitDialog();
  SetTimer(kShowMainTimer, kShowMainDelayMs);
  return true;
}

void CSplashDlg::OnOK() { CDialogBase::OnOK(); }

void CSplashDlg::OnCancel() { CDialogBase::OnCancel(); }

void CSplashDlg::OnTimer(int id) {
  if (id != kShowMainTimer) return;
  // Must precede DoModal(), whose nested loop would let a live timer tick again and open a second
  // main window.
  KillTimer(kShowMainTimer);
  hide();
  {
    CMainDlg mainDlg;
    mainDlg.DoModal();
    hide();
  }
}
