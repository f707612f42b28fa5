#pragma once
// The drive list: the optical drives, then the mounted discs (mount points
// that hold a VIDEO_TS folder), each a root that MEncoder's -dvd-device
// accepts; the first optical one preselected. A folder or image anywhere
// else is chosen through the list's last entry.
#include <string>
#include <vector>

#include "platform/Controls.h"

enum class DvdDriveType { Other, CdRom };

struct DvdDriveRoot {
  std::string path;
  DvdDriveType type = DvdDriveType::Other;
};

struct DvdDriveListContents {
  std::vector<std::string> entries;
  int selection = -1;  // the first CD-ROM root; -1 with none
};

// Every root is listed in the order given; the first CD-ROM is selected.
DvdDriveListContents FillDriveList(const std::vector<DvdDriveRoot>& roots);

// Fills the drive list from this system's roots. An entry that cannot be
// added ends the listing quietly.
void FillDriveList(tl::IListControl& driveList);

// This system's roots: the optical devices (/dev/srN) in the kernel's
// numbering, then the mount points that hold a DVD-Video folder.
std::vector<DvdDriveRoot> EnumerateDvdDriveRoots();

// The optical devices among the names of /dev, by their number.
std::vector<DvdDriveRoot> OpticalRootsFromDeviceNames(const std::vector<std::string>& names,
                                                      const std::string& devFolder = "/dev");

// Whether a file system type names a network share or a FUSE file system:
// a look at its mount point can hang as long as the server does not answer,
// so the drive list never looks.
bool IsRemoteOrFuseFileSystem(const std::string& type);

// The mount points of a mount table (the text of /proc/self/mounts) whose
// local file system holds a DVD: a disc image or a mounted disc counts as
// CD-ROM. Network and FUSE file systems are left out before any look.
// holdsDvd decides whether a mount point holds a DVD-Video folder.
std::vector<DvdDriveRoot> MountRootsFromTable(const std::string& mountTable, bool (*holdsDvd)(const std::string&));

// Whether a mount point holds a VIDEO_TS folder (as a disc names it, or in
// lower case as some mounts show it), isFolder telling folders.
bool HoldsDvdVideoFolder(const std::string& mountPoint, bool (*isFolder)(const std::string&));
