#pragma once
// The dialog base every window of the program derives from: a frameless
// dialog built from its template table, with controls addressed by numeric
// id, timers by id, and the virtual handlers a classic dialog has
// (OnInitDialog, OnOK on Enter, OnCancel on Esc, OnTimer, OnCommand).
//
// Life cycle: construct with the template; DoModal() or Create(parent)
// makes the controls, runs OnInitDialog (whose base version runs
// DoDataExchange, where members are bound to control ids) and then shows the
// window (DoModal always, Create when the template says visible).
//
// UI thread only, every member: workers reach the controls through the
// interfaces of QtControls.h, which carry each call over to the UI thread.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "platform/widgets/DialogTemplate.h"

class QAbstractButton;

namespace tl {

class CDialogBase : public QDialog {
  Q_OBJECT
 public:
  explicit CDialogBase(DialogTemplate tmpl, QWidget* parent = nullptr);
  ~CDialogBase() override;

  // Runs the dialog modally; returns the result given to EndDialog.
  int DoModal();
  // Makes the dialog modeless, owned by parent (may be none); shows it if
  // the template is visible. Returns false if it was already created.
  bool Create(QWidget* parent);
  // Ends the dialog with result: a modal one leaves DoModal, a modeless one
  // is hidden.
  void EndDialog(int result);
  // The result of the last EndDialog (0 before any).
  int Result() const { return m_nResult; }

  const DialogTemplate& Template() const { return m_template; }
  // The base units of the font the dialog draws with (the template font as
  // set on it); its controls are placed with them.
  DluBase DialogBaseUnits() const;
  bool IsCreated() const { return m_bCreated; }

  // Controls by id; nullptr for an id the template does not hold (or before
  // the dialog is created).
  QWidget* GetDlgItem(int id) const;
  template <class T>
  T* GetDlgItemAs(int id) const {
    return qobject_cast<T*>(GetDlgItem(id));
  }
  // The id of a control of this dialog, or 0.
  int GetDlgCtrlID(const QWidget* control) const;
  void SetDlgItemText(int id, const std::string& text);
  std::string GetDlgItemText(int id) const;
  // Check mark of a check box or radio button (1 ticked, 0 not).
  void CheckDlgButton(int id, int check);
  int IsDlgButtonChecked(int id) const;
  // Shows or hides a control.
  void ShowDlgItem(int id, bool show);
  // Moves a control to (x, y, cx, cy) in pixels, shows it and puts it on
  // top of its siblings; Tab follows its new place.
  void SetDlgItemPosTop(int id, int x, int y, int cx, int cy);
  // The ids of the controls in tab order: reading order (platform/
  // ReadingOrder.h) of where they stand now. Tab skips those hidden,
  // disabled or not marked as tab stops.
  std::vector<int> TabOrder() const;

  // The window's own text.
  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;

  // Timers by id, delivered to OnTimer. Setting an id that runs restarts
  // it with the new period. Periods below 10 ms are raised to 10 ms, the
  // shortest period a classic dialog timer has.
  void SetTimer(int id, int milliseconds);
  void KillTimer(int id);
  bool HasTimer(int id) const;

  // The controls of the group that control belongs to, of every kind, in
  // template order, control included: a group starts at a control marked
  // kGroup (or the first control) and runs up to the next one. Empty for a
  // widget that is none of this dialog's controls.
  std::vector<QWidget*> GroupOf(const QWidget* control) const;

  // Binds control to the template control id: control takes its place
  // (parent, geometry, text, font, visibility, enabled state, tab
  // position and tab stop, accessible name, the template properties) and
  // the template's widget is
  // deleted. Binding the same control again does nothing. Clicks of a
  // bound button arrive as commands like those of the template's own.
  void DdxControl(int id, QWidget& control);

 protected:
  // Overridables, named as in a classic dialog.
  virtual void DoDataExchange() {}
  // Runs before the window is first shown; the base version runs
  // DoDataExchange. Returns whether the focus is left to the default: the
  // first control in tab order.
  virtual bool OnInitDialog();
  // Enter, and the command of control id 1. Base: EndDialog(IDOK).
  virtual void OnOK();
  // Esc, closing the window, and the command of control id 2. Base:
  // EndDialog(IDCANCEL).
  virtual void OnCancel();
  virtual void OnTimer(int id);
  // A click of a button, check box or radio button other than ids 1 and 2.
  virtual void OnCommand(int id);
  // A selection change made by the user in a drop-down list or list box.
  virtual void OnSelChange(int id);
  // Files dropped anywhere on a dialog whose template accepts files, in
  // the order the drop lists them (local paths only).
  virtual void OnDropFiles(const std::vector<std::string>& paths);

  void timerEvent(QTimerEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 public:
  // A QDialog accept or reject routes to the handlers.
  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }

 private:
  void CreateControls();
  void WireControl(int id, QWidget* widget);
  void ApplyTabOrder();
  void FocusFirstTabStop();
  bool EnterStaysInList(QWidget* focused);
  void OnRadioClicked(QAbstractButton* radio);
  void ApplyTabStop(QWidget* widget);
  void NameControl(int id, QWidget* widget);
  void MoveTabStopTo(QAbstractButton* radio);
  bool MoveInGroup(QWidget* from, bool forward);
  void InitOnce();
  void DispatchCommand(int id);

  DialogTemplate m_template;
  std::map<int, QPointer<QWidget>> m_items;
  std::map<int, int> m_timers;  // our id -> the object's timer id
  std::vector<int> m_tabOrder;  // template order
  bool m_bCreated = false;
  bool m_bInModal = false;
  int m_nResult = 0;
};

}  // namespace tl
