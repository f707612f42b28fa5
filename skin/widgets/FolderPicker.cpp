#include "skin/widgets/FolderPicker.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <memory>

#include "platform/Paths.h"
#include "skin/FolderRule.h"

namespace tl {

namespace {

// A folder dialog that refuses a choice its picker has not allowed.
class CFolderDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void SetChoiceAllowed(bool allowed) {
    m_bAllowed = allowed;
    if (auto* box = findChild<QDialogButtonBox*>()) {
      for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) {
          button->setEnabled(allowed);
        }
      }
    }
  }

  void accept() override {
    if (m_bAllowed) {
      QFileDialog::accept();
    }
  }

 private:
  bool m_bAllowed = true;
};

// Moves every item of grid one row down, leaving row 0 free.
void FreeTopRow(QGridLayout* grid) {
  struct Item {
    QLayoutItem* item;
    int row, column, rowSpan, columnSpan;
  };
  std::vector<Item> items;
  for (int i = grid->count() - 1; i >= 0; --i) {
    Item it{};
    grid->getItemPosition(i, &it.row, &it.column, &it.rowSpan, &it.columnSpan);
    it.item = grid->takeAt(i);
    items.push_back(it);
  }
  for (const Item& it : items) {
    grid->addItem(it.item, it.row + 1, it.column, it.rowSpan, it.columnSpan);
  }
}

// A text line across the whole dialog, at the top or the bottom.
QLabel* AddTextLine(QFileDialog& dialog, const QString& text, bool atTop, const char* name) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (grid == nullptr) {
    return nullptr;
  }
  auto* label = new QLabel(text, &dialog);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  const int columns = std::max(1, grid->columnCount());
  if (atTop) {
    FreeTopRow(grid);
    grid->addWidget(label, 0, 0, 1, columns);
  } else {
    grid->addWidget(label, grid->rowCount(), 0, 1, columns);
  }
  return label;
}

bool IsInside(const QString& path, const QString& root) {
  const QString cleanRoot = QDir::cleanPath(root);
  const QString cleanPath = QDir::cleanPath(path);
  if (cleanRoot == QStringLiteral("/")) {
    return true;
  }
  return cleanPath == cleanRoot || cleanPath.startsWith(cleanRoot + QLatin1Char('/'));
}

}  // namespace

bool CFolderPicker::CheckSelection(const std::string&, std::string&) { return true; }

bool CFolderPicker::DoModal(QWidget* parent) {
  if (!m_strInitial.empty()) {
    m_strInitial = TidyInitialFolder(m_strInitial);
  }
  QString root;
  if (!m_strRoot.empty()) {
    root = QFileInfo(QString::fromStdString(m_strRoot)).absoluteFilePath();
    if (!QFileInfo(root).isDir()) {
      return false;
    }
  }

  // On the heap: an owner destroyed while the browser's loop runs takes
  // the browser with it, and the guard then says so.
  QPointer<CFolderDialog> dialog = new CFolderDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  if (!m_strCaption.empty()) {
    dialog->setWindowTitle(QString::fromStdString(m_strCaption));
  }
  if (!root.isEmpty()) {
    dialog->setDirectory(root);
    dialog->setSidebarUrls({QUrl::fromLocalFile(root)});
  }
  if (!m_strInitial.empty()) {
    dialog->setDirectory(QString::fromStdString(m_strInitial));
  }
  if (!m_strPrompt.empty()) {
    AddTextLine(*dialog, QString::fromStdString(m_strPrompt), true, "prompt");
  }
  QLabel* status = m_bStatusText ? AddTextLine(*dialog, QString(), false, "status") : nullptr;

  CFolderDialog* raw = dialog.data();
  auto onSelection = [this, raw, status](const QString& path) {
    std::string text;
    const bool allowed = CheckSelection(path.toStdString(), text);
    if (status != nullptr) {
      status->setText(QString::fromStdString(text));
    }
    raw->SetChoiceAllowed(allowed);
  };
  QObject::connect(raw, &QFileDialog::currentChanged, raw, onSelection);
  QObject::connect(raw, &QFileDialog::directoryEntered, raw, [raw, root, onSelection](const QString& dir) {
    if (!root.isEmpty() && !IsInside(dir, root)) {
      raw->setDirectory(root);  // enters the root again, which checks it
      return;
    }
    onSelection(dir);
  });
  onSelection(raw->directory().absolutePath());

  int result = QDialog::Rejected;
  if (parent != nullptr) {
    // Owned and modal: it blocks the other windows, stays above its
    // owner and takes the keyboard, even while another window of the
    // program runs a modal loop of its own.
    dialog->setWindowModality(Qt::ApplicationModal);
    result = dialog->exec();
  } else {
    // No owner: nothing else is blocked, but this call still waits.
    QEventLoop loop;
    QObject::connect(raw, &QDialog::finished, &loop, [&loop, &result](int r) {
      result = r;
      loop.quit();
    });
    QObject::connect(raw, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
    loop.exec();
  }
  if (dialog.isNull()) {
    return false;  // its owner went while it was open
  }
  const std::unique_ptr<CFolderDialog> owned(dialog.data());
  if (result != QDialog::Accepted) {
    return false;
  }
  const QStringList chosen = dialog->selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) {
    return false;
  }
  m_strPath = QDir::cleanPath(chosen.front()).toStdString();
  m_nImage = -1;
  return true;
}

std::optional<std::string> BrowseForOutputFolder(OutputFolderKind kind, const std::string& start, QWidget* owner) {
  CFolderPicker picker;
  picker.m_strInitial = start;
  if (!picker.DoModal(owner)) {
    return std::nullopt;
  }
  return OutputFolderFromPick(picker.m_strPath, g_strAppDir, kind);
}

}  // namespace tl
