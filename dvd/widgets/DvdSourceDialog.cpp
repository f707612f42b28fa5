#include "dvd/widgets/DvdSourceDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

#include "dvd/DvdSource.h"

CDvdSourceDialog::CDvdSourceDialog(QWidget* owner, const QString& folder) : QFileDialog(owner) {
  setObjectName(QStringLiteral("DvdSourceDialog"));
  setWindowTitle(QCoreApplication::translate("CDvdSourceDialog", "Choose a DVD folder or disc image"));
  setOption(QFileDialog::DontUseNativeDialog);
  setFileMode(QFileDialog::ExistingFile);
  setAcceptMode(QFileDialog::AcceptOpen);
  setNameFilters({QCoreApplication::translate(
                      "CDvdSourceDialog", "DVD images and folders (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)"),
                  QCoreApplication::translate("CDvdSourceDialog", "All files (*)")});
  setDirectory(folder);
}

std::string CDvdSourceDialog::ChosenPath() const {
  if (!m_chosen.isEmpty()) {
    return m_chosen.toStdString();
  }
  const QStringList files = selectedFiles();
  return files.isEmpty() ? std::string() : files.first().toStdString();
}

// Typing a whole path into the name field leaves each of its folders
// selected too (the dialog's completion selects every prefix on the way),
// so the path selected last is the one meant. A disc folder is chosen where
// the dialog would open it; any other folder is opened.
void CDvdSourceDialog::accept() {
  const QStringList files = selectedFiles();
  auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (files.isEmpty() || (field != nullptr && field->text() == QStringLiteral(".."))) {
    QFileDialog::accept();
    return;
  }
  const QString path = files.last();
  const QFileInfo info(path);
  if (!info.exists()) {
    QFileDialog::accept();  // says that it is not there
    return;
  }
  if (info.isDir() && !CheckDvdSource(path.toStdString()).ok) {
    setDirectory(info.absoluteFilePath());
    if (field != nullptr) {
      field->clear();
    }
    return;
  }
  m_chosen = path;
  QDialog::accept();
}
