#include "convert/widgets/ConvertListEditing.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QStringList>

#include "convert/ConvertInputTypes.h"
#include "platform/widgets/UiThread.h"

CConvertListEditing::CConvertListEditing(QListWidget& list, Actions actions)
    : QObject(&list), m_list(list), m_actions(std::move(actions)) {
  // A click's menu comes to the viewport, the keyboard's to the list.
  m_list.installEventFilter(this);
  m_list.viewport()->installEventFilter(this);
}

QPoint CConvertListEditing::KeyboardMenuPoint() const {
  const QListWidgetItem* current = m_list.currentItem();
  return current != nullptr ? m_list.visualItemRect(current).center() : QPoint(0, 0);
}

bool CConvertListEditing::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu && (watched == &m_list || watched == m_list.viewport())) {
    const auto* menu = static_cast<QContextMenuEvent*>(event);
    // The menu key (which the window system turns into this event) opens
    // the menu at the current entry, a click where it was.
    ShowMenu(menu->reason() == QContextMenuEvent::Mouse ? m_list.viewport()->mapFromGlobal(menu->globalPos())
                                                        : KeyboardMenuPoint());
    return true;
  }
  if (watched != &m_list || event->type() != QEvent::KeyPress) {
    return QObject::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier && key->key() == Qt::Key_Insert) {
    m_actions.add();
    return true;
  }
  if (mods == Qt::NoModifier && key->key() == Qt::Key_Delete) {
    m_actions.remove();
    return true;
  }
  // The menu key reaches the list as a context-menu event too; Shift+F10,
  // the other key desktops give the menu, does not.
  if (mods == Qt::ShiftModifier && key->key() == Qt::Key_F10) {
    ShowMenu(KeyboardMenuPoint());
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void CConvertListEditing::ShowMenu(const QPoint& at) {
  Q_ASSERT(tl::IsUiThread());
  // Owned by the list, so it takes the keys over the main window's modal
  // loop; on the heap, so a window gone during its loop takes it along.
  QPointer<QMenu> menu = new QMenu(&m_list);
  menu->setObjectName(QStringLiteral("FileListMenu"));
  QAction* add = menu->addAction(tr("Add files ...") + QStringLiteral("\tIns"));
  QAction* remove = menu->addAction(tr("Remove") + QStringLiteral("\tDel"));
  QAction* clear = menu->addAction(tr("Clear"));
  remove->setEnabled(!m_list.selectedItems().isEmpty() || m_list.currentItem() != nullptr);
  clear->setEnabled(m_list.count() > 0);
  QPointer<CConvertListEditing> self(this);
  QAction* chosen = menu->exec(m_list.viewport()->mapToGlobal(at));
  if (menu.isNull() || self.isNull()) {
    return;
  }
  delete menu.data();
  if (chosen == add) {
    m_actions.add();
  } else if (chosen == remove) {
    m_actions.remove();
  } else if (chosen == clear) {
    m_actions.clear();
  }
}

std::vector<std::string> ChooseFilesToConvert(QWidget* owner, QString& folder) {
  Q_ASSERT(tl::IsUiThread());
  QStringList patterns;
  for (const std::string& extension : ConvertInputExtensions()) {
    patterns.append(QStringLiteral("*.") + QString::fromStdString(extension));
  }
  // Qt's own dialog: owned by the converter, usable by keyboard alone
  // (a name typed into its field and Enter), the same on every desktop.
  QPointer<QFileDialog> dialog = new QFileDialog(owner, QObject::tr("Add files to convert"), folder);
  dialog->setObjectName(QStringLiteral("AddFilesDialog"));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  dialog->setNameFilters(
      {QObject::tr("Video and audio files (%1)").arg(patterns.join(QLatin1Char(' '))), QObject::tr("All files (*)")});
  dialog->setWindowModality(Qt::ApplicationModal);
  const bool chosen = dialog->exec() == QDialog::Accepted;
  if (dialog.isNull()) {
    return {};  // its owner went while it was open
  }
  folder = dialog->directory().absolutePath();
  std::vector<std::string> files;
  if (chosen) {
    for (const QString& file : dialog->selectedFiles()) files.push_back(file.toStdString());
  }
  delete dialog.data();
  return files;
}
