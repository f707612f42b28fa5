#pragma once
// A private working folder for one command-line run: tools run in it and the
// working files go there, so runs side by side (or beside the windows) never
// meet on a working file, and a read-only application folder does not matter.
// While its run lives, the folder holds a mark file that the run keeps
// locked (flock); the system drops the lock when the process ends, however
// it ends, so a folder whose mark can be locked belongs to a run that died
// (killed before it could remove it) and is removed by the next run. No pid
// is read, so a reused pid cannot make a dead run's folder look live or a
// live one's dead.
#include <string>
#include <vector>

namespace tl {

// The mark file in every working folder, locked while its run lives.
inline constexpr const char* kWorkFolderMark = ".tesselink-live";

class CWorkFolder {
 public:
  CWorkFolder() = default;
  ~CWorkFolder() { Remove(); }
  CWorkFolder(const CWorkFolder&) = delete;
  CWorkFolder& operator=(const CWorkFolder&) = delete;

  // Makes a fresh folder (mode 0700) under WorkFolderParent(). False, with
  // *error filled, when none can be made. *note says why the cache folder
  // was passed over for the temp folder, when it was (else it is emptied).
  bool Create(std::string* error, std::string* note = nullptr);
  // The same in a folder of the caller's (a job's folder inside the run's).
  // Both first remove the folders that dead runs left in the parent (see
  // RemoveDeadWorkFolders).
  bool CreateIn(const std::string& parent, std::string* error);
  const std::string& Path() const { return m_path; }
  // Removes the folder with everything in it; idempotent.
  void Remove();

 private:
  std::string m_path;
  int m_markFd = -1;  // holds the mark's lock; -1 when none could be made
};

// Removes, with everything in them, the working folders in parent that runs
// which died left behind: only folders named as CWorkFolder names them
// ("tesselink-" and six letters or digits), not links, owned by this user,
// holding a mark of this user's that nobody holds locked. A folder without
// a mark (one a run is making this moment, or a run of an older version's)
// stays. Returns the folders removed.
std::vector<std::string> RemoveDeadWorkFolders(const std::string& parent);

// "tesselink" in $XDG_CACHE_HOME (else ~/.cache): working files can be
// large (an hour of decoded sound is some 635 MB, one per running file), so
// they go to disk, not to the runtime folder, a small tmpfs that is emptied
// when the user's last session ends.
std::string WorkFolderCache();

// The folder working folders are made under: WorkFolderCache(), made with
// mode 0700 when missing and checked as the lock's folder is; when it is
// unfit (a link, another user's, writable by others, cannot be made), the
// temp folder, with *refused saying why.
std::string WorkFolderParent(std::string* refused = nullptr);

// The folder of the single-instance lock: $XDG_RUNTIME_DIR, else a folder
// of this user's own in the temp folder (*ours: true then, as it is ours to
// make; the runtime folder is the system's). The lock has a fixed name that
// every start must find, so it needs a folder nobody else can write in; a
// working folder has a fresh mkdtemp name of mode 0700 and can sit in the
// temp folder itself.
std::string LockFolder(bool* ours = nullptr);

}  // namespace tl
