#pragma once
// The chooser behind the drive list's last entry: a file dialog that takes
// a disc image (.iso, .img) or a DVD-Video folder. Enter or Open on a
// folder that holds a disc (or on its VIDEO_TS folder) chooses it; on any
// other folder they open it, as in every file dialog, so the user can walk
// to the disc with the keyboard (type a path, Enter). A double-click opens
// any folder.
// Qt's own dialog rather than the desktop's: it belongs to the ripper and
// behaves the same everywhere. UI thread only.
#include <QFileDialog>
#include <string>

class CDvdSourceDialog : public QFileDialog {
  Q_OBJECT
 public:
  // owner: the window the dialog belongs to; folder: where it opens.
  CDvdSourceDialog(QWidget* owner, const QString& folder);

  // What the user chose, once the dialog was accepted.
  std::string ChosenPath() const;

  void accept() override;

 private:
  QString m_chosen;
};
