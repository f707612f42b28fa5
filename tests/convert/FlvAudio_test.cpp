// The FLV walk over files made byte by byte: which tags feed the side file,
// and clean results (1 or 4) for every kind of broken input.
#include "convert/FlvAudio.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <new>

#include "platform/Paths.h"
#include "tests/convert/FlvTestFiles.h"
#include "tests/support/TestSupport.h"

// The replacement below pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// The largest single allocation made while g_watchAllocations is set: shows
// that a size field never sizes a buffer beyond what the file holds.
static std::atomic<bool> g_watchAllocations{false};
static std::atomic<size_t> g_largestAllocation{0};

void* operator new(size_t size) {
  if (g_watchAllocations) {
    size_t seen = g_largestAllocation;
    while (size > seen && !g_largestAllocation.compare_exchange_weak(seen, size)) {
    }
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace flvtest;
using tl::test::FileExists;
using tl::test::ReadFile;
using tl::test::WriteFile;

class FlvAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { g_strAppDir = m_app.path(); }
  int Walk(const std::string& bytes) {
    WriteFile(m_in / "in.flv", bytes);
    return ExtractFlvAudio(m_in / "in.flv");
  }
  tl::test::TempDir m_app, m_in;
};

struct WalkCase {
  const char* name;
  std::string bytes;
  int result;
  std::string side;  // the side file's bytes when result is 4
};

std::string TruncatedTail(std::string tag, size_t drop) {
  tag.resize(tag.size() - drop);
  return tag;
}

std::string ZeroTags(size_t count) { return std::string(count * 15, '\0'); }

std::vector<WalkCase> WalkCases() {
  const std::string vp6 = VideoTag(0x14, "v");
  return {
      {"audio after a VP6 tag, in file order", Header() + vp6 + AudioTag("one") + AudioTag("two"), 4, "onetwo"},
      {"audio before the first VP6 tag is lost", Header() + AudioTag("lost") + vp6 + AudioTag("kept"), 4, "kept"},
      {"a later VP6 tag changes nothing", Header() + vp6 + AudioTag("a") + vp6 + AudioTag("b"), 4, "ab"},
      {"VP6 with alpha", Header() + VideoTag(0x15, "v") + AudioTag("alpha"), 4, "alpha"},
      {"Sorenson after VP6 stops the copy", Header() + vp6 + AudioTag("a") + VideoTag(0x12, "s") + AudioTag("b"), 1,
       ""},
      {"Sorenson only", Header() + VideoTag(0x12, "s") + AudioTag("a"), 1, ""},
      {"screen video and AVC are not VP6",
       Header() + VideoTag(0x13, "s") + VideoTag(0x16, "s") + VideoTag(0x17, "h") + AudioTag("a"), 1, ""},
      {"Sorenson then VP6 starts the side file again",
       Header() + vp6 + AudioTag("x") + VideoTag(0x12, "s") + AudioTag("y") + vp6 + AudioTag("z"), 4, "z"},
      {"tags with DataSize 0 and 1 carry nothing",
       Header() + vp6 + Tag(8, "") + Tag(8, "\x2E") + Tag(9, "") + AudioTag("p"), 4, "p"},
      {"script data is skipped", Header() + Tag(18, std::string(40, 's')) + vp6 + AudioTag("a"), 4, "a"},
      {"the header's data offset is honoured",
       Header(20) + std::string(7, 'x') + BigEndian(0, 4) + vp6 + AudioTag("far"), 4, "far"},
      {"empty file", "", 1, ""},
      {"truncated header", std::string("FLV\x01\x05", 5), 1, ""},
      {"data offset past the end", Header(5000) + vp6 + AudioTag("a"), 1, ""},
      {"data offset exactly at the end", std::string("FLV\x01\x05\x00\x00\x00\x09", 9), 1, ""},
      {"data offset 0 with nothing after the header", Header(0), 1, ""},
      {"truncated tag header", Header() + vp6 + AudioTag("a") + std::string("\x08\x00\x00", 3), 4, "a"},
      {"DataSize larger than the rest of the file",
       Header() + vp6 + TruncatedTail(TagWithSize(8, 0xFFFFFF, "\x2Epartial"), 4), 4, "partial"},
      {"body missing entirely", Header() + vp6 + TruncatedTail(AudioTag("abc"), 8), 4, ""},
      {"only zero-length tags", Header() + ZeroTags(100000), 1, ""},
  };
}

TEST_F(FlvAudioTest, WalkTable) {
  for (const WalkCase& c : WalkCases()) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(SideAudioPath());
    EXPECT_EQ(Walk(c.bytes), c.result);
    if (c.result == kFlvSideAudio) {
      EXPECT_EQ(ReadFile(SideAudioPath()), c.side);
    } else {
      // Result 1 leaves no side file behind, even one this walk began.
      EXPECT_FALSE(FileExists(SideAudioPath()));
    }
    EXPECT_EQ(g_fileSideAudio, nullptr);
  }
}

