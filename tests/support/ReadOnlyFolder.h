#pragma once
// A folder nobody may write for as long as this lives: a read-only bind
// mount over itself (root ignores mode bits, a mount it cannot), else, for
// a user without privilege, mode bits. Header-only.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tl::test {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string folder) : m_folder(std::move(folder)) {
    if (mount(m_folder.c_str(), m_folder.c_str(), nullptr, MS_BIND, nullptr) == 0) {
      m_mounted = true;
      mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
    } else if (geteuid() != 0) {
      chmod(m_folder.c_str(), 0555);
    }
  }
  ~ReadOnlyFolder() {
    if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
    chmod(m_folder.c_str(), 0700);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // The real check: a write there must fail; a test without one proves
  // nothing and says so.
  bool ReadOnly() const { return access(m_folder.c_str(), W_OK) != 0; }

 private:
  std::string m_folder;
  bool m_mounted = false;
};

}  // namespace tl::test
