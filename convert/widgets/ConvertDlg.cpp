#include "convert/widgets/ConvertDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdlib>

#include "convert/ConvertPipelines.h"
#include "convert/ConvertWorker.h"
#include "convert/DropFolder.h"
#include "convert/ToolRunner.h"
#include "convert/widgets/ConvertTemplate.h"
#include "itunes/ITunesImport.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/QtControls.h"
#include "platform/widgets/UiThread.h"
#include "skin/widgets/JobProgressView.h"
#include "skin/widgets/LayoutCorrection.h"

int g_nConvertMode = kConvertModeVideo;
QPointer<CConvertDlg> g_hConvertDlg;

namespace {

using namespace ConvertId;

// Timer ids of this window.
constexpr int kTimerFirstFormat = 0;  // once: select the first format
constexpr int kTimerToITunes = 1;     // every 2 s: read the library check box
constexpr int kTimerLayout = 7;       // once: the large-font correction

const std::vector<int> kLayoutIds{kFiles,     kFolder,       kBrowse, kFormat,   kPartCheck,      kPartLabel, kClipStart,
                                  kClipDuration, kLog,       kToITunes, kToITunesLabel, kStart, kClose};

// Clears target if it still holds ours.
template <class Interface, class Ours>
void Unpublish(std::atomic<Interface*>& target, Ours* ours)
{
    Interface* expected = ours;
    target.compare_exchange_strong(expected, nullptr);
}

}  // namespace

CConvertDlg::CConvertDlg(QWidget* parent) : CSkinnedToolDialog(ConvertDialogTemplate(), tl::SkinWindowId::Converter, parent)
{
}

CConvertDlg::~CConvertDlg()
{
    UnpublishControls();
    if (m_log) {
        m_log->SetObserver(nullptr);
    }
    if (IsConvertBatchRunning()) {
        // The worker may hold a control interface it read before we took it
        // back; leave the objects to it. They only point at widgets through
        // guarded pointers, so they read as empty once the widgets are gone.
        (void)m_fileList.release();
        (void)m_formatCombo.release();
        (void)m_partCheck.release();
        (void)m_log.release();
        (void)m_messageBox.release();
    }
}

void CConvertDlg::DoDataExchange()
{
    DdxControl(kBrowse, m_btnBrowse);
    DdxControl(kStart, m_btnStart);
    DdxControl(kClose, m_btnClose);
}

bool CConvertDlg::OnInitDialog()
{
    Q_ASSERT(tl::IsUiThread());
    CSkinnedToolDialog::OnInitDialog();
    g_hConvertDlg = this;

    m_formatCombo = std::make_unique<tl::QtListControl>(GetDlgItemAs<QComboBox>(kFormat));
    g_pFormatCombo = m_formatCombo.get();
    m_partCheck = std::make_unique<tl::QtCheckControl>(GetDlgItemAs<QCheckBox>(kPartCheck));
    g_pPartCheck = m_partCheck.get();
    m_pStartEdit = GetDlgItemAs<QLineEdit>(kClipStart);
    m_pDurationEdit = GetDlgItemAs<QLineEdit>(kClipDuration);

    SetTimer(kTimerFirstFormat, 100);
    SetTimer(kTimerToITunes, 2000);

    m_log = std::make_unique<tl::QtLogWindow>(GetDlgItemAs<QPlainTextEdit>(kLog));
    g_hConvertLog = m_log.get();
    m_fileList = std::make_unique<tl::QtListControl>(GetDlgItemAs<QListWidget>(kFiles));
    g_pFileList = m_fileList.get();
    m_messageBox = std::make_unique<tl::QtMessageBox>(this);
    g_pMessageBox = m_messageBox.get();
    SetUpProgress();
    // A batch that runs already (this window was made anew) keeps its
    // hand-over flag.
    if (!IsConvertBatchRunning()) {
        g_bBusy = false;
    }

    SetUpSkin(tl::SkinWindowId::Converter);

    SetTimer(kTimerLayout, 10);
    return true;
}

void CConvertDlg::SetUpProgress()
{
    m_pProgress = new tl::CJobProgressView(*this, GetDlgItem(kLog), {{kMovProcessingText}, {kImportingText}});
    m_pProgress->Watch(*m_log);
    // The worker takes each finished entry off the list.
    if (auto* list = GetDlgItemAs<QListWidget>(kFiles)) {
        connect(list->model(), &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) { m_nFilesDone += last - first + 1; });
    }
}

