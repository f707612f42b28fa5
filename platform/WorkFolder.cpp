#include "platform/WorkFolder.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace tl {
namespace {

bool IsWritableFolder(const char* path) {
  std::error_code ec;
  return path && path[0] == '/' && std::filesystem::is_directory(path, ec) && access(path, W_OK | X_OK) == 0;
}

}  // namespace

std::string WorkFolderParent() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsWritableFolder(runtime)) return runtime;
  std::error_code ec;
  const std::string temp = std::filesystem::temp_directory_path(ec).string();
  return ec || temp.empty() ? std::string("/tmp") : temp;
}

bool CWorkFolder::Create(std::string* error) {
  Remove();
  std::string pattern = WorkFolderParent();
  if (pattern.back() != '/') pattern += '/';
  pattern += "tesselink-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp makes the folder with mode 0700 under a name nobody else holds.
  if (!mkdtemp(buffer.data())) {
    if (error) *error = "cannot make a working folder under " + WorkFolderParent() + ": " + strerror(errno);
    return false;
  }
  m_path = buffer.data();
  return true;
}

void CWorkFolder::Remove() {
  if (m_path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
  m_path.clear();
}

}  // namespace tl
