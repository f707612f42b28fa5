// The drive list: which roots are listed, in which order, and which one is
// preselected.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dvd/DvdDrives.h"
#include "platform/MemoryControls.h"

namespace {

using Entries = std::vector<std::string>;
constexpr auto kCd = DvdDriveType::CdRom;
constexpr auto kOther = DvdDriveType::Other;

// The selection is an index into the full entry list, not a count among optical drives. In the
// first row /dev/sr1 at index 1 wins over /dev/sr0 at index 3, so the order given decides, not the
// device number; -1 means nothing is preselected.
TEST(DvdDrives, FirstOpticalRootIsPreselected) {
  struct Case {
    const char* name;
    std::vector<DvdDriveRoot> roots;
    int selection;
  };
  const std::vector<Case> cases = {
      {"two optical drives", {{"/", kOther}, {"/dev/sr1", kCd}, {"/home", kOther}, {"/dev/sr0", kCd}}, 1},
      {"no optical drive", {{"/", kOther}, {"/home", kOther}}, -1},
      {"nothing at all", {}, -1},
      {"a mounted disc only", {{"/", kOther}, {"/media/cdrom", kCd}}, 1},
  };
  for (const Case& c : cases) {
    const DvdDriveListContents contents = FillDriveList(c.roots);
    Entries expected;
    for (const auto& root : c.roots) expected.push_back(root.path);
    EXPECT_EQ(contents.entries, expected) << c.name;
    EXPECT_EQ(contents.selection, c.selection) << c.name;
  }
}

// Only "sr" followed by digits counts, so "sr", "srx1" and "cdrom" drop out. The numbers are
// compared as numbers: sorted as text, sr10 would come before sr2.
TEST(DvdDrives, OpticalDevicesComeInTheKernelsNumbering) {
  const auto roots = OpticalRootsFromDeviceNames({"sda", "sr10", "sr2", "cdrom", "sr0", "sr", "srx1", "sda1"});
  Entries paths;
  for (const auto& root : roots) {
    paths.push_back(root.path);
    EXPECT_EQ(root.type, kCd);
  }
  EXPECT_EQ(paths, (Entries{"/dev/sr0", "/dev/sr2", "/dev/sr10"}));
}

// Roots come out in table order with the path unescaped: the table's \040 is a space by the time
// holdsDvd sees it. /mnt/image is mounted twice but listed once, /media/data is dropped because
// holdsDvd refuses it, and the line with too few fields is passed over.
TEST(DvdDrives, MountTableGivesTheMountedDiscs) {
  const std::string table =
      "proc /proc proc rw 0 0\n"
      "sysfs /sys sysfs rw 0 0\n"
      "overlay / overlay rw,lowerdir=/a 0 0\n"
      "devtmpfs /dev devtmpfs rw 0 0\n"
      "tmpfs /dev/shm tmpfs rw 0 0\n"
      "cgroup /sys/fs/cgroup/cpu cgroup rw 0 0\n"
      "/dev/vda1 /home ext4 rw 0 0\n"
      "/dev/sr0 /media/My\\040Disc iso9660 ro 0 0\n"
      "/dev/loop3 /snap/core/123 squashfs ro 0 0\n"
      "/dev/sdb1 /media/stick vfat rw 0 0\n"
      "server:/share /mnt/nas nfs4 rw 0 0\n"
      "/dev/loop4 /mnt/image udf ro 0 0\n"
      "/dev/sr1 /media/data iso9660 ro 0 0\n"
      "/dev/loop4 /mnt/image udf ro 0 0\n"
      "broken line\n";
  // Every look at a mount point goes through holdsDvd; the network share
  // must never be looked at. "/" and "/home" hold no DVD (a machine without
  // a drive lists none of them); a stick with a copied disc is listed.
  const auto roots = MountRootsFromTable(table, [](const std::string& path) {
    // This check has to sit inside the callback: the share would get false here and be missing
    // from the result either way, so the final comparison could not show that it was touched.
    EXPECT_NE(path, "/mnt/nas") << "a network share was looked at";
    return path == "/media/My Disc" || path == "/mnt/image" || path == "/media/stick";
  });
  std::vector<std::pair<std::string, DvdDriveType>> got;
  for (const auto& root : roots) got.emplace_back(root.path, root.type);
  // Holding a DVD gets a mount point listed, but does not make it optical: the vfat stick stays
  // Other, while the udf image on a loop device counts as CdRom.
  const std::vector<std::pair<std::string, DvdDriveType>> expected = {
      {"/media/My Disc", kCd}, {"/media/stick", kOther}, {"/mnt/image", kCd}};
  EXPECT_EQ(got, expected);
}

// The folder must lie directly below the mount point, in all upper or all lower case. Paths are
// compared exactly, so the root must give "/VIDEO_TS" with a single slash.
TEST(DvdDrives, AMountPointHoldsADvdByItsVideoTsFolder) {
  struct Case {
    const char* mountPoint;
    const char* folder;  // the one folder that exists
    bool holds;
  };
  const Case cases[] = {
      {"/media/DISC", "/media/DISC/VIDEO_TS", true},
      {"/media/disc", "/media/disc/video_ts", true},
      {"/", "/VIDEO_TS", true},
      {"/media/DISC", "/media/DISC/AUDIO_TS", false},
      {"/media/DISC", "/media/DISC/VIDEO_TS/VIDEO_TS", false},
  };
  for (const Case& c : cases) {
    // Being static, this can be used by the lambda without a capture; it is set anew for each row
    // before the call.
    static const char* folder = nullptr;
    folder = c.folder;
    EXPECT_EQ(HoldsDvdVideoFolder(c.mountPoint, [](const std::string& path) { return path == folder; }), c.holds)
        << c.mountPoint << " with " << c.folder;
  }
}

// The prefix "fuse" alone does not decide: fuseblk and fuse.sshfs are left out, but fusectl is
// not. An empty type counts as local.
TEST(DvdDrives, NetworkAndFuseFileSystemsAreLeftOut) {
  const struct {
    const char* type;
    bool remote;
  } cases[] = {
      {"nfs", true},   {"nfs4", true},       {"cifs", true},        {"smb3", true},     {"smbfs", true},
      {"sshfs", true}, {"fuse.sshfs", true}, {"fuse.rclone", true}, {"fuseblk", true},  {"9p", true},
      {"afs", true},   {"ceph", true},       {"glusterfs", true},   {"davfs", true},    {"virtiofs", true},
      {"ext4", false}, {"xfs", false},       {"btrfs", false},      {"vfat", false},    {"iso9660", false},
      {"udf", false},  {"overlay", false},   {"ntfs3", false},      {"fusectl", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsRemoteOrFuseFileSystem(c.type), c.remote) << c.type;
}

// This runs against the real machine, so it checks rules that hold for whatever is mounted,
// including an empty list.
TEST(DvdDrives, ThisSystemListsOpticalDevicesBeforeMountPoints) {
  tl::MemoryList list;
  FillDriveList(list);
  const Entries entries = list.Entries();
  bool pastOptical = false;
  for (const std::string& entry : entries) {
    const bool optical = entry.rfind("/dev/sr", 0) == 0;
    EXPECT_FALSE(optical && pastOptical) << entry << " after a mount point";
    pastOptical = pastOptical || !optical;
    EXPECT_NE(entry.rfind("/proc", 0), 0u) << entry;
    EXPECT_NE(entry.rfind("/sys", 0), 0u) << entry;
    // A mount point is listed only for the DVD it holds.
    EXPECT_TRUE(optical || HoldsDvdVideoFolder(entry,
                                               [](const std::string& path) {
                                                 // With an error code, is_directory returns false for
                                                 // a path it cannot examine instead of throwing.
                                                 std::error_code ec;
                                                 return std::filesystem::is_directory(path, ec);
                                               }))
        << entry;
  }
  const bool hasOptical = !entries.empty() && entries.front().rfind("/dev/sr", 0) == 0;
  EXPECT_EQ(list.GetCurSel(), hasOptical ? 0 : -1);
}

}  // namespace
