#include "dvd/widgets/DvdSourceDialog.h"

#include <QFileInfo>

#include "dvd/DvdSource.h"

CDvdSourceDialog::CDvdSourceDialog(QWidget* owner, const QString& folder) : QFileDialog(owner)
{
    setObjectName(QStringLiteral("DvdSourceDialog"));
    setWindowTitle(QStringLiteral("Choose a DVD folder or disc image"));
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters({QStringLiteral("DVD images and folders (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)"),
                    QStringLiteral("All files (*)")});
    setDirectory(folder);
}

std::string CDvdSourceDialog::ChosenPath() const
{
    if (!m_chosen.isEmpty()) {
        return m_chosen.toStdString();
    }
    const QStringList files = selectedFiles();
    return files.isEmpty() ? std::string() : files.first().toStdString();
}

// A file dialog opens every folder it is asked to accept; a disc folder is
// the answer instead.
void CDvdSourceDialog::accept()
{
    const QStringList files = selectedFiles();
    if (!files.isEmpty() && QFileInfo(files.first()).isDir() && CheckDvdSource(files.first().toStdString()).ok) {
        m_chosen = files.first();
        QDialog::accept();
        return;
    }
    m_chosen.clear();
    QFileDialog::accept();
}
