#pragma once
// CConvertDlg: the converter window. The user collects input files (by
// dropping them), picks the output folder, the target format and
// optionally a clip, and starts a batch; the batch runs on the conversion
// worker. While no batch runs, the window publishes its controls to the
// worker's interfaces (g_pFileList, g_pFormatCombo, g_pPartCheck,
// g_hConvertLog, g_pMessageBox); Start hands the worker in-memory copies of
// the list, format and part check box instead (CBatchControls), so that
// nothing done to the window changes a running batch. Files dropped during
// it join its end and are shown at the end of the list; the worker's
// removals show on the list as they happen. Close hides the window and
// stops the running tool.
//
// The main window creates it once, hidden, and opens it in one of two
// modes: set g_nConvertMode, OnConverterMode(), SetWindowText, show().
//
// UI thread only, every member.
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "skin/widgets/SkinButton.h"
#include "skin/widgets/SkinnedToolDialog.h"

class CBatchControls;
class QLineEdit;

namespace tl {
class CJobProgressView;
class QtCheckControl;
class QtListControl;
class QtLogWindow;
class QtMessageBox;
}  // namespace tl

class CConvertDlg : public tl::CSkinnedToolDialog {
  Q_OBJECT
 public:
  explicit CConvertDlg(QWidget* parent = nullptr);
  ~CConvertDlg() override;

  // The mode message: preselects format g_nConvertMode, hides and clears
  // the library check box, clears the part check box and resets its label.
  // While a batch runs it changes nothing, says so in the log box and
  // returns false: the window shows the batch's format and clip.
  bool OnConverterMode();

  // The window shows a running batch: its list is the batch's, in the
  // batch's order, and files dropped now join it. Ends by itself once the
  // batch has taken its last file.
  bool IsBatchRunning();

  // The batch's progress on this window's face and the main window's
  // title; made by OnInitDialog.
  tl::CJobProgressView* Progress() const { return m_pProgress; }

  CSkinButton m_btnBrowse;
  CSkinButton m_btnStart;
  CSkinButton m_btnClose;
  QLineEdit* m_pStartEdit = nullptr;
  QLineEdit* m_pDurationEdit = nullptr;

  // The handlers, public so that the main window's tests and the tests of
  // this window can drive them as the window system would.
  void OnDropFiles(const std::vector<std::string>& paths) override;
  void OnOK() override;      // Start
  void OnCancel() override;  // Close
  void OnBrowse();

 protected:
  void DoDataExchange() override;
  bool OnInitDialog() override;
  void OnTimer(int id) override;
  void OnCommand(int id) override;

 private:
  void PublishControls();
  void UnpublishControls();
  void OnPartCheck();
  void SetUpProgress();
  void BeginProgress();
  // The batch has ended: the desktop hears of it when the user is not
  // looking at this window and did not stop it.
  void OnBatchEnded();
  void TellUser(const char* text);
  std::vector<std::string> ListedFiles() const;
  void SortList();
  void HandBackControls();

  std::unique_ptr<tl::QtListControl> m_fileList;
  std::unique_ptr<tl::QtListControl> m_formatCombo;
  std::unique_ptr<tl::QtCheckControl> m_partCheck;
  std::unique_ptr<tl::QtLogWindow> m_log;
  std::unique_ptr<tl::QtMessageBox> m_messageBox;
  tl::CJobProgressView* m_pProgress = nullptr;  // a child of this window
  // The controls the last batch started here reads; kept until the next
  // Start, as its worker and progress view may still read them.
  std::shared_ptr<CBatchControls> m_pBatch;
  bool m_bBatchShown = false;    // the list shows a running batch
  bool m_bControlsLent = false;  // the worker reads m_pBatch's controls
  std::string m_strBatchFolder;  // the output folder the batch took
  bool m_bBatchClosed = false;   // Close stopped a file of the running batch
};

// Written by the main window before it opens the converter: the format to
// preselect, 0 (video) or 23 (audio extraction). UI thread only.
extern int g_nConvertMode;
// The converter window, published by its initialisation. UI thread only.
extern QPointer<CConvertDlg> g_hConvertDlg;

inline constexpr int kConvertModeVideo = 0;
inline constexpr int kConvertModeAudio = 23;
