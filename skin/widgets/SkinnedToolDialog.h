#pragma once
// The tool windows (converter and DVD ripper): skinned dialogs that belong
// to the main window. Their pictures show a title bar with a minimise and a
// close mark; a press on a mark acts as the button it looks like, a press
// anywhere else on the face drags the window. A tool window is never
// minimised on its own: a minimise, from its mark or from the window system,
// is handed to the main window (g_hMainWnd), which takes its owned windows
// with it.
#include "skin/FolderRule.h"
#include "skin/widgets/SkinnedDialog.h"

namespace tl {

class CSkinnedToolDialog : public CSkinnedDialog {
  Q_OBJECT
 public:
  explicit CSkinnedToolDialog(DialogTemplate tmpl, SkinWindowId window, QWidget* parent = nullptr);

  // The minimise command: queues a minimise of the main window (or of this
  // window when no main window has been published) and returns.
  void OnMinimiseCommand();

  // Minimised because the main window was (where the window system does
  // not take owned windows along); shown again when the main window is
  // active again. UI thread only.
  void MinimiseWithOwner();

  SkinWindowId SkinWindow() const { return m_window; }

  // Whether a folder browser of this window is open.
  bool IsBrowsing() const { return m_bBrowsing; }

 protected:
  // Opens the output-folder browser at the folder of the field fieldId and
  // writes the chosen folder into it; true when a folder was chosen. Esc or
  // Cancel leaves the field as it was. A second call while the browser is
  // open does nothing. UI thread only.
  bool BrowseIntoField(int fieldId, OutputFolderKind kind);

  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Closing hands the keyboard back to the window this one belongs to,
  // also where no window manager would.
  void hideEvent(QHideEvent* event) override;

  // The folder browser runs a nested event loop; a second press while one
  // is open is ignored.
  bool m_bBrowsing = false;

 private:
  SkinWindowId m_window;
  bool m_bMinimisedWithOwner = false;
};

}  // namespace tl
