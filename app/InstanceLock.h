#pragma once
// The single-instance lock: flock() on a file named after the instance
// mutex. The lock lives with the open file, so it ends with the process,
// however the process ends; nothing stale is left behind by a crash.
#include <string>

namespace tl {

inline constexpr const char* kInstanceMutexName = "MARLIN_DOCK_TSL_MUTEX_V2_1_2175";

// The lock file: in $XDG_RUNTIME_DIR (per user, per session) when that is
// set, else in a folder of this user's own in the temp folder,
// "tesselink-<uid>": one fixed name in the shared temp folder would let
// another user's lock stop this user's program.
std::string InstanceLockPath(const std::string& name = kInstanceMutexName);

// Whether a lock may be kept in folder: a real folder (not a link) owned by
// this user that nobody else can write to. With create, a missing folder is
// made first, with mode 0700.
bool IsOwnPrivateFolder(const std::string& folder, bool create);

class CInstanceLock {
 public:
  enum Result { Acquired, HeldElsewhere, Unavailable };

  CInstanceLock() = default;
  CInstanceLock(const CInstanceLock&) = delete;
  CInstanceLock& operator=(const CInstanceLock&) = delete;
  ~CInstanceLock() { Release(); }

  // Takes the lock without waiting. Unavailable: the lock file could not be
  // opened, or its folder or the file itself belongs to someone else or is
  // open to other users, so nothing can tell whether another instance runs.
  Result TryAcquire(const std::string& name = kInstanceMutexName);
  bool Held() const { return m_fd >= 0; }
  void Release();

 private:
  int m_fd = -1;
};

// Start-up's single-instance step: a second instance ends at once with exit
// code 0, showing nothing. When the lock cannot be opened at all start-up
// goes on, as one instance is better than none.
void AcquireSingleInstanceOrExit(CInstanceLock& lock);

}  // namespace tl
