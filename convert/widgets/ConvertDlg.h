#pragma once
// CConvertDlg: the converter window. The user collects input files (by
// dropping them), picks the output folder, the target format and
// optionally a clip, and starts a batch; the batch runs on the conversion
// worker, which reaches this window's controls through the interfaces it
// publishes (g_pFileList, g_pFormatCombo, g_pPartCheck, g_hConvertLog,
// g_pMessageBox). Close hides the window and stops the running tool.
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
    void OnConverterMode();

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
    double ClipLength() const;

    std::unique_ptr<tl::QtListControl> m_fileList;
    std::unique_ptr<tl::QtListControl> m_formatCombo;
    std::unique_ptr<tl::QtCheckControl> m_partCheck;
    std::unique_ptr<tl::QtLogWindow> m_log;
    std::unique_ptr<tl::QtMessageBox> m_messageBox;
    tl::CJobProgressView* m_pProgress = nullptr;  // a child of this window
    int m_nFilesDone = 0;  // entries the running batch has taken off the list
};

// Written by the main window before it opens the converter: the format to
// preselect, 0 (video) or 23 (audio extraction). UI thread only.
extern int g_nConvertMode;
// The converter window, published by its initialisation. UI thread only.
extern QPointer<CConvertDlg> g_hConvertDlg;

inline constexpr int kConvertModeVideo = 0;
inline constexpr int kConvertModeAudio = 23;
