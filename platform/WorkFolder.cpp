#include "platform/WorkFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/PrivateFolder.h"
#include "platform/Translatable.h"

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
    // The root and folders already there give EEXIST and keep their mode. Any other errno is what
    // WorkFolderParent puts in its reason.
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

constexpr const char* kWorkFolderHead = "tesselink-";

// "tesselink-" and the six letters or digits that mkdtemp put in place of
// its XXXXXX.
bool IsWorkFolderName(const std::string& name) {
  const std::size_t head = std::strlen(kWorkFolderHead);
  if (name.size() != head + 6 || name.compare(0, head, kWorkFolderHead) != 0) return false;
  for (std::size_t i = head; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

// Locks a new mark in folder and gives it its name only once locked, so no
// other run ever finds the mark unlocked while this one lives. The
// descriptor holds the lock; -1 when no mark could be made (the folder then
// stays until its run removes it).
int HoldWorkFolderMark(const std::string& folder) {
  const std::string staged = folder + "/" + kWorkFolderMark + "-new";
  const int fd = open(staged.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  const std::string mark = folder + "/" + kWorkFolderMark;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || rename(staged.c_str(), mark.c_str()) != 0) {
    unlink(staged.c_str());
    close(fd);
    return -1;
  }
  return fd;
}

// Whether the folder (a real folder of this user's) holds a mark of this
// user's that nobody holds locked; *fd then holds the lock until the caller
// has removed the folder.
bool IsLeftByDeadRun(const std::string& folder, int* fd) {
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
  const std::string mark = folder + "/" + kWorkFolderMark;
  *fd = open(mark.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (*fd < 0) return false;
  if (fstat(*fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(*fd, LOCK_EX | LOCK_NB) == 0)
    return true;
  close(*fd);
  *fd = -1;
  return false;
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

// Only names the folder, making nothing. Without XDG_RUNTIME_DIR, user id 1000 and /tmp give
// /tmp/tesselink-1000, and ours becomes true.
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

std::vector<std::string> RemoveDeadWorkFolders(const std::string& parent) {
  std::vector<std::string> removed;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsWorkFolderName(it->path().filename().string())) continue;
    const std::string folder = it->path().string();
    int fd = -1;
    if (!IsLeftByDeadRun(folder, &fd)) continue;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    close(fd);
    removed.push_back(folder);
  }
  return removed;
}

bool CWorkFolder::CreateIn(const std::string& parent, std::string* error) {
  Remove();
  RemoveDeadWorkFolders(parent);
  std::string pattern = parent;
  if (pattern.back() != '/') pattern += '/';
  pattern += std::string(kWorkFolderHead) + "XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp makes the folder with mode 0700 under a name nobody else holds.
  if (!mkdtemp(buffer.data())) {
    if (error) *error = Format(Tr("Messages", "cannot make a working folder under %1: %2"), parent, strerror(errno));
    return false;
  }
  m_path = buffer.data();
  m_markFd = HoldWorkFolderMark(m_path);
  return true;
}

void CWorkFolder::Remove() {
  if (m_path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
  m_path.clear();
  // Let go only once the folder is gone: a run that found the mark unlocked
  // meanwhile would take the folder for a dead run's.
  if (m_markFd >= 0) close(m_markFd);
  m_markFd = -1;
}

}  // namespace tl
