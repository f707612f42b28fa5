// The installed program: cmake --install into a fresh prefix gives the
// program and its tools under lib/tesselink, launchers in bin/, a desktop
// entry that desktop-file-validate accepts, its AppStream data and the icon
// at each hicolor size. Under Xvfb the installed launcher starts the program from a folder
// nobody can write, with its working place in the user's own application
// folder; files named on its command line reach it as whole names (Qt's own
// options as they stand), the converter opens, and files given to a second
// start are taken by the running one. (That handed files land in the
// converter's list is shown by tests/app/OpenWith*_gui_test.cpp.)
//
// Skipped under TSan: Qt and its X connection are not built for it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/InstanceLock.h"
#include "platform/ChildProcess.h"
#include "platform/ProgramLookup.h"
#include "tests/support/InstalledPrefix.h"
#include "tests/support/MissingTool.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Xvfb.h"

namespace {

using namespace std::chrono_literals;
using tl::test::FileExists;
using tl::test::ReadFile;
using tl::test::RunProgram;
using tl::test::TempDir;
namespace fs = std::filesystem;

const char* const kIconSizes[] = {"16", "24", "32", "48", "64", "128", "256"};

const TempDir& Prefix() { return tl::test::InstalledPrefix(); }

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& path) {
  const std::string bytes = ReadFile(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto number = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {number(16), number(20)};
}

bool IsExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

TEST(Install, PutsTheProgramLaunchersEntryAndIconsInThePrefix) {
  const std::string p = Prefix().path();
  for (const char* file :
       {"tesselink", "tesselink-cli", "codec.dll", "excodec.dll", "faad.dll", "cscript.exe", "mediacheck"}) {
    EXPECT_TRUE(IsExecutable(p + "/lib/tesselink/" + file)) << file;
  }
  for (const char* file : {"tesselink", "tesselink-cli"}) EXPECT_TRUE(IsExecutable(p + "/bin/" + file)) << file;

  // Named after the application id, as its AppStream data and the windows
  // (their desktop file name) name it.
  const std::string entry = p + "/share/applications/io.github.tesselink.Tesselink.desktop";
  ASSERT_TRUE(FileExists(entry));
  EXPECT_TRUE(FileExists(p + "/share/metainfo/io.github.tesselink.Tesselink.metainfo.xml"));
  if (tl::LookUpProgram("desktop-file-validate", tl::LookupRule::PathOnly).empty()) {
    ADD_FAILURE() << "desktop-file-validate is missing (./test installs desktop-file-utils)";
  } else {
    const auto valid = RunProgram({"desktop-file-validate", entry});
    EXPECT_EQ(valid.exitCode, 0) << valid.output;
    EXPECT_EQ(valid.output, "");
  }
  const std::string text = ReadFile(entry);
  for (const char* line :
       {"Exec=tesselink %F\n", "Icon=tesselink\n", "Categories=AudioVideo;Video;AudioVideoEditing;\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  for (const char* type : {"video/mp4;", "video/x-msvideo;", "video/quicktime;", "video/x-flv;", "video/x-ms-wmv;",
                           "audio/mpeg;", "audio/aac;"}) {
    EXPECT_NE(text.find(type), std::string::npos) << type;
  }

  for (const char* size : kIconSizes) {
    const auto [w, h] = PngSize(p + "/share/icons/hicolor/" + size + "x" + size + "/apps/tesselink.png");
    EXPECT_EQ(w, std::atoi(size)) << size;
    EXPECT_EQ(h, std::atoi(size)) << size;
  }

  // The command-line launcher runs the installed front end from anywhere.
  TempDir elsewhere;
  const auto formats = RunProgram({p + "/bin/tesselink-cli", "formats"}, elsewhere.path());
  EXPECT_EQ(formats.exitCode, 0) << formats.output;
  EXPECT_NE(formats.output.find("MP3"), std::string::npos) << formats.output;
}

using tl::test::ReadOnlyFolder;

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return condition();
}

