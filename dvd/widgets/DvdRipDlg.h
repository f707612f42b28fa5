#pragma once
// The DVD ripper window: the drive and the probe, the output folder and
// format, whole disc or a title and chapter with audio, subtitle, angle and
// frame size, and the Rip menu that starts a full rip or a one-minute test.
// The main window creates it once, hidden, and shows it; Close hides it
// again and stops the running rip or post-conversion tool.
//
// The probe and the rip run on workers of their own (dvd/DvdProbe.h,
// dvd/DvdRipJob.h); this window starts them with values (the drive; the
// rip's request) and its log, which outlives them (see tl::EndLogWindow),
// and takes what the probe read as a value on its own thread. UI thread
// only.
//
// One probe and one job at a time: while a probe runs, the four lists it
// refills are disabled and the probe button does nothing; a rip chosen
// while a job runs is refused with a message. Everything else stays usable
// (a job works on copies of what it read when it started).
//
// The source, the folder and the format are kept for the next start.
//
// Most machines have no optical drive: the drive list's last entry opens a
// chooser for a DVD-Video folder or a disc image, and such a folder or image
// dropped on the window does the same. The source becomes an entry of the
// list, probed and ripped as a drive is.
#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <cstdint>
#include <memory>
#include <string>

#include "dvd/DvdDiscInfo.h"
#include "dvd/DvdDiscLists.h"
#include "dvd/DvdRipCommand.h"
#include "platform/widgets/PathComboBox.h"
#include "platform/widgets/QtControls.h"
#include "skin/widgets/SkinButton.h"
#include "skin/widgets/SkinnedToolDialog.h"

namespace tl {
class CJobProgressView;
}

class CDvdRipDlg : public tl::CSkinnedToolDialog {
  Q_OBJECT
 public:
  explicit CDvdRipDlg(QWidget* parent = nullptr);
  ~CDvdRipDlg() override;

  // What a probe read of the disc: the title, chapter, audio and subtitle
  // lists take it, and the title list's changes read it from now on.
  void OnDvdInfoReady(const DvdDiscInfo& disc);

  // Where the window tells the user that a rip is already running; a
  // message box over the window unless another is given (not owned).
  void SetMessageBox(tl::IMessageBox* box);

  // The job's progress on this window's face and the main window's title;
  // made by OnInitDialog.
  tl::CJobProgressView* Progress() const { return m_pProgress; }
  // The log the window's probes and jobs tell; made by OnInitDialog.
  tl::ILogWindow* Log() const { return m_pLogWindow.get(); }
  // The drive list's last entry, which opens the chooser; never a drive.
  static constexpr const char* kChooseSourceEntry = QT_TRANSLATE_NOOP("CDvdRipDlg", "Choose a folder or image ...");

  // Timer ids: 7 runs the layout correction, 0 sets the initial state.
  static constexpr int kLayoutTimer = 7;
  static constexpr int kInitialStateTimer = 0;

 protected:
  void DoDataExchange() override;
  bool OnInitDialog() override;
  void OnOK() override;      // the Rip menu at the pointer
  void OnCancel() override;  // hide and stop the running tool
  void OnTimer(int id) override;
  void OnCommand(int id) override;
  void OnSelChange(int id) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void FetchControls();
  void ShowListEntriesTranslated();
  void SetInitialState();
  void OnProbeDisc();
  void OnTitleChange();
  void OnFormatChange();
  void OnDriveChange();
  // The chooser of the drive list's last entry, in a loop of its own.
  void OnChooseSource();
  // A chosen or dropped folder or image: listed and selected when it holds
  // a disc; otherwise the user is told and the list stays as it was.
  void AddDvdSource(const std::string& path);
  // Lists and selects a disc source; why gets the refusal.
  bool ListDvdSource(const std::string& path, std::string* why);
  // The source, folder and format kept from the last run; a source or
  // folder that is not there any more gives way to the default, and the log
  // says so.
  void RestoreChoices();
  void SaveSourceChoice();
  bool IsChooserSelected() const;
  int ChooserIndex() const;
  void OnBrowse();
  void OnPartMode(bool partMode);
  void ShowPartControls(bool show);
  void EnableDiscLists(bool enable);
  void OnRip(bool test);
  void SetUpProgress();
  // Shows a job that has just started: a test rip's first run lasts 60 s, a
  // rip with post-conversion has two steps.
  void BeginProgress(bool test, DvdJobKind kind);
  // The job has ended: the desktop hears of it when the user is not looking
  // at this window and did not stop it.
  void OnRipEnded();
  CDvdDiscLists DiscLists() const;
  CDvdRipControls RipControls() const;

  // The drop-down lists, in the order they are fetched.
  std::unique_ptr<tl::QtListControl> m_pFormatList;      // 1010
  std::unique_ptr<tl::QtListControl> m_pTitleList;       // 1006
  std::unique_ptr<tl::QtListControl> m_pChapterList;     // 1011
  std::unique_ptr<tl::QtListControl> m_pAngleList;       // 1008
  std::unique_ptr<tl::QtListControl> m_pAudioList;       // 1009
  std::unique_ptr<tl::QtListControl> m_pSubtitleList;    // 1012
  std::unique_ptr<tl::QtListControl> m_pSizeList;        // 1013
  std::unique_ptr<tl::QtListControl> m_pDriveList;       // 1007
  std::unique_ptr<tl::QtCheckControl> m_pToITunesCheck;  // 1074
  QPlainTextEdit* m_pLogCtrl = nullptr;                  // 1073
  std::unique_ptr<tl::QtLogWindow> m_pLogWindow;         // handed to each probe and job
  std::uint8_t m_bPartMode = 0;                          // 0: whole disc (1069), 1: a part (1070)
  DvdDiscInfo m_discInfo;                                // what the latest probe read

  CSkinButton m_btnProbe;   // 1056
  CSkinButton m_btnBrowse;  // 1072
  CSkinButton m_btnRip;     // 1
  CSkinButton m_btnClose;   // 2

  tl::QtMessageBox m_defaultMessageBox;
  tl::IMessageBox* m_pMessageBox = &m_defaultMessageBox;
  // The Rip menu runs a nested event loop; a second press while it is open
  // is ignored.
  bool m_bMenuOpen = false;
  // The drive entry selected before the chooser's, restored when the
  // chooser is cancelled or its choice refused (-1: none).
  int m_nDriveSelection = -1;
  bool m_bChoosingSource = false;
  QString m_strSourceFolder;                    // where the chooser opens next
  tl::CJobProgressView* m_pProgress = nullptr;  // a child of this window
  std::string m_strRipFolder;                   // where the running job writes
  bool m_bRipClosed = false;                    // Close stopped a tool of the running job
};
