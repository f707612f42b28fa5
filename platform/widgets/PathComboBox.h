#pragma once
// A drop-down list of paths: the closed box shows the chosen path cut in the
// middle ("/media/…/DISC"), so its start and its last folder both stay
// readable in a narrow box, and the whole path is its tool tip; the open
// list is as wide as its longest path needs, within its window.
//
// UI thread only, every member.
#include <QObject>
#include <QString>

class QComboBox;

namespace tl {

class CPathComboLook : public QObject {
  Q_OBJECT
 public:
  // Gives combo this look; owned by combo.
  static CPathComboLook* Apply(QComboBox& combo);

  // The text the closed box shows for its current entry.
  static QString ShownText(const QComboBox& combo);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit CPathComboLook(QComboBox& combo);
  void FitOpenList();

  QComboBox& m_combo;
};

}  // namespace tl
