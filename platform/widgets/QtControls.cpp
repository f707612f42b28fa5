/*
 * Carries calls from any thread to Qt widgets by wrapping each one in RunOnUiThread. The lambdas
 * capture by reference, which holds because the caller waits until they have run. Widgets are kept
 * in guarded pointers that are tested inside the lambda, on the thread that destroys them, so a
 * widget cannot vanish between test and use. Results are set to an empty value beforehand, which
 * is what the caller gets if the widget is gone or the call is dropped at shutdown.
 */
#include "platform/widgets/QtControls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <vector>

#include "platform/widgets/ListBox.h"
#include "platform/widgets/ListEntries.h"
#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

// Guards the item lookups: QListWidget::item gives null outside the list, and GetText dereferences
// it.
bool InRange(int index, int count) { return index >= 0 && index < count; }

}  // namespace

QString ShownText(const std::string& text) { return QCoreApplication::translate("Messages", text.c_str()); }

void QtLogWindow::SetText(const std::string& text) {
  RunOnUiThread([&] {
    if (m_edit) {
      m_edit->setPlainText(ShownText(text));
    }
    if (ILogWindow* observer = Observer()) {
      observer->SetText(text);
    }
  });
}

void QtLogWindow::ToolOutput(std::string_view chunk) {
  Tell([&](ILogWindow& observer) { observer.ToolOutput(chunk); });
}

void QtLogWindow::RunBegan(RunKind kind, const std::string& file) {
  Tell([&](ILogWindow& observer) { observer.RunBegan(kind, file); });
}

void QtLogWindow::RunEnded(RunKind kind, RunEnd end, const std::string& why) {
  Tell([&](ILogWindow& observer) { observer.RunEnded(kind, end, why); });
}

void QtLogWindow::ImportBegan(const std::string& file) {
  Tell([&](ILogWindow& observer) { observer.ImportBegan(file); });
}

void QtLogWindow::ImportEnded(const std::string& file, bool ok, const std::string& why) {
  Tell([&](ILogWindow& observer) { observer.ImportEnded(file, ok, why); });
}

void QtLogWindow::Tell(const std::function<void(ILogWindow&)>& call) {
  RunOnUiThread([&] {
    if (ILogWindow* observer = Observer()) {
      call(*observer);
    }
  });
}

// The observer is a raw pointer, so its owner's guarded pointer decides whether it may still be
// used: once the owner is destroyed this gives null. An observer set with a null owner therefore
// hears nothing.
ILogWindow* QtLogWindow::Observer() const { return m_observerOwner ? m_observer : nullptr; }

void QtLogWindow::SetObserver(QObject* owner, ILogWindow* observer) {
  Q_ASSERT(IsUiThread());
  m_observerOwner = observer ? owner : nullptr;
  m_observer = observer;
}

void EndLogWindow(std::unique_ptr<QtLogWindow> log, bool jobMayRun) {
  Q_ASSERT(IsUiThread());
  if (!log) {
    return;
  }
  // Cut off first, so a job that goes on writing to a kept log no longer reaches the observer.
  // When no job may run, log is freed on return.
  log->SetObserver(nullptr, nullptr);
  if (jobMayRun) {
    // Never destroyed, so still reachable for a job writing at exit.
    static auto* kept = new std::vector<std::unique_ptr<QtLogWindow>>();
    kept->push_back(std::move(log));
  }
}

int QtListControl::GetCount() {
  int count = 0;
  RunOnUiThread([&] {
    if (m_list) {
      count = m_list->count();
    } else if (m_combo) {
      count = m_combo->count();
    }
  });
  return count;
}

std::string QtListControl::GetText(int index) {
  std::string text;
  RunOnUiThread([&] {
    if (m_list && InRange(index, m_list->count())) {
      text = m_list->item(index)->text().toStdString();
    } else if (m_combo && InRange(index, m_combo->count())) {
      text = EntryValue(*m_combo, index).toStdString();
    }
  });
  return text;
}

void QtListControl::AddString(const std::string& text) {
  RunOnUiThread([&] {
    const QString entry = QString::fromStdString(text);
    // The cast gives null for a plain list as well as for a destroyed one, so the next branch
    // tests m_list again.
    if (auto* sorted = qobject_cast<CListBox*>(m_list.data())) {
      sorted->AddString(entry);
    } else if (m_list) {
      m_list->addItem(entry);
    } else if (m_combo) {
      // Adding an entry never selects it: Qt selects the first entry
      // added to an empty drop-down list, a classic one does not.
      const bool noSelection = m_combo->currentIndex() < 0;
      AddEntry(*m_combo, entry);
      if (noSelection) {
        m_combo->setCurrentIndex(-1);
      }
    }
  });
}

void QtListControl::DeleteString(int index) {
  RunOnUiThread([&] {
    if (m_list && InRange(index, m_list->count())) {
      // takeItem only detaches the item and hands over its ownership, so it must be deleted here.
      delete m_list->takeItem(index);
    } else if (m_combo && InRange(index, m_combo->count())) {
      m_combo->removeItem(index);
    }
  });
}

void QtListControl::ResetContent() {
  RunOnUiThread([&] {
    if (m_list) {
      m_list->clear();
    } else if (m_combo) {
      m_combo->clear();
    }
  });
}

int QtListControl::GetCurSel() {
  int selection = -1;
  RunOnUiThread([&] {
    if (m_list) {
      selection = m_list->currentRow();
      // A list can have a current row that is not selected; that counts as no selection, -1.
      if (selection >= 0 && !m_list->item(selection)->isSelected()) {
        selection = -1;
      }
    } else if (m_combo) {
      selection = m_combo->currentIndex();
    }
  });
  return selection;
}

void QtListControl::SetCurSel(int index) {
  RunOnUiThread([&] {
    if (m_list) {
      if (InRange(index, m_list->count())) {
        m_list->setCurrentRow(index);
      } else {
        // An index outside the list, such as -1, or 5 in a list of 5, clears both the current row
        // and the highlight.
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
      }
    } else if (m_combo) {
      m_combo->setCurrentIndex(InRange(index, m_combo->count()) ? index : -1);
    }
  });
}

int QtCheckControl::GetCheck() {
  int check = 0;
  RunOnUiThread([&] { check = m_button && m_button->isChecked() ? 1 : 0; });
  return check;
}

void QtMessageBox::Show(const std::string& text) {
  RunOnUiThread([&] {
    // Owned by its window, so it is usable while the main window runs
    // its modal loop; on the heap, so a window destroyed meanwhile takes
    // it along instead of leaving it to a second delete.
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Warning, m_title, ShownText(text), QMessageBox::Ok, m_parent.data());
    // exec runs its own event loop, so the UI thread keeps serving other calls while this caller
    // waits.
    box->exec();
    // If the parent was destroyed meanwhile, the guarded pointer is null and the delete does
    // nothing.
    delete box.data();
  });
}

}  // namespace tl
