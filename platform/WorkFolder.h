#pragma once
// A private working folder for one command-line run: tools run in it and the
// working files go there, so runs side by side (or beside the windows) never
// meet on a working file, and a read-only application folder does not matter.
#include <string>

namespace tl {

class CWorkFolder {
 public:
  CWorkFolder() = default;
  ~CWorkFolder() { Remove(); }
  CWorkFolder(const CWorkFolder&) = delete;
  CWorkFolder& operator=(const CWorkFolder&) = delete;

  // Makes a fresh folder (mode 0700) under $XDG_RUNTIME_DIR when that is a
  // usable folder, else under the temp folder. False, with *error filled,
  // when none can be made.
  bool Create(std::string* error);
  const std::string& Path() const { return m_path; }
  // Removes the folder with everything in it; idempotent.
  void Remove();

 private:
  std::string m_path;
};

// The folders a working folder may be made under, first choice first.
std::string WorkFolderParent();

}  // namespace tl
