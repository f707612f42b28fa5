#pragma once
// Mounts for one test program, as any user: a small tmpfs to fill, a folder
// made read-only by a bind mount (which holds for root too, as mode bits do
// not). The process first takes a mount namespace of its own (as root) or a
// user namespace in which its user is root, with a mount namespace in it
// (what `unshare -Urm` gives), so the mounts are seen by this process and
// the programs it starts, by nobody else, and end with it.
#include <string>

namespace tl::test {

// Enters the namespaces once (the first call; later calls return its
// answer). Empty when mounts can be made, else why not. Must run before
// the process starts a second thread.
std::string PrivateMountProblem();

// A small file system (size like "2m") mounted over folder while it lives.
class SmallDisk {
 public:
  SmallDisk(const std::string& folder, const std::string& size);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool Mounted() const { return m_mounted; }
  const std::string& Why() const { return m_why; }

 private:
  std::string m_folder, m_why;
  bool m_mounted = false;
};

// folder bound over itself read-only while it lives: nobody may write
// there, root included.
class ReadOnlyMount {
 public:
  explicit ReadOnlyMount(const std::string& folder);
  ~ReadOnlyMount();
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
  bool ReadOnly() const { return m_readOnly; }
  const std::string& Why() const { return m_why; }

 private:
  std::string m_folder, m_why;
  bool m_mounted = false, m_readOnly = false;
};

}  // namespace tl::test