// The arguments a running program was started with, its name first.
std::vector<std::string> CommandLineOf(pid_t pid) {
  const std::string text = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
  std::vector<std::string> args;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\0', at);
    args.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return args;
}

std::string LinkTarget(const std::string& link) {
  std::error_code ec;
  return fs::read_symlink(link, ec).string();
}

TEST(Install, TheInstalledProgramStartsFromAReadOnlyFolderAndOpensFiles) {
#ifdef TL_TSAN_BUILD
  GTEST_SKIP() << "Qt's X11 connection is not built for TSan";
#endif
  for (const std::string tool : {"Xvfb", "xdotool"})
    if (tl::LookUpProgram(tool, tl::LookupRule::PathOnly).empty())
      TL_MISSING_TOOL(tool + " is not installed (./test installs it)");
  const std::string p = Prefix().path();
  TempDir home, runtime, stand, other;
  chmod(runtime.path().c_str(), 0700);
  tl::test::WriteFile(stand / "a.avi", "x");
  tl::test::WriteFile(stand / "b.mov", "x");
  tl::test::WriteFile(other / "c.mkv", "x");
  // The desktop's videos folder, named as xdg-user-dirs names it.
  fs::create_directories(home / ".config");
  tl::test::WriteFile(home / ".config/user-dirs.dirs", "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n");
  const bool haveUserDirs = !tl::LookUpProgram("xdg-user-dir", tl::LookupRule::PathOnly).empty();
  const std::string videos = home / (haveUserDirs ? "Filme" : "Videos");

  tl::test::XvfbServer server;
  std::string why;
  const std::string display = server.Start("-screen 0 1280x1024x24", &why);
  ASSERT_FALSE(display.empty()) << "Xvfb did not start: " << why;
  setenv("DISPLAY", display.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("HOME", home.path().c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("WAYLAND_DISPLAY");

  ReadOnlyFolder readOnly(stand.path());
  if (!readOnly.ReadOnly()) GTEST_SKIP() << "no read-only folder can be made here";

  // As a file manager does: from some folder, with the files' names.
  const std::string log = runtime / "tesselink.log";
  tl::ChildProcess first;
  std::string error;
  ASSERT_TRUE(first.Start("/bin/sh -c \"cd " + stand.path() + " && exec " + p + "/bin/tesselink -display " + display +
                              " -style Fusion a.avi b.mov 2>" + log + "\"",
                          false, &error))
      << error;
  const auto windowVisible = [&](const std::string& name) {
    return RunProgram({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"}).exitCode == 0;
  };
  // The converter shows only for files opened with the program.
  const bool converterShown = WaitFor([&] { return windowVisible("Video File Converter"); });
  ASSERT_TRUE(converterShown) << ReadFile(log);
  EXPECT_TRUE(windowVisible("Tesselink v2.1"));
  // The launcher ran the program in its own place: Qt's options as given,
  // the files' names whole and absolute.
  EXPECT_EQ(CommandLineOf(first.Pid()),
            (std::vector<std::string>{fs::canonical(p + "/lib/tesselink/tesselink"), "-display", display, "-style",
                                      "Fusion", stand / "a.avi", stand / "b.mov"}));

  // The per-user application folder: private, the tools reachable, the
  // output folders in the videos folder.
  const std::string app = home / ".local/share/tesselink";
  struct stat st {};
  ASSERT_EQ(lstat(app.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  for (const char* tool : {"codec.dll", "excodec.dll", "faad.dll", "cscript.exe", "mediacheck", "tesselink-cli"}) {
    EXPECT_EQ(fs::canonical(app + "/" + tool), fs::canonical(p + "/lib/tesselink/" + tool)) << tool;
  }
  EXPECT_EQ(LinkTarget(app + "/video"), videos + "/Tesselink");
  EXPECT_EQ(LinkTarget(app + "/dvd"), videos + "/Tesselink/DVD");
  EXPECT_TRUE(fs::is_directory(videos + "/Tesselink/DVD"));
  // The program works there: it is its current directory.
  EXPECT_EQ(fs::canonical("/proc/" + std::to_string(first.Pid()) + "/cwd"), fs::canonical(app));
  EXPECT_EQ(tl::test::ListDir(stand.path()), (std::vector<std::string>{"a.avi", "b.mov"}));

  // A second start with a file hands it over, confirmed, and ends with 0.
  const auto second = RunProgram({p + "/bin/tesselink", "-style", "Fusion", "c.mkv"}, other.path());
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.output, "");
  // Without files a second start still ends at once, silently.
  const auto start = std::chrono::steady_clock::now();
  const auto third = RunProgram({p + "/bin/tesselink"}, other.path());
  EXPECT_EQ(third.exitCode, 0);
  EXPECT_EQ(third.output, "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(kill(first.Pid(), 0), 0) << "the first instance must carry on";

  kill(first.Pid(), SIGTERM);
  first.WaitForEnd();
  first.Reap();
}

// Qt's options with a value that is no file: the launcher leaves the value
// alone (taken for a file, "offscreen" would become a path, and Qt would
// find no such platform and end).
TEST(Install, TheLauncherPassesQtsOptionsThrough) {
  const std::string p = Prefix().path();
  TempDir home, runtime, stand;
  chmod(runtime.path().c_str(), 0700);
  tl::test::WriteFile(stand / "file.avi", "x");
  setenv("HOME", home.path().c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  tl::ChildProcess program;
  std::string error;
  const std::string log = runtime / "tesselink.log";
  ASSERT_TRUE(program.Start("/bin/sh -c \"cd " + stand.path() + " && exec " + p +
                                "/bin/tesselink -platform offscreen -style Fusion file.avi 2>" + log + "\"",
                            false, &error))
      << error;
  const std::vector<std::string> expected{
      fs::canonical(p + "/lib/tesselink/tesselink"), "-platform", "offscreen", "-style", "Fusion", stand / "file.avi"};
  EXPECT_TRUE(WaitFor([&] { return CommandLineOf(program.Pid()) == expected; }, 10s))
      << ::testing::PrintToString(CommandLineOf(program.Pid()));
  // Qt took the platform: the program holds the lock and runs on.
  std::string socket = tl::InstanceLockPath();
  socket.replace(socket.size() - 5, 5, ".sock");
  EXPECT_TRUE(WaitFor([&] { return FileExists(socket); }, 10s)) << ReadFile(log);
  EXPECT_EQ(kill(program.Pid(), 0), 0) << ReadFile(log);
  kill(program.Pid(), SIGTERM);
  program.WaitForEnd();
  program.Reap();
}

// Folders the environment names relative to where the user stands
// (TESSELINK_LIBRARY, HOME) are made full before the launcher moves to the
// application folder, where they would lead elsewhere.
TEST(Install, TheLauncherAnchorsRelativeFoldersWhereTheUserStands) {
  const std::string p = Prefix().path();
  TempDir runtime, stand;
  chmod(runtime.path().c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  tl::ChildProcess program;
  std::string error;
  ASSERT_TRUE(program.Start("/bin/sh -c \"cd " + stand.path() + " && HOME=home TESSELINK_LIBRARY=lib exec " + p +
                                "/bin/tesselink -platform offscreen 2>/dev/null\"",
                            false, &error))
      << error;
  // What the launcher handed to the program, which has the same process.
  const auto handed = [&](const std::string& entry) {
    const std::string nul(1, '\0');
    const std::string environment = nul + ReadFile("/proc/" + std::to_string(program.Pid()) + "/environ");
    return environment.find(nul + entry + nul) != std::string::npos;
  };
  const std::string installed = fs::canonical(p + "/lib/tesselink/tesselink");
  EXPECT_TRUE(WaitFor(
      [&] {
        const std::vector<std::string> words = CommandLineOf(program.Pid());
        return !words.empty() && words[0] == installed;
      },
      10s));
  EXPECT_TRUE(handed("HOME=" + stand / "home"));
  EXPECT_TRUE(handed("TESSELINK_LIBRARY=" + stand / "lib"));
  kill(program.Pid(), SIGTERM);
  program.WaitForEnd();
  program.Reap();
}

}  // namespace