TEST_F(FlvAudioTest, MemoryWalkAgreesWithFileWalk) {
  for (const WalkCase& c : WalkCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtractFlvAudioFromMemory(c.bytes.data(), c.bytes.size()), c.result);
    if (c.result == kFlvSideAudio) {
      EXPECT_EQ(ReadFile(SideAudioPath()), c.side);
    }
  }
}

// The counter advances by what each read asked for, also past the end, and
// the walk never holds more than the file has, whatever DataSize says.
TEST_F(FlvAudioTest, OversizedTagIsCountedButNotAllocated) {
  const std::string bytes = Header() + VideoTag(0x14, "v") + TruncatedTail(TagWithSize(8, 0xFFFFFF, "\x2Epartial"), 4);
  g_largestAllocation = 0;
  g_watchAllocations = true;
  const int result = Walk(bytes);
  g_watchAllocations = false;
  EXPECT_EQ(result, kFlvSideAudio);
  // 13 (header and first previous-tag size) + 13 + 4 (video tag) + 11 + 0xFFFFFF + 4.
  EXPECT_EQ(g_nFlvPos, 13u + 17u + 11u + 0xFFFFFFu + 4u);
  EXPECT_LT(g_largestAllocation.load(), 256u * 1024u);
}

TEST_F(FlvAudioTest, InputsThatAreNotReadableFilesGiveOne) {
  const std::string fifo = m_in / "pipe.flv";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = m_in / "folder.flv";
  std::filesystem::create_directory(folder);
  for (const std::string& path : {fifo, folder, m_in / "missing.flv"}) {
    SCOPED_TRACE(path);
    // A pipe must not block the walk: run it where a hang shows as a time-out.
    auto walk = std::async(std::launch::async, [path] { return ExtractFlvAudio(path); });
    ASSERT_EQ(walk.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(walk.get(), kFlvPlain);
  }
}

// Root reads every file, so the walk runs as "nobody"; the folder lets
// anyone through, so only the file itself is refused.
TEST_F(FlvAudioTest, UnreadableFileGivesOne) {
  const std::string locked = m_in / "locked.flv";
  WriteFile(locked, Header() + VideoTag(0x14, "v") + AudioTag("a"));
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  ASSERT_EQ(chmod(m_in.path().c_str(), 0711), 0);
  ASSERT_EQ(chmod(m_app.path().c_str(), 0777), 0);  // where a walk that read the file would write
  const std::string result = tl::test::RunUnprivileged([&] {
    struct stat info;
    if (stat(locked.c_str(), &info) != 0) return std::string("cannot reach the file");
    if (access(locked.c_str(), R_OK) == 0) return std::string("the file is readable");
    return std::to_string(ExtractFlvAudio(locked));
  });
  EXPECT_EQ(result, std::to_string(kFlvPlain));
}

TEST_F(FlvAudioTest, SideFileFolderIsCreatedWhenMissing) {
  ASSERT_FALSE(std::filesystem::exists(m_app / "video"));
  EXPECT_EQ(Walk(Header() + VideoTag(0x14, "v") + AudioTag("made")), kFlvSideAudio);
  EXPECT_EQ(ReadFile(m_app / "video/_v4.mp3"), "made");
}

TEST_F(FlvAudioTest, SideFileThatCannotBeCreatedGivesOne) {
  WriteFile(m_app / "video", "a file where the folder should be");
  EXPECT_EQ(Walk(Header() + VideoTag(0x14, "v") + AudioTag("a")), kFlvPlain);
  EXPECT_EQ(g_fileSideAudio, nullptr);
  EXPECT_EQ(ReadFile(m_app / "video"), "a file where the folder should be");
}

// Tools start on other threads while a walk writes: the side file must not
// be inherited by them.
TEST_F(FlvAudioTest, SideFileIsOpenedCloseOnExec) {
  const std::string tag = VideoTag(0x14, "v");
  g_fileFlv.OpenMemory(tag.data(), tag.size());
  g_nFlvPos = 0;
  g_bSideAudio = false;
  ReadFlvTag();
  ASSERT_NE(g_fileSideAudio, nullptr);
  const int flags = fcntl(fileno(g_fileSideAudio), F_GETFD);
  EXPECT_NE(flags & FD_CLOEXEC, 0);
  std::fclose(g_fileSideAudio);
  g_fileSideAudio = nullptr;
  g_bSideAudio = false;
  g_fileFlv.Close();
}

}  // namespace
