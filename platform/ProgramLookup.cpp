/*
 * Resolves a program name to an executable file, trying a given folder first if the rule asks for
 * it and then each entry of a colon-separated list.
 */
#include "platform/ProgramLookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace tl {
namespace {

// stat follows links, so a link to a program counts; folders are ruled out although they often
// carry the execute bit.
bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string LookUpOnSearchPath(const std::string& name, const std::string& dirs) {
  size_t start = 0;
  // With <=, the empty entry after a trailing colon is tried too: for "/bin:" the second round
  // starts at 5, the size, and looks in ".".
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
    const std::string candidate = dir + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

std::string LookUpProgram(const std::string& name, LookupRule rule, const std::string& folder) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
  if (rule == LookupRule::FolderThenPath && !folder.empty()) {
    const std::string inFolder = (folder.back() == '/' ? folder : folder + "/") + name;
    if (IsExecutableFile(inFolder)) return inFolder;
  }
  const char* path = std::getenv("PATH");
  return LookUpOnSearchPath(name, path ? path : "/usr/local/bin:/usr/bin:/bin");
}

}  // namespace tl
