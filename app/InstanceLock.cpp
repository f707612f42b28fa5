#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace tl {

std::string InstanceLockPath(const std::string& name) {
  std::string folder;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) folder = runtime;
  if (folder.empty()) {
    std::error_code ec;
    folder = std::filesystem::temp_directory_path(ec).string();
    if (ec || folder.empty()) folder = "/tmp";
  }
  if (folder.back() != '/') folder += '/';
  return folder + name + ".lock";
}

CInstanceLock::Result CInstanceLock::TryAcquire(const std::string& name) {
  if (m_fd >= 0) return Acquired;
  // O_CLOEXEC: a tool started by this instance must not carry the lock on
  // after the instance has gone. O_NOFOLLOW: the temp folder is shared.
  const std::string path = InstanceLockPath(name);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Unavailable;
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return held ? HeldElsewhere : Unavailable;
  }
  m_fd = fd;
  return Acquired;
}

void CInstanceLock::Release() {
  if (m_fd < 0) return;
  // The file stays: removing it would let a third instance lock a new file
  // while a second still holds the old one.
  flock(m_fd, LOCK_UN);
  close(m_fd);
  m_fd = -1;
}

void AcquireSingleInstanceOrExit(CInstanceLock& lock) {
  if (lock.TryAcquire() == CInstanceLock::HeldElsewhere) std::exit(0);
}

}  // namespace tl
