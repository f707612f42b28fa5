#pragma once
// CConvertDlg: the converter window. The user collects input files (by
// dropping them, or with Insert and the list's menu, which also remove
// them), picks the output folder, the target format and optionally a clip,
// and starts a batch. The folder and the format (one per mode) are kept
// for the next start. Start hands the conversion worker
// a batch value (the list in its shown order, the folder, format, clip and
// library choice as they are then), so nothing done to the window later
// changes it; the worker converts several files at once (a number the user
// sets in the Start button's menu, remembered). Files dropped during the
// batch join its end and are shown there; the list marks the files that
// run and loses each once it has ended. Close hides the window and stops
// the files that run; the batch goes on with the others.
//
// The main window creates it once, hidden, and opens it in one of two
// modes: set g_nConvertMode, OnConverterMode(), SetWindowText, show().
//
// UI thread only, every member.
#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "skin/widgets/SkinButton.h"
#include "skin/widgets/SkinnedToolDialog.h"

struct BatchJournal;
class CBatchJournalRecorder;
class CConvertBatchView;
struct ConvertBatch;
class ConvertWorker;
class QLineEdit;
class QListWidgetItem;

namespace tl {
class IMessageBox;
class CJobProgressView;
class QtLogWindow;
class QtMessageBox;
}  // namespace tl

class CConvertDlg : public tl::CSkinnedToolDialog {
  Q_OBJECT
 public:
  explicit CConvertDlg(QWidget* parent = nullptr);
  ~CConvertDlg() override;

  // The mode message: preselects the format last chosen in mode
  // g_nConvertMode (at first the mode's own, WMV or MP3), hides and clears
  // the library check box, clears the part check box and resets its label.
  // While a batch runs it changes nothing, says so in the log box and
  // returns false: the window shows the batch's format and clip.
  bool OnConverterMode();

  // Starts again the batch of a journal (a batch that a crash cut short):
  // the window takes the batch's format, folder, clip and library choice
  // and lists its files in the batch's order; the files whose end the
  // journal recorded are reported as done, the others converted under the
  // names the batch gave them. Files listed before join the batch's end.
  // False, saying so, while a batch runs.
  bool ResumeBatch(const BatchJournal& journal);

  // The window shows a running batch: its list is the batch's, in the
  // batch's order, and files dropped now join it. Ends by itself once the
  // batch has taken its last file.
  bool IsBatchRunning();
  // A batch runs, whether or not it still takes files, until the window
  // has shown its end (the last file's removal from the list, the summary).
  bool IsBatchWorking() const;

  // Where the window's messages go (its own message box unless a test puts
  // another); returns the one it replaces.
  tl::IMessageBox* SetMessageBox(tl::IMessageBox* box);
  // The settings of the running or last batch, or null before the first.
  const ConvertBatch* LastBatch() const;

  // The first running file's FFmpeg run, or 0; every running file's.
  pid_t RunningTool() const;
  std::vector<pid_t> RunningTools() const;

  // Files converted at once by the next batch; remembered in the settings.
  int JobsSetting() const;
  void SetJobsSetting(int jobs);
  // Whether each output is decoded whole before it is delivered (the Start
  // button's menu; kept with the other settings).
  bool VerifyDecodeSetting() const;
  void SetVerifyDecodeSetting(bool decode);
  // The running batch's view, or null: what its list and log show.
  CConvertBatchView* BatchView() const { return m_pBatchView.get(); }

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
  // The file list's editing (Insert, Delete, its menu): the chooser's files
  // are added as dropped ones are; Remove takes the selected files (or the
  // current one, where none is selected) off and
  // Clear all of them, except the files of a running batch, which keeps
  // them (the log says so).
  void OnAddFiles();
  void OnRemoveFiles();
  void OnClearFiles();

 protected:
  void DoDataExchange() override;
  bool OnInitDialog() override;
  void OnTimer(int id) override;
  void OnCommand(int id) override;
  void OnSelChange(int id) override;

 private:
  void OnPartCheck();
  void EnablePartFields();
  void SetUpProgress();
  void BeginProgress();
  void OnStartMenu(const QPoint& where);
  // The batch has ended: the desktop hears of it when the user is not
  // looking at this window and did not stop it.
  void OnBatchEnded();
  // Runs the batch, which the list shows in its order; folder: as typed.
  bool StartBatch(ConvertBatch batch, const std::string& folder);
  void ShowJournalSettings(const BatchJournal& journal);
  void TellUser(const char* text);
  void TellUser(const std::string& text);
  // Takes rows off the list; those of the running batch stay.
  void RemoveRows(const std::vector<QListWidgetItem*>& rows);
  // The folder and format kept from the last run (the folder only if it
  // is still there; the log says when it is not).
  void RestoreChoices();
  void SaveFormatChoice();
  std::vector<std::string> ListedFiles() const;
  void SortList();

  std::unique_ptr<tl::QtLogWindow> m_log;
  std::unique_ptr<tl::QtMessageBox> m_messageBox;
  tl::IMessageBox* m_pMessageBox = nullptr;     // m_messageBox, or a test's
  tl::CJobProgressView* m_pProgress = nullptr;  // a child of this window
  // The running (or last) batch, what shows it and its journal, which
  // stands between them; the worker goes first.
  std::unique_ptr<CConvertBatchView> m_pBatchView;
  std::unique_ptr<CBatchJournalRecorder> m_pJournal;
  std::unique_ptr<ConvertWorker> m_pWorker;
  bool m_bBatchShown = false;     // the list shows a running batch
  std::string m_strBatchFolder;   // the output folder the batch took
  bool m_bBatchClosed = false;    // Close stopped a file of the running batch
  bool m_bChoosingFiles = false;  // the file chooser is open
  QString m_strChooserFolder;     // where the chooser opens next
};

// Written by the main window before it opens the converter: the format to
// preselect, 0 (video) or 23 (audio extraction). UI thread only.
extern int g_nConvertMode;
// The converter window, published by its initialisation. UI thread only.
extern QPointer<CConvertDlg> g_hConvertDlg;
// Where the window's batches keep their journal (convert/BatchJournal.h):
// set at start-up by the instance that holds the single-instance lock; ""
// (a test, an instance that could not take the lock) keeps none. UI thread
// only.
extern std::string g_strBatchJournal;

inline constexpr int kConvertModeVideo = 0;
inline constexpr int kConvertModeAudio = 23;
