#pragma once
// CMainDlg: the program's home window. Four buttons on its left open the
// converter (for video, or for audio extraction) and the DVD ripper, or end
// the program; one at its lower right opens the home page. It creates the
// converter and the ripper once, hidden and owned by it, and runs modally
// inside the splash's loop; closing it ends the program.
//
// UI thread only, every member.
#include <QIcon>
#include <string>
#include <vector>

#include "skin/widgets/SkinButton.h"
#include "skin/widgets/SkinnedDialog.h"

class CConvertDlg;
class CDvdRipDlg;

class CMainDlg : public tl::CSkinnedDialog {
  Q_OBJECT
 public:
  explicit CMainDlg(QWidget* parent = nullptr);
  ~CMainDlg() override;

  // Made in OnInitDialog; their windows are owned by this one and go with it.
  CConvertDlg* m_pConvertDlg = nullptr;
  CDvdRipDlg* m_pDvdRipDlg = nullptr;
  CSkinButton m_btnHome;
  CSkinButton m_btnExit;
  CSkinButton m_btnDvdRip;
  CSkinButton m_btnConvert;
  CSkinButton m_btnExtractAudio;
  QIcon m_hIcon;

  // Timer 0 runs the layout correction once.
  static constexpr int kLayoutTimer = 0;
  // Pixels the correction adds to each button's width and height.
  static constexpr int kLayoutEnlargement = 2;

  void OnHomePage();
  void OnDvdRipper();
  // 1106 and 1109: the converter in mode 0 (video) or 23 (audio).
  void OnOpenConverter(int mode, const char* windowText);
  // Files given on a command line ("Open with"): the converter opens in
  // video mode with them in its list, as if they had been dropped on it. A
  // running batch keeps its format, and an open folder browser its window;
  // the files join the list.
  void OnOpenWith(const std::vector<std::string>& paths);
  // A second start without files: this window comes back from minimised
  // and takes the keyboard, with the activation token that start was given
  // (Wayland's xdg-activation; may be empty).
  void OnBringForward(const std::string& activationToken);

  // Once the window is up: a batch of the converter that a crash cut short
  // is offered back (convert/BatchResumeOffer.h); Yes opens the converter
  // as the batch had it and goes on with the files still to convert.
  void OnUnfinishedBatch();
  // The question, Yes or No, Yes the default (Return).
  bool AskToResumeBatch(int missing);

  // Enter: nothing, so Enter never closes the window.
  void OnOK() override;
  // Exit, Esc and closing from the window system: every running tool is
  // stopped and its worker waited for, then the window ends and the quit
  // message is posted, which ends the splash and the program.
  void OnCancel() override;

 protected:
  void DoDataExchange() override;
  bool OnInitDialog() override;
  void OnTimer(int id) override;
  void OnCommand(int id) override;
};
