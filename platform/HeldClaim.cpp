#include "platform/HeldClaim.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tl {
namespace {

// Each pass either holds the claim, meets a live holder, or saw the file
// replaced between its open and its lock; a few passes settle any race.
constexpr int kClaimPasses = 8;

enum class Lock { Got, Busy, Unsupported };

Lock TryLock(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Lock::Got;
  return errno == EWOULDBLOCK ? Lock::Busy : Lock::Unsupported;
}

// Whether fd is still the file at path: a holder removes its claim before
// it unlocks, so a lock got on a file no longer there holds nothing.
bool StillAt(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

void WriteOwnPid(int fd) {
  const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
  if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
}

long ReadPid(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  return n > 0 ? std::strtol(text, nullptr, 10) : 0;
}

// kill(pid, 0) fails with ESRCH only when no such process exists. A claim of
// this process is another job's of ours, alive.
bool PidLives(long pid) { return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH); }

// Without locks: the claim names its holder, and one whose holder is gone
// is removed so that the next pass makes a fresh one.
bool LeftWithoutLock(int fd, const std::string& path) {
  if (PidLives(ReadPid(fd))) return false;
  unlink(path.c_str());
  return true;
}

int OpenExisting(const std::string& path) { return open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC); }

void SetError(std::string* error, const std::string& path, int code) {
  if (error) *error = "cannot claim " + path + ": " + std::strerror(code);
}

}  // namespace

CHeldClaim::Outcome CHeldClaim::Take(const std::string& path, std::unique_ptr<CHeldClaim>* claim, std::string* error) {
  for (int pass = 0; pass < kClaimPasses; ++pass) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    const bool made = fd >= 0;
    if (!made) {
      if (errno != EEXIST) {
        SetError(error, path, errno);
        return Outcome::Failed;
      }
      fd = OpenExisting(path);
      // Gone since: try again. A link or other thing in its place is no
      // claim of ours to take.
      if (fd < 0) {
        if (errno == ENOENT) continue;
        return Outcome::Taken;
      }
    }
    const Lock lock = TryLock(fd);
    if (lock == Lock::Busy) {
      // A live run holds it (it may even have taken over the file this
      // pass just made, thinking it left behind).
      close(fd);
      return Outcome::Taken;
    }
    if (lock == Lock::Unsupported && !made) {
      const bool left = LeftWithoutLock(fd, path);
      close(fd);
      if (left) continue;
      return Outcome::Taken;
    }
    if (!StillAt(fd, path)) {
      close(fd);
      continue;
    }
    WriteOwnPid(fd);
    claim->reset(new CHeldClaim(fd, path));
    return Outcome::Held;
  }
  return Outcome::Taken;
}

CHeldClaim::~CHeldClaim() {
  if (StillAt(m_fd, m_path)) unlink(m_path.c_str());
  close(m_fd);
}

std::vector<std::string> RemoveLeftClaims(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> removed;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string path = it->path().string();
    const int fd = OpenExisting(path);
    if (fd < 0) continue;
    const Lock lock = TryLock(fd);
    if ((lock == Lock::Got && StillAt(fd, path) && unlink(path.c_str()) == 0) ||
        (lock == Lock::Unsupported && LeftWithoutLock(fd, path)))
      removed.push_back(path);
    close(fd);
  }
  return removed;
}

}  // namespace tl
