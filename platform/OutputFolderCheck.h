#pragma once
// Whether an output folder can take files, asked before a batch or a rip
// starts, so that a folder that cannot is said once, naming it, instead of
// failing file by file. Looks at the file system; no window.
#include <string>

namespace tl {

enum class OutputFolderProblem {
  None,              // writable, or missing and creatable (or no folder given)
  IsAFile,           // the name is a file, not a folder
  ReadOnly,          // an existing folder that cannot be written
  UnderAFile,        // missing, and a part of its path is a file
  UnderAReadOnlyOne  // missing, and the folder it would be made in cannot be written
};

struct OutputFolderCheck {
  OutputFolderProblem problem = OutputFolderProblem::None;
  std::string folder;   // as given
  std::string blocker;  // the existing file or folder that stops it
};

// folder: as the window passes it to its job (a relative one is taken from
// the current directory). An empty folder is not judged here.
OutputFolderCheck CheckOutputFolder(const std::string& folder);

}  // namespace tl
