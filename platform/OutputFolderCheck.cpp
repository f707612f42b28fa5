#include "platform/OutputFolderCheck.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"

namespace tl {

namespace {

// The path without its closing separators; the root stays itself.
std::string WithoutClosingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == kPathSep) path.pop_back();
  return path;
}

// The folder that holds path ("." for a bare relative name).
std::string ParentOf(const std::string& path) {
  const std::size_t sep = path.rfind(kPathSep);
  if (sep == std::string::npos) return ".";
  if (sep == 0) return kSep;
  return WithoutClosingSeparators(path.substr(0, sep));
}

// Mode bits give way to root; access() asks the kernel, which also knows
// read-only mounts.
bool CanWriteInto(const std::string& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; }

}  // namespace

OutputFolderCheck CheckOutputFolder(const std::string& folder) {
  OutputFolderCheck check;
  check.folder = folder;
  if (folder.empty()) return check;
  const std::string path = WithoutClosingSeparators(folder);
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    check.blocker = path;
    if (!S_ISDIR(st.st_mode)) {
      check.problem = OutputFolderProblem::IsAFile;
    } else if (!CanWriteInto(path)) {
      check.problem = OutputFolderProblem::ReadOnly;
    }
    return check;
  }
  // Missing: the job makes it, from the nearest part of its path that is
  // there, which must be a folder it can write into.
  std::string existing = path;
  while (stat(existing.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR) && existing != kSep &&
         existing != ".") {
    existing = ParentOf(existing);
  }
  if (stat(existing.c_str(), &st) != 0) {
    check.blocker = existing;
    check.problem = OutputFolderProblem::UnderAReadOnlyOne;
  } else if (!S_ISDIR(st.st_mode)) {
    check.blocker = existing;
    check.problem = OutputFolderProblem::UnderAFile;
  } else if (!CanWriteInto(existing)) {
    check.blocker = existing;
    check.problem = OutputFolderProblem::UnderAReadOnlyOne;
  }
  return check;
}

}  // namespace tl
