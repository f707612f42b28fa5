#include "platform/NameClaim.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tl {

namespace {

void SetError(std::string* error, int code) {
  if (error) *error = std::strerror(code);
}

// renameat2 through the system call: the C library's wrapper is not in
// every version we build with.
int RenameNoReplace(const std::string& from, const std::string& to) {
  return static_cast<int>(syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE));
}

}  // namespace

bool ClaimNewFile(const std::string& path, std::string* error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetError(error, errno);
    return false;
  }
  close(fd);
  return true;
}

bool MoveNoReplace(const std::string& from, const std::string& to, bool* taken, std::string* error) {
  if (taken) *taken = false;
  if (RenameNoReplace(from, to) == 0) return true;
  int code = errno;
  // File systems without the flag (some network and FUSE ones): a hard
  // link also fails on an existing name.
  if (code == EINVAL || code == ENOSYS) {
    if (link(from.c_str(), to.c_str()) == 0) {
      unlink(from.c_str());
      return true;
    }
    code = errno;
  }
  if (code == EEXIST && taken) *taken = true;
  SetError(error, code);
  return false;
}

}  // namespace tl
