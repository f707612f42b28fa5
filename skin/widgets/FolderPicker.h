#pragma once
// CFolderPicker: asks the user for a folder in the platform's folder
// browser and gives back its path.
//
// How the options map onto Qt's folder dialog (a QFileDialog in directory
// mode showing folders only, Qt's own widget so that it reports every
// change of selection):
//   m_strCaption  the window title; empty keeps Qt's own ("Find Directory").
//   m_strRoot     the top of what can be browsed: the dialog opens there,
//                 its side bar holds only it, and a step above it is taken
//                 back. A root that is no existing folder fails the browse
//                 before anything is shown.
//   m_strInitial  the folder the dialog opens on, so that choosing at once
//                 picks it; trailing blanks and one trailing "/" are removed
//                 first.
//   m_strPrompt   a line of text above the folder view.
//   m_bStatusText a status line below the folder view, filled with the
//                 text that CheckSelection gives.
//   CheckSelection runs for the folder the dialog opens on and for each
//                 newly selected or entered folder (with an empty path when
//                 the selection has no path); its answer enables the choose
//                 button, and a disabled choice is refused even by Enter.
//   m_nImage      there is no system image list: a successful browse sets
//                 it to -1.
// Paths are not limited to 260 bytes here.
#include <optional>
#include <string>

#include "skin/FolderRule.h"

class QWidget;

namespace tl {

class CFolderPicker {
 public:
  CFolderPicker() = default;
  virtual ~CFolderPicker() = default;

  // Runs the browser. With a parent it is modal over that window's
  // application; without one it owns nothing and blocks nothing, so the
  // windows behind it stay usable, while this call waits for it. A parent
  // destroyed while the browser is open ends it (false). True when
  // a folder was chosen (m_strPath holds it), false when the user cancelled
  // or the root is unusable (m_strPath keeps its text).
  bool DoModal(QWidget* parent);

  std::string m_strCaption;
  std::string m_strPath;
  std::string m_strRoot;
  std::string m_strInitial;
  std::string m_strPrompt;
  int m_nImage = 0;
  bool m_bStatusText = false;

  // Called with the path of each newly selected folder and an empty status
  // text to fill; returns whether the folder may be chosen.
  virtual bool CheckSelection(const std::string& path, std::string& status);
};

// The "Browse ..." buttons: a fresh picker that opens at start (the field's
// folder) with every other option at its default, run over the window that
// asked (its owner), and the output-folder rule (skin/FolderRule.h) over the
// chosen path; nothing when the user cancelled. Owned, because a window
// without an owner is blocked while the main window runs its modal loop: it
// would take no click or key.
std::optional<std::string> BrowseForOutputFolder(OutputFolderKind kind, const std::string& start,
                                                 QWidget* owner = nullptr);

}  // namespace tl
