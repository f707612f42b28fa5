#pragma once
// The control interfaces over real widgets. Every call may come from a
// worker thread: it runs on the UI thread (RunOnUiThread) and the caller
// waits for it. A control that has been destroyed reads as empty.
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/Controls.h"

class QAbstractButton;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace tl {

// A read-only log box: each text replaces the whole text it shows.
class QtLogWindow : public ILogWindow {
 public:
  explicit QtLogWindow(QPlainTextEdit* edit) : m_edit(edit) {}
  void SetText(const std::string& text) override;
  // A chunk of a tool's output as read (the box shows it, or not, with
  // the next SetText): for the observer only.
  void ToolOutput(std::string_view chunk) override;
  void RunBegan(RunKind kind, const std::string& file) override;
  void RunEnded(RunKind kind, RunEnd end, const std::string& why) override;
  void ImportBegan(const std::string& file) override;
  void ImportEnded(const std::string& file, bool ok, const std::string& why) override;
  // Also hands every text, tool chunk and event to observer, on the UI
  // thread, in the order they came, while owner lives (the window's
  // progress view reads them). UI thread only; a null observer clears it.
  void SetObserver(QObject* owner, ILogWindow* observer);

 private:
  // Runs call(observer) on the UI thread, when there is an observer; the
  // caller waits, so the observer hears everything in the worker's order.
  void Tell(const std::function<void(ILogWindow&)>& call);
  ILogWindow* Observer() const;

  QPointer<QPlainTextEdit> m_edit;
  // Read and written on the UI thread only.
  QPointer<QObject> m_observerOwner;
  ILogWindow* m_observer = nullptr;
};

// How a tool window's log object ends: a job is given the log when it
// starts and may write through it until it ends, even after the window has
// gone. So a window that goes while one of its jobs may still run keeps its
// log object alive for the rest of the program (it reaches its box through a
// guarded pointer, so it then writes to no box); with no job running it is
// freed. UI thread only.
void EndLogWindow(std::unique_ptr<QtLogWindow> log, bool jobMayRun);

// A text of the logic in the windows' language: the logic's fixed messages
// are catalogued under "Messages" (TL_TRANSLATE_NOOP); a text it built
// around values comes translated (tl::Tr); anything else, such as a tool's
// output, has no entry and shows as it is.
QString ShownText(const std::string& text);

// A list box (sorted if it is a sorted CListBox) or a drop-down list.
class QtListControl : public IListControl {
 public:
  explicit QtListControl(QListWidget* list) : m_list(list) {}
  explicit QtListControl(QComboBox* combo) : m_combo(combo) {}
  int GetCount() override;
  std::string GetText(int index) override;
  void AddString(const std::string& text) override;
  void DeleteString(int index) override;
  void ResetContent() override;
  int GetCurSel() override;
  void SetCurSel(int index) override;

 private:
  QPointer<QListWidget> m_list;
  QPointer<QComboBox> m_combo;
};

// A check box or radio button (or any button with a check mark).
class QtCheckControl : public ICheckControl {
 public:
  explicit QtCheckControl(QAbstractButton* button) : m_button(button) {}
  int GetCheck() override;

 private:
  QPointer<QAbstractButton> m_button;
};

// A modal message box with one OK button over parent (may be none). The
// caller waits until the user closes it.
class QtMessageBox : public IMessageBox {
 public:
  explicit QtMessageBox(QWidget* parent = nullptr, QString title = QStringLiteral("Tesselink"))
      : m_parent(parent), m_title(std::move(title)) {}
  void Show(const std::string& text) override;

 private:
  QPointer<QWidget> m_parent;
  QString m_title;
};

}  // namespace tl
