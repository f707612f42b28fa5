#include "dvd/DvdDrives.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>
#include <sstream>

#include "platform/Files.h"

namespace {

// Kernel and runtime file systems: their roots hold process, device and
// control state, never a DVD. tmpfs and ramfs (/run, /dev/shm, ...) are
// scratch space of the system; squashfs mounts are read-only program images
// (one per installed snap). Network and FUSE file systems are left out by
// IsRemoteOrFuseFileSystem. Everything else is listed, the container's
// overlay root included, since its folders can hold a copied DVD-Video folder.
const std::set<std::string> kSkippedTypes = {
    "proc",      "sysfs",      "devtmpfs", "devpts",      "tmpfs",           "ramfs",       "cgroup",
    "cgroup2",   "securityfs", "debugfs",  "tracefs",     "pstore",          "bpf",         "mqueue",
    "hugetlbfs", "configfs",   "fusectl",  "binfmt_misc", "autofs",          "efivarfs",    "rpc_pipefs",
    "nsfs",      "selinuxfs",  "nfsd",     "squashfs",    "fuse.gvfsd-fuse", "fuse.portal",
};

// A mounted disc or disc image is what Windows calls a CD-ROM drive.
bool IsDiscFileSystem(const std::string& type) { return type == "iso9660" || type == "udf"; }

// /proc/self/mounts writes blanks and backslashes in paths as \ooo.
std::string UnescapeMountField(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool octal = field[i] == '\\' && field.size() - i >= 4 && field[i + 1] >= '0' && field[i + 1] <= '3' &&
                       field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7';
    if (octal) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// The number after "sr" in a device name, or -1 when the name is not one.
long OpticalNumber(const std::string& name) {
  if (name.size() < 3 || name.size() > 12 || name.compare(0, 2, "sr") != 0) return -1;
  long number = 0;
  for (std::size_t i = 2; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    number = number * 10 + (name[i] - '0');
  }
  return number;
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool HoldsVideoTs(const std::string& mountPoint) { return HoldsDvdVideoFolder(mountPoint, IsFolder); }

}  // namespace

bool HoldsDvdVideoFolder(const std::string& mountPoint, bool (*isFolder)(const std::string&)) {
  const std::string base = mountPoint.back() == '/' ? mountPoint : mountPoint + "/";
  return isFolder(base + "VIDEO_TS") || isFolder(base + "video_ts");
}

bool IsRemoteOrFuseFileSystem(const std::string& type) {
  static const std::set<std::string> kRemote = {"nfs",  "nfs4",  "cifs",     "smb3",      "smbfs",  "ncpfs", "sshfs",
                                                "9p",   "afs",   "ceph",     "glusterfs", "davfs",  "coda",  "lustre",
                                                "gfs2", "ocfs2", "virtiofs", "fuse",      "fuseblk"};
  return kRemote.count(type) > 0 || type.rfind("fuse.", 0) == 0;
}

DvdDriveListContents FillDriveList(const std::vector<DvdDriveRoot>& roots) {
  DvdDriveListContents contents;
  for (const DvdDriveRoot& root : roots) {
    contents.entries.push_back(root.path);
    if (root.type == DvdDriveType::CdRom && contents.selection < 0)
      contents.selection = static_cast<int>(contents.entries.size()) - 1;
  }
  return contents;
}

void FillDriveList(tl::IListControl& driveList) {
  const DvdDriveListContents contents = FillDriveList(EnumerateDvdDriveRoots());
  try {
    for (const std::string& entry : contents.entries) driveList.AddString(entry);
    if (contents.selection >= 0) driveList.SetCurSel(contents.selection);
  } catch (const std::exception&) {
    // A list that refuses an entry ends the listing; what is listed stays.
  }
}

std::vector<DvdDriveRoot> OpticalRootsFromDeviceNames(const std::vector<std::string>& names,
                                                      const std::string& devFolder) {
  std::vector<std::pair<long, std::string>> found;
  for (const std::string& name : names) {
    const long number = OpticalNumber(name);
    if (number >= 0) found.emplace_back(number, name);
  }
  std::sort(found.begin(), found.end());
  std::vector<DvdDriveRoot> roots;
  for (const auto& [number, name] : found) roots.push_back({devFolder + "/" + name, DvdDriveType::CdRom});
  return roots;
}

std::vector<DvdDriveRoot> MountRootsFromTable(const std::string& mountTable, bool (*holdsDvd)(const std::string&)) {
  std::vector<DvdDriveRoot> roots;
  std::set<std::string> seen;
  std::istringstream lines(mountTable);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint, type;
    if (!(fields >> device >> mountPoint >> type)) continue;
    if (kSkippedTypes.count(type) || IsRemoteOrFuseFileSystem(type)) continue;
    mountPoint = UnescapeMountField(mountPoint);
    if (mountPoint.empty() || mountPoint.front() != '/' || !seen.insert(mountPoint).second) continue;
    if (holdsDvd && !holdsDvd(mountPoint)) continue;
    roots.push_back({mountPoint, IsDiscFileSystem(type) ? DvdDriveType::CdRom : DvdDriveType::Other});
  }
  return roots;
}

std::vector<DvdDriveRoot> EnumerateDvdDriveRoots() {
  std::vector<std::string> devNames;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
    struct stat info {};
    if (stat(entry.path().c_str(), &info) == 0 && S_ISBLK(info.st_mode))
      devNames.push_back(entry.path().filename().string());
  }
  std::vector<DvdDriveRoot> roots = OpticalRootsFromDeviceNames(devNames);
  const std::vector<DvdDriveRoot> mounts = MountRootsFromTable(tl::ReadWholeFile("/proc/self/mounts"), HoldsVideoTs);
  roots.insert(roots.end(), mounts.begin(), mounts.end());
  return roots;
}
