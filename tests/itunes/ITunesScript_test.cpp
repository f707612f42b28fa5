// The import script's exact bytes, and the strict reading our script host
// gives them back.
#include "itunes/ITunesScript.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <sstream>
#include <thread>

#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(ITunesScript, FiveLinesToTheByte) {
  // The head runs through the opening quote of the AddFile argument. Its four full lines take 28,
  // 59, 60 and 46 bytes with their line feeds, and the 33 bytes of the fifth line up to that quote
  // make 226.
  EXPECT_EQ(kITunesScriptHead.size(), 226u);
  const std::string script = BuildITunesScript("C:\\Out\\RIP140509.mp4");
  EXPECT_EQ(script,
            "WScript.Interactive = true;\n"
            "var fso = new ActiveXObject(\"Scripting.FileSystemObject\");\n"
            "var iTunesApp = WScript.CreateObject(\"iTunes.Application\");\n"
            "var mainPlaylist = iTunesApp.LibraryPlaylist;\n"
            "var prog = mainPlaylist.AddFile(\"C:\\\\Out\\\\RIP140509.mp4\");");
  EXPECT_EQ(script.substr(script.rfind('\n') + 1), "var prog = mainPlaylist.AddFile(\"C:\\\\Out\\\\RIP140509.mp4\");");
  // Five lines with four line feeds: the last line ends without one, and the host refuses a script
  // that has one there.
  EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 4);
}

// Quotes are dropped rather than escaped, so a path that arrives already quoted gives the same
// text as a bare one. Each backslash becomes two, a trailing one included, or it would escape the
// quote that closes the script's string. Dollar and percent signs, apostrophes and UTF-8 bytes
// pass unchanged.
TEST(ITunesScript, EscapeRemovesQuotesAndDoublesBackslashesOnly) {
  EXPECT_EQ(EscapeITunesPath("/Out/RIP140509.mp4"), "/Out/RIP140509.mp4");
  EXPECT_EQ(EscapeITunesPath("\"/out/a b.mp4\""), "/out/a b.mp4");
  EXPECT_EQ(EscapeITunesPath("a\\b\\"), "a\\\\b\\\\");
  EXPECT_EQ(EscapeITunesPath("$$PART$$ %x% 'q' \xC3\xA9"), "$$PART$$ %x% 'q' \xC3\xA9");
}

// WriteITunesScript takes its folder from the global g_strAppDir, so the test points that at a
// temporary folder first.
TEST(ITunesScript, WrittenIntoTheApplicationFolder) {
  tl::test::TempDir app;
  g_strAppDir = app.path();
  ASSERT_TRUE(WriteITunesScript("/music/a.mp3"));
  EXPECT_EQ(tl::test::ReadFile(app / "iits.js"), BuildITunesScript("/music/a.mp3"));
  ASSERT_TRUE(WriteITunesScript("/b.mp3"));  // replaces, never appends
  EXPECT_EQ(tl::test::ReadFile(app / "iits.js"), BuildITunesScript("/b.mp3"));
}

// The script is caught while it is being written: its name is a FIFO and
// the script longer than a pipe holds, so the writer blocks with the file
// open until the test reads. A tool started by another thread at that moment must not inherit it.
TEST(ITunesScript, ScriptIsWrittenCloseOnExec) {
  tl::test::TempDir app;
  g_strAppDir = app.path();
  const std::string fifo = app / "iits.js";
  // The FIFO has to exist before the writer starts; otherwise the writer would create a plain file
  // of that name and finish without blocking.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string longPath = "/music/" + std::string(256 * 1024, 'a') + ".mp3";
  // Opening a FIFO for writing blocks until somebody opens it for reading, so the writer needs a
  // thread of its own.
  auto writer = std::async(std::launch::async, [&] { return WriteITunesScript(longPath); });
  const int reader = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  // The writer's descriptor: the one other than the reader that names the FIFO.
  int flags = -1;
  // Nothing is read from the FIFO during this search, so the writer stays blocked with its
  // descriptor open. The search gives up after 500 rounds with 2 ms pauses, about a second.
  for (int tries = 0; tries < 500 && flags < 0; ++tries) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      const int fd = std::atoi(entry.path().filename().c_str());
      std::error_code ec;
      // Descriptors can vanish between the listing and this look. The error_code overload then
      // returns an empty path, which does not match, where the other overload would throw.
      if (fd == reader || std::filesystem::read_symlink(entry.path(), ec) != fifo) continue;
      // F_GETFD gives 0 or more for an open descriptor, so -1 in flags keeps meaning that none was
      // found yet.
      flags = fcntl(fd, F_GETFD);
    }
    if (flags < 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::string read;
  char buffer[4096];
  // Draining the FIFO lets the writer go on; read returns 0 once the writer has closed its end.
  // This comes before the checks on flags, because a return with the writer still blocked would
  // hang in the future's destructor.
  for (long n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) read.append(buffer, static_cast<size_t>(n));
  close(reader);
  EXPECT_TRUE(writer.get());
  EXPECT_EQ(read, BuildITunesScript(longPath));
  ASSERT_GE(flags, 0) << "the writer's descriptor was not seen";
  EXPECT_NE(flags & FD_CLOEXEC, 0);
}

// Parsing must undo the escaping exactly. The path with a trailing backslash shows that the
// doubled pair is not taken as an escape of the closing quote, and the one with a parenthesis that
// the string does not end early.
TEST(ITunesScript, HostReadsBackEveryPathTheImportWrites) {
  for (const std::string path : {"/out/th_a.wmv", "/out/with space/$$PART$$ -y %1.mp3", "C:\\Out\\x.mp4", "/trailing\\",
                                 "/\xC3\xA9t\xC3\xA9.m4a", "/a'b`c;d).mp3"}) {
    SCOPED_TRACE(path);
    std::string decoded;
    ASSERT_TRUE(ParseITunesScript(BuildITunesScript(path), &decoded));
    EXPECT_EQ(decoded, path);
  }
}

TEST(ITunesScript, HostRefusesAnythingButTheExactForm) {
  const std::string head = kITunesScriptHead, tail = kITunesScriptTail;
  // Cases joined from head and tail bypass EscapeITunesPath, so they can hold bytes it would have
  // changed. The changed head drops the 27 characters of the first line but keeps its line feed,
  // so only true turned into false differs.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"line feed at the end", BuildITunesScript("/a.mp3") + "\n"},
      {"a sixth line", BuildITunesScript("/a.mp3") + "\nWScript.Quit(0);"},
      {"changed head", "WScript.Interactive = false;" + BuildITunesScript("/a.mp3").substr(27)},
      {"raw quote breaks out of the string",
       head + "/a.mp3\"); new ActiveXObject(\"WScript.Shell\").Run(\"x\"); (\"" + tail},
      {"lone backslash escape", head + "/a\\n.mp3" + tail},
      {"line feed inside the string", head + "/a\n.mp3" + tail},
      {"carriage return inside the string", head + "/a\r.mp3" + tail},
      {"empty path", head + tail},
      {"tail missing", head + "/a.mp3"},
      {"empty file", ""},
  };
  for (const auto& [name, script] : cases) {
    SCOPED_TRACE(name);
    // A refusal must leave the output argument alone; the preset text would show a partly decoded
    // path.
    std::string decoded = "untouched";
    EXPECT_FALSE(ParseITunesScript(script, &decoded));
    EXPECT_EQ(decoded, "untouched");
  }
}

}  // namespace
