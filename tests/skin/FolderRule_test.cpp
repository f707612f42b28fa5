// The output folder written by the Browse buttons, and the picker's start
// folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "skin/FolderRule.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::OutputFolderKind;

// An empty pick stands for a cancel and is the one case where application folder and kind matter.
// They are joined without looking for a separator, hence "//video/" for "/". A picked folder ends
// in exactly one separator, and nothing is added for the kind.
TEST(FolderRule, OutputFolderFromPick) {
  struct {
    const char* what;
    std::string picked;
    std::string appDir;
    OutputFolderKind kind;
    std::string expected;
  } cases[] = {
      {"cancel, converter", "", "/opt/tl", OutputFolderKind::Video, "/opt/tl/video/"},
      {"cancel, ripper", "", "/opt/tl", OutputFolderKind::Dvd, "/opt/tl/dvd/"},
      {"cancel with the root as application folder", "", "/", OutputFolderKind::Video, "//video/"},
      {"a folder gets one separator", "/media/Clips", "/opt/tl", OutputFolderKind::Video, "/media/Clips/"},
      {"one already there is not doubled", "/media/Clips/", "/opt/tl", OutputFolderKind::Dvd, "/media/Clips/"},
      {"several become one", "/media/Clips///", "/opt/tl", OutputFolderKind::Dvd, "/media/Clips/"},
      {"the root stays as it is", "/", "/opt/tl", OutputFolderKind::Video, "/"},
      {"a short folder is a folder", "/a", "/opt/tl", OutputFolderKind::Video, "/a/"},
      {"blanks and case are kept", "/Media/My Clips ", "/opt/tl", OutputFolderKind::Video, "/Media/My Clips /"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tl::OutputFolderFromPick(c.picked, c.appDir, c.kind), c.expected) << c.what;
  }
}

// Trailing blanks go first, then one separator: "/media/clips/  \t" becomes "/media/clips/" and
// then "/media/clips". In the other order the blanks would hide the separator and it would stay. A
// lone "/" is kept.
TEST(FolderRule, TidyInitialFolder) {
  struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"/media/clips/  \t", "/media/clips"},
      {"/media/clips", "/media/clips"},
      {"/media/clips//", "/media/clips/"},  // one separator only
      {"/", "/"},
      {"  ", ""},
      {"", ""},
      {" /media/clips", " /media/clips"},  // leading blanks stay
  };
  for (const auto& c : cases) {
    // The quotes make blanks and an empty input visible in a failure message.
    EXPECT_EQ(tl::TidyInitialFolder(c.in), c.out) << '"' << c.in << '"';
  }
}

}  // namespace

namespace {

TEST(FolderRule, BrowseStartsAtTheNearestFolderOfTheField) {
  tl::test::TempDir dir;
  std::filesystem::create_directories(dir / "clips");
  const std::string cwd = std::filesystem::current_path().string();
  struct {
    std::string field;
    std::string fallback;
    std::string start;
  } cases[] = {
      {dir / "clips/", "/", dir / "clips"},
      {dir / "clips", "/", dir / "clips"},
      {dir / "clips/to be made/later/", "/", dir / "clips"},
      {dir / "clips/RIP", "/", dir / "clips"},  // the ripper's names may follow the folder
      {"", dir / "clips/video/", dir / "clips"},
      {"no such folder here/", "/", cwd},
      {"/", dir.path(), "/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tl::BrowseStartFolder(c.field, c.fallback), c.start) << '"' << c.field << '"';
  }
}

}  // namespace
