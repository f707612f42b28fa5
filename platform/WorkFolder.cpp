#include "platform/WorkFolder.h"

#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/PrivateFolder.h"

namespace tl {
namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  const struct passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

// Makes the missing folders of path, each with mode 0700 as the cache
// folder of a new user is made; false when one cannot be made.
bool MakePrivateFolders(const std::filesystem::path& path) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : path) {
    made /= part;
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

std::string TempFolder() {
  std::error_code ec;
  const std::string temp = std::filesystem::temp_directory_path(ec).string();
  return ec || temp.empty() ? std::string("/tmp") : temp;
}

bool IsRuntimeFolderSet() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime;
}

}  // namespace

std::string WorkFolderCache() {
  // A relative $XDG_CACHE_HOME is invalid and ignored, as the base directory
  // rules say.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  std::string base = cache && cache[0] == '/' ? std::string(cache) : HomeFolder() + "/.cache";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/tesselink";
}

std::string WorkFolderParent(std::string* refused) {
  const std::string cache = WorkFolderCache();
  std::string problem;
  if (cache.front() != '/')
    problem = "has no home folder to be in";
  else if (!MakePrivateFolders(std::filesystem::path(cache).parent_path()))
    problem = std::string("cannot be made: ") + strerror(errno);
  else
    problem = PrivateFolderProblem(cache, true);
  if (problem.empty()) return cache;
  if (refused) *refused = cache + " " + problem;
  return TempFolder();
}

std::string LockFolder(bool* ours) {
  if (ours) *ours = !IsRuntimeFolderSet();
  if (IsRuntimeFolderSet()) {
    std::string folder = std::getenv("XDG_RUNTIME_DIR");
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }
  std::string temp = TempFolder();
  if (temp.back() != '/') temp += '/';
  return temp + "tesselink-" + std::to_string(getuid());
}

bool CWorkFolder::Create(std::string* error, std::string* note) {
  std::string refused;
  const std::string parent = WorkFolderParent(&refused);
  if (note) *note = refused;
  return CreateIn(parent, error);
}

bool CWorkFolder::CreateIn(const std::string& parent, std::string* error) {
  Remove();
  std::string pattern = parent;
  if (pattern.back() != '/') pattern += '/';
  pattern += "tesselink-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp makes the folder with mode 0700 under a name nobody else holds.
  if (!mkdtemp(buffer.data())) {
    if (error) *error = "cannot make a working folder under " + parent + ": " + strerror(errno);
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
