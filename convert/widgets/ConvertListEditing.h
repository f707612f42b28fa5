#pragma once
// The converter's file list as the user edits it: Insert, the Delete key
// and the list's menu (a right click, the menu key or Shift+F10) with Add
// files ..., Remove and Clear. What each does is the window's: this only
// turns keys and the menu into its actions. And the file chooser the add
// opens. UI thread only.
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QListWidget;

class CConvertListEditing : public QObject {
  Q_OBJECT
 public:
  struct Actions {
    std::function<void()> add;     // Insert, "Add files ..."
    std::function<void()> remove;  // Delete, "Remove": the selected files
    std::function<void()> clear;   // "Clear"
  };
  CConvertListEditing(QListWidget& list, Actions actions);

  // The list's menu, at a point of the list (the pointer's, or the current
  // entry's for the keyboard). The chosen action runs once it has closed.
  void ShowMenu(const QPoint& at);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Where a menu opened by the keyboard stands: at the current entry.
  QPoint KeyboardMenuPoint() const;

  QListWidget& m_list;
  Actions m_actions;
};

// The converter's file chooser, modal over owner: several files of the
// types the converter takes (or any file), opened in folder. The chosen
// files, none when cancelled; folder becomes the folder it was left in.
std::vector<std::string> ChooseFilesToConvert(QWidget* owner, QString& folder);
