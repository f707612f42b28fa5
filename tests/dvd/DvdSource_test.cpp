// Which folders and files the ripper takes as a disc, and what it hands to
// MEncoder for each: a DVD-Video folder, its VIDEO_TS folder or VIDEO_TS.IFO
// (the disc folder), a disc image (itself); anything else is refused with a
// message naming it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "dvd/DvdSource.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::TempDir;
using tl::test::WriteFile;

TEST(DvdSource, DiscFoldersAndImagesAreTakenAndAnythingElseIsRefused) {
  TempDir root;
  const std::string disc = root / "Café déjà vu – 日本";
  std::filesystem::create_directories(disc + "/VIDEO_TS");
  WriteFile(disc + "/VIDEO_TS/VIDEO_TS.IFO", "ifo");
  const std::string lower = root / "lower";
  std::filesystem::create_directories(lower + "/video_ts");
  WriteFile(lower + "/video_ts/video_ts.ifo", "ifo");
  const std::string noIfo = root / "no-ifo";
  std::filesystem::create_directories(noIfo + "/VIDEO_TS");
  const std::string empty = root / "empty";
  std::filesystem::create_directories(empty);
  WriteFile(root / "-disc \"1\".iso", "image");
  WriteFile(root / "DISC.IMG", "image");
  WriteFile(root / "notes.txt", "text");
  ASSERT_EQ(mkfifo((root / "pipe.iso").c_str(), 0600), 0);

  struct Case {
    std::string chosen;
    bool ok;
    std::string device;  // when ok
  };
  const std::vector<Case> cases = {
      {disc, true, disc},
      {disc + "/", true, disc},
      {disc + "/VIDEO_TS", true, disc},
      {disc + "/VIDEO_TS/", true, disc},
      {disc + "/VIDEO_TS/VIDEO_TS.IFO", true, disc},
      {lower, true, lower},
      {lower + "/video_ts", true, lower},
      {root / "-disc \"1\".iso", true, root / "-disc \"1\".iso"},
      {root / "DISC.IMG", true, root / "DISC.IMG"},
      {empty, false, ""},
      {noIfo, false, ""},
      {noIfo + "/VIDEO_TS", false, ""},
      {root / "notes.txt", false, ""},
      {root / "pipe.iso", false, ""},
      {root / "missing.iso", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    const DvdSourceCheck check = CheckDvdSource(c.chosen);
    EXPECT_EQ(check.ok, c.ok) << c.chosen;
    if (c.ok) {
      EXPECT_EQ(check.device, c.device) << c.chosen;
      EXPECT_TRUE(check.why.empty()) << c.chosen;
    } else {
      // The message names what was refused, so the user sees which one.
      EXPECT_NE(check.why.find(c.chosen), std::string::npos) << check.why;
      EXPECT_GT(check.why.size(), c.chosen.size() + 20) << check.why;
    }
  }
}

// Root reads every file, so the check runs as "nobody"; the folder lets
// anyone through, so only the image itself is refused.
TEST(DvdSource, AnImageThatCannotBeReadIsRefused) {
  TempDir root;
  const std::string image = root / "locked.iso";
  WriteFile(image, "image");
  ASSERT_EQ(chmod(image.c_str(), 0), 0);
  ASSERT_EQ(chmod(root.path().c_str(), 0711), 0);
  const std::string why = tl::test::RunUnprivileged([&] {
    struct stat info;
    if (stat(image.c_str(), &info) != 0) return std::string("cannot reach the image");
    const DvdSourceCheck check = CheckDvdSource(image);
    return check.ok ? std::string("accepted") : check.why;
  });
  EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;
  EXPECT_NE(why.find(image), std::string::npos) << why;
}

}  // namespace
