#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/PrivateFolder.h"
#include "platform/WorkFolder.h"

namespace tl {

namespace {

bool IsPrivateToUs(const struct stat& st) { return st.st_uid == getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0; }

// The lock file must be this user's own regular file.
bool IsOwnLockFile(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && IsPrivateToUs(st);
}

}  // namespace

std::string InstanceLockPath(const std::string& name) { return LockFolder() + "/" + name + ".lock"; }

bool IsOwnPrivateFolder(const std::string& folder, bool create) { return PrivateFolderProblem(folder, create).empty(); }

CInstanceLock::Result CInstanceLock::TryAcquire(const std::string& name) {
  if (m_fd >= 0) return Acquired;
  // The runtime folder is the system's to make; the temp one is ours.
  bool ours = false;
  const std::string folder = LockFolder(&ours);
  if (!IsOwnPrivateFolder(folder, ours)) return Unavailable;
  // O_CLOEXEC: a tool started by this instance must not carry the lock on
  // after the instance has gone. O_NOFOLLOW: a link is never followed.
  const std::string path = InstanceLockPath(name);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Unavailable;
  if (!IsOwnLockFile(fd)) {
    close(fd);
    return Unavailable;
  }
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
