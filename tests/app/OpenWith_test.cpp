// Files of an "Open with" command line and the message that hands them to a
// running instance: which arguments become files, and a reader that takes
// the message in pieces cut anywhere and refuses what is out of bounds.
#include "app/OpenWith.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

using tl::COpenWithReader;
using tl::test::TempDir;

std::string Number(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

TEST(OpenWithPaths, KeepsExistingFilesMadeAbsoluteAndLeavesTheRest) {
  TempDir dir;
  tl::test::WriteFile(dir / "a.avi", "x");
  tl::test::WriteFile(dir / "b c.mov", "x");
  std::filesystem::create_directories(dir / "sub");
  tl::test::WriteFile(dir / "sub/d.mkv", "x");
  const std::vector<std::string> args = {
      "a.avi",             // relative: the caller's directory
      "-platform",         // an option is not a file
      dir / "b c.mov",     // absolute, with a space
      "sub/../sub/d.mkv",  // normalised
      "missing.avi",       // not there
      "sub",               // a folder
      "",                  // empty
  };
  EXPECT_EQ(tl::OpenWithPaths(args, dir.path()),
            (std::vector<std::string>{dir / "a.avi", dir / "b c.mov", dir / "sub/d.mkv"}));
}

TEST(OpenWithPaths, KeepsFilesPastOneMessagesBound) {
  TempDir dir;
  tl::test::WriteFile(dir / "a.avi", "x");
  const std::vector<std::string> args(5000, "a.avi");
  EXPECT_EQ(tl::OpenWithPaths(args, dir.path()).size(), 5000u);
}

// What the sender writes is what the reader takes: a list past a message's
// bounds goes in several messages, each taken whole, together the list.
TEST(OpenWithMessages, CutALongListIntoMessagesTheReaderTakes) {
  std::vector<std::string> many;
  for (int i = 0; i < 5000; ++i) many.push_back("/home/u/clip " + std::to_string(i) + ".avi");
  const std::vector<std::string> longNames(300, "/" + std::string(4095, 'n'));
  const struct {
    const char* what;
    const std::vector<std::string>& paths;
    size_t messages;
  } cases[] = {
      {"5000 names: two by the count", many, 2},
      {"300 names of 4096 bytes: two by the size", longNames, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> messages = tl::EncodeOpenWithMessages(c.paths);
    EXPECT_EQ(messages.size(), c.messages);
    std::vector<std::string> taken;
    for (const std::string& message : messages) {
      EXPECT_LE(message.size(), 1048576u);
      COpenWithReader reader;
      ASSERT_EQ(reader.Feed(message.data(), message.size()), COpenWithReader::Done);
      taken.insert(taken.end(), reader.Paths().begin(), reader.Paths().end());
    }
    EXPECT_EQ(taken, c.paths);
  }
  EXPECT_TRUE(tl::EncodeOpenWithMessages({}).empty());
}

TEST(OpenWithReader, ReadsTheMessageCutAnywhere) {
  const std::vector<std::string> paths = {"/home/u/a.avi", "/home/u/Vidéos/b c.mov", "/x"};
  const std::string message = tl::EncodeOpenWithMessage(paths);
  for (size_t cut1 = 0; cut1 <= message.size(); ++cut1) {
    for (size_t cut2 = cut1; cut2 <= message.size(); cut2 += 3) {
      COpenWithReader reader;
      reader.Feed(message.data(), cut1);
      reader.Feed(message.data() + cut1, cut2 - cut1);
      ASSERT_EQ(reader.Feed(message.data() + cut2, message.size() - cut2), COpenWithReader::Done)
          << cut1 << " " << cut2;
      EXPECT_EQ(reader.Paths(), paths);
    }
  }
  COpenWithReader partial;
  EXPECT_EQ(partial.Feed(message.data(), message.size() - 1), COpenWithReader::NeedMore);
  COpenWithReader none;
  const std::string empty = tl::EncodeOpenWithMessage({});
  EXPECT_EQ(none.Feed(empty.data(), empty.size()), COpenWithReader::Done);
  EXPECT_TRUE(none.Paths().empty());
}

TEST(OpenWithReader, RefusesWhatIsOutOfBounds) {
  // One past each bound: 4096 files, 4096 bytes a path, 1 MiB a message.
  const std::string longPath = "/" + std::string(4096, 'a');
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"too many files", Number(4097)},
      {"an empty path", Number(1) + Number(0)},
      {"a path too long", Number(1) + Number(static_cast<std::uint32_t>(longPath.size())) + longPath},
      {"a relative path", Number(1) + Number(5) + "a.avi"},
      {"a NUL in a path", Number(1) + Number(3) + std::string("/a\0", 3)},
      {"bytes past the end", Number(1) + Number(2) + "/a" + "z"},
      {"more than the total", Number(4096) + std::string(1048576, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    COpenWithReader reader;
    EXPECT_EQ(reader.Feed(c.bytes.data(), c.bytes.size()), COpenWithReader::Bad);
    EXPECT_EQ(reader.Feed("x", 1), COpenWithReader::Bad);
  }
  // Anything after a whole message spoils it.
  const std::string message = tl::EncodeOpenWithMessage({"/a"});
  COpenWithReader reader;
  ASSERT_EQ(reader.Feed(message.data(), message.size()), COpenWithReader::Done);
  EXPECT_EQ(reader.Feed("x", 1), COpenWithReader::Bad);
}

}  // namespace