// Which file of how many: counted from the entries taken off the list, so
// files dropped while the batch runs (which it converts too) are counted.
void CConvertDlg::BeginProgress()
{
    m_nFilesDone = 0;
    tl::CJobProgressView::Job job;
    job.isRunning = [] { return IsConvertBatchRunning(); };
    job.knownLength = [this](int) { return ClipLength(); };
    job.position = [this](int) {
        const auto* list = GetDlgItemAs<QListWidget>(kFiles);
        const int total = m_nFilesDone + (list != nullptr ? list->count() : 0);
        return std::pair<int, int>{std::min(m_nFilesDone + 1, total), total};
    };
    m_pProgress->Begin(std::move(job));
}

// A clip's runs last as long as its duration; the whole file's length is
// FFmpeg's to say.
double CConvertDlg::ClipLength() const
{
    if (IsDlgButtonChecked(kPartCheck) == 0) {
        return 0;
    }
    return std::strtod(g_strClipDuration.c_str(), nullptr);
}

void CConvertDlg::UnpublishControls()
{
    Unpublish(g_pFormatCombo, m_formatCombo.get());
    Unpublish(g_pPartCheck, m_partCheck.get());
    Unpublish(g_pFileList, m_fileList.get());
    Unpublish(g_hConvertLog, m_log.get());
    Unpublish(g_pMessageBox, m_messageBox.get());
    if (g_hConvertDlg == this) {
        g_hConvertDlg = nullptr;
    }
}

void CConvertDlg::OnConverterMode()
{
    Q_ASSERT(tl::IsUiThread());
    if (auto* combo = GetDlgItemAs<QComboBox>(kFormat)) {
        combo->setCurrentIndex(g_nConvertMode >= 0 && g_nConvertMode < combo->count() ? g_nConvertMode : -1);
    }
    ShowDlgItem(kToITunesLabel, false);
    ShowDlgItem(kToITunes, false);
    CheckDlgButton(kToITunes, 0);
    CheckDlgButton(kPartCheck, 0);
    SetDlgItemText(kPartLabel, kPartLabelText);
}

void CConvertDlg::OnTimer(int id)
{
    switch (id) {
    case kTimerFirstFormat:
        KillTimer(kTimerFirstFormat);
        if (auto* combo = GetDlgItemAs<QComboBox>(kFormat)) {
            combo->setCurrentIndex(0);
        }
        break;
    case kTimerToITunes:
        g_bToITunes = IsDlgButtonChecked(kToITunes) != 0;
        break;
    case kTimerLayout:
        KillTimer(kTimerLayout);
        tl::ApplyLayoutCorrection(*this, kLayoutIds, 0);
        break;
    default:
        break;
    }
    CSkinnedToolDialog::OnTimer(id);
}

void CConvertDlg::OnCommand(int id)
{
    if (id == kBrowse) {
        if (m_bBrowsing) {
            return;  // its browser is open already
        }
        m_bBrowsing = true;
        // The browser runs an event loop of its own: start it from the main
        // loop, not from inside the button's click, so nothing of the click
        // is left on the stack if the window goes while it is open.
        QPointer<CConvertDlg> self(this);
        tl::PostToUiThread(nullptr, [self] {
            if (self) {
                self->m_bBrowsing = false;
                self->OnBrowse();
            }
        });
        return;
    }
    if (id == kPartCheck) {
        OnPartCheck();
        return;
    }
    CSkinnedToolDialog::OnCommand(id);
}

void CConvertDlg::OnBrowse()
{
    BrowseIntoField(kFolder, tl::OutputFolderKind::Video);
}

void CConvertDlg::OnPartCheck()
{
    SetDlgItemText(kClipStart, "0");
    SetDlgItemText(kClipDuration, "0");
}

void CConvertDlg::OnOK()
{
    Q_ASSERT(tl::IsUiThread());
    // A press while a batch runs is ignored: StartConvertBatch refuses it.
    if (StartConvertBatch(GetDlgItemText(kFolder), GetDlgItemText(kClipStart), GetDlgItemText(kClipDuration))) {
        BeginProgress();
    }
}

void CConvertDlg::OnCancel()
{
    Q_ASSERT(tl::IsUiThread());
    hide();
    // Only the running tool ends; the batch goes on as its worker decides.
    CancelCodecRun();
}

void CConvertDlg::OnDropFiles(const std::vector<std::string>& paths)
{
    Q_ASSERT(tl::IsUiThread());
    auto* list = GetDlgItemAs<tl::CListBox>(kFiles);
    for (const std::string& path : paths) {
        if (list != nullptr) {
            list->AddString(QString::fromStdString(path));
        }
    }
    if (!paths.empty()) {
        SetDlgItemText(kFolder, FolderOfDroppedFile(paths.front()));
    }
}
