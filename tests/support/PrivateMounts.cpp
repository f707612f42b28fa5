/*
 * Moves the process into its own mount namespace once, then ties each mount to an object's
 * lifetime. Both constructors ask PrivateMountProblem() first and stop at the first failing step,
 * leaving its reason in m_why instead of throwing. The destructors unmount only when m_mounted is
 * set.
 */
#include "tests/support/PrivateMounts.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace tl::test {
namespace {

std::string Errno(const std::string& what) { return what + ": " + strerror(errno); }

// One write call carries the whole text, since the kernel accepts an id map only once; a short
// write counts as failure.
bool WriteProcFile(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

std::string EnterNamespaces() {
  // Read before unshare: in a new user namespace without a map, both calls give the overflow id.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (uid == 0) {
    if (unshare(CLONE_NEWNS) != 0) return Errno("unshare(CLONE_NEWNS)");
  } else {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return Errno("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
    // Groups cannot be mapped by an unprivileged user unless setgroups is
    // refused first.
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
      return Errno("mapping the user into its namespace");
  }
  // Nothing mounted here may reach the rest of the machine.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Errno("making mounts private");
  return {};
}

}  // namespace

std::string PrivateMountProblem() {
  // A failure is kept too, so later calls repeat its reason without trying again.
  static const std::string problem = EnterNamespaces();
  return problem;
}

SmallDisk::SmallDisk(const std::string& folder, const std::string& size) : m_folder(folder) {
  m_why = PrivateMountProblem();
  if (!m_why.empty()) return;
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size + ",mode=0700").c_str()) != 0) {
    m_why = Errno("mount -t tmpfs");
    return;
  }
  m_mounted = true;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH lets this succeed while files there are still open.
  if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
}

ReadOnlyMount::ReadOnlyMount(const std::string& folder) : m_folder(folder) {
  m_why = PrivateMountProblem();
  if (!m_why.empty()) return;
  // The kernel ignores MS_RDONLY in the call that makes a bind, so a remount must add it.
  if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    m_why = Errno("bind mount");
    return;
  }
  // Set before the remount, so the destructor removes the bind even if that fails.
  m_mounted = true;
  if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    m_why = Errno("read-only remount");
    return;
  }
  // The real check: nobody may write there now, root included.
  if (access(folder.c_str(), W_OK) == 0 || errno != EROFS) {
    m_why = "the folder stayed writable";
    return;
  }
  m_readOnly = true;
}

ReadOnlyMount::~ReadOnlyMount() {
  if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
}

}  // namespace tl::test
