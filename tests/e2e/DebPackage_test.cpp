// The Debian package, on this machine: `cpack -G DEB` from the build gives
// a package that lintian finds no error in, whose binaries it finds hardened
// and stripped of what they need not carry, whose AppStream data and desktop
// entry validate, and whose fields name the tools and Qt. Installed with
// apt-get, its tesselink-cli converts a real file and its tesselink shows
// its window under Xvfb and ends cleanly; removed, it leaves none of its
// files and every file of the user's.
//
// Installing needs root; a sanitizer build is not what the package ships.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ProgramLookup.h"
#include "tests/support/TestSupport.h"
#include "tests/support/X11Session.h"

namespace {

using namespace std::chrono_literals;
using tl::test::CommandResult;
using tl::test::FileExists;
using tl::test::ReadFile;
using tl::test::TempDir;
namespace fs = std::filesystem;

const char kId[] = "io.github.tesselink.Tesselink";

// Every child runs under a fixed limit, so a hung tool fails the test
// instead of holding it.
CommandResult RunWithin(int seconds, std::vector<std::string> argv, const std::string& cwd = "",
                        const std::vector<std::string>& env = {}) {
  argv.insert(argv.begin(), {"timeout", "-k", "10", std::to_string(seconds)});
  return tl::test::RunProgram(argv, cwd, env);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Lines of a checker's report at the given levels ("E:", "W:").
std::string LinesStartingWith(const std::string& text, std::initializer_list<const char*> prefixes) {
  std::string found;
  for (const std::string& line : Lines(text)) {
    for (const char* prefix : prefixes) {
      if (line.rfind(prefix, 0) == 0) found += line + "\n";
    }
  }
  return found;
}

// Whether a lintian report holds the tag ("I: tesselink: TAG [file]").
bool HasTag(const std::string& report, const std::string& tag) {
  for (const std::string& line : Lines(report)) {
    const size_t at = line.find(": " + tag);
    const size_t end = at + 2 + tag.size();
    if (at != std::string::npos && (end == line.size() || line[end] == ' ')) return true;
  }
  return false;
}

std::string MissingTool(std::initializer_list<const char*> tools) {
  for (const char* tool : tools) {
    if (tl::LookUpProgram(tool, tl::LookupRule::PathOnly).empty()) return tool;
  }
  return {};
}

std::string WhySkipped() {
#ifdef TESSELINK_SANITIZED
  return "a sanitizer build: the package ships the Release build";
#else
  return {};
#endif
}

// The package, made once into a folder of its own.
struct Package {
  TempDir folder;
  std::string deb;
  std::string cpackOutput;
};

const Package& BuiltPackage() {
  static Package* package = [] {
    auto* p = new Package();
    const auto packed = RunWithin(1200, {"cpack", "-G", "DEB", "-B", p->folder.path()}, TESSELINK_BINARY_DIR);
    p->cpackOutput = packed.output;
    const std::string arch = Lines(RunWithin(30, {"dpkg", "--print-architecture"}).output).at(0);
    const std::string deb = p->folder / ("tesselink_2.1.0_" + arch + ".deb");
    if (packed.exitCode == 0 && FileExists(deb)) p->deb = deb;
    return p;
  }();
  return *package;
}

bool PackageInstalled() {
  const auto status = RunWithin(30, {"dpkg-query", "-W", "-f=${Status}", "tesselink"});
  return status.exitCode == 0 && status.output.find(" installed") != std::string::npos;
}

CommandResult Apt(std::vector<std::string> args) {
  args.insert(args.begin(), {"apt-get", "-o", "DPkg::Lock::Timeout=120"});
  return RunWithin(900, args, "", {"DEBIAN_FRONTEND=noninteractive"});
}

// Removes the package when a failed check leaves it installed: this test
// installed it, so it takes it away again.
class InstalledByTest {
 public:
  ~InstalledByTest() {
    if (m_installed && PackageInstalled()) Apt({"remove", "-y", "tesselink"});
  }
  void Installed() { m_installed = true; }

 private:
  bool m_installed = false;
};

// Every entry under a folder with its content or link target, to see that
// nothing of it changed.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> entries;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    if (it->is_symlink()) {
      entries[path] = "-> " + fs::read_symlink(path).string();
    } else if (it->is_regular_file()) {
      entries[path] = ReadFile(path);
    } else {
      entries[path] = "folder";
    }
  }
  return entries;
}

TEST(DebPackage, IsLintCleanAndCarriesValidDesktopData) {
  if (const std::string why = WhySkipped(); !why.empty()) GTEST_SKIP() << why;
  const std::string missing = MissingTool({"cpack", "dpkg-deb", "lintian", "appstreamcli", "desktop-file-validate"});
  ASSERT_EQ(missing, "") << " is not installed (./test installs it)";
  const Package& package = BuiltPackage();
  ASSERT_NE(package.deb, "") << package.cpackOutput;

  // -I: the hardening and the stripped sections are reported as hints only.
  const auto lint = RunWithin(600, {"lintian", "-I", "--tag-display-limit", "0", package.deb});
  EXPECT_EQ(LinesStartingWith(lint.output, {"E:"}), "") << lint.output;
  EXPECT_EQ(lint.exitCode, 0) << lint.output;
  // Each binary built with Debian's hardening and without a .comment section.
  for (const char* tag : {"hardening-no-bindnow", "hardening-no-fortify-functions", "hardening-no-relro",
                          "hardening-no-pie", "binary-has-unneeded-section"}) {
    EXPECT_FALSE(HasTag(lint.output, tag)) << tag << " in\n" << lint.output;
  }

  const auto field = [&](const char* name) {
    const auto value = RunWithin(30, {"dpkg-deb", "-f", package.deb, name});
    return value.output.substr(0, value.output.find_last_not_of('\n') + 1);
  };
  EXPECT_EQ(field("Package"), "tesselink");
  EXPECT_EQ(field("Version"), "2.1.0");
  EXPECT_EQ(field("Section"), "video");
  const std::string depends = field("Depends");
  for (const char* tool : {"ffmpeg", "mencoder", "faad", "fonts-liberation2", "libqt6widgets6"}) {
    EXPECT_NE(depends.find(tool), std::string::npos) << tool << " in " << depends;
  }

  // The packaged files themselves, as the software centre and menus read them.
  TempDir tree;
  const auto unpacked = RunWithin(120, {"dpkg-deb", "-x", package.deb, tree.path()});
  ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
  const std::string metainfo = tree / ("usr/share/metainfo/" + std::string(kId) + ".metainfo.xml");
  // One licence, said alike where Debian's tools and the software centre read it.
  const std::string copyright = ReadFile(tree / "usr/share/doc/tesselink/copyright");
  EXPECT_NE(copyright.find("\nLicense: GPL-3+\n"), std::string::npos) << copyright;
  EXPECT_NE(copyright.find("/usr/share/common-licenses/GPL-3"), std::string::npos) << copyright;
  EXPECT_NE(ReadFile(metainfo).find("<project_license>GPL-3.0-or-later</project_license>"), std::string::npos);
  const auto appstream = RunWithin(120, {"appstreamcli", "validate", "--no-net", metainfo});
  EXPECT_EQ(appstream.exitCode, 0) << appstream.output;
  EXPECT_EQ(LinesStartingWith(appstream.output, {"E:", "W:"}), "") << appstream.output;
  const auto desktop =
      RunWithin(60, {"desktop-file-validate", tree / ("usr/share/applications/" + std::string(kId) + ".desktop")});
  EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
  EXPECT_EQ(desktop.output, "");

  // The software centre offers it for the types the menu entry opens.
  const std::string entry = ReadFile(tree / ("usr/share/applications/" + std::string(kId) + ".desktop"));
  const size_t key = entry.find("\nMimeType=");
  ASSERT_NE(key, std::string::npos);
  std::string entryTypes, metainfoTypes;
  for (size_t at = key + 10; entry[at] != '\n'; ++at) entryTypes += entry[at];
  const std::string xml = ReadFile(metainfo);
  for (size_t at = 0; (at = xml.find("<mediatype>", at)) != std::string::npos;) {
    at += 11;
    metainfoTypes += xml.substr(at, xml.find('<', at) - at) + ";";
  }
  EXPECT_EQ(metainfoTypes, entryTypes);
}

TEST(DebPackage, InstallsRunsAndRemovesLeavingTheUsersFiles) {
  if (const std::string why = WhySkipped(); !why.empty()) GTEST_SKIP() << why;
  if (geteuid() != 0) GTEST_SKIP() << "installing a package into the machine needs root";
  const std::string missing = MissingTool({"cpack", "apt-get", "dpkg-query", "Xvfb", "xdotool", "xprop"});
  ASSERT_EQ(missing, "") << " is not installed (./test installs it)";
  // Whatever is installed under the name is the machine's, not this test's.
  ASSERT_FALSE(PackageInstalled()) << "a package named tesselink is already installed: the test will not replace it";
  const Package& package = BuiltPackage();
  ASSERT_NE(package.deb, "") << package.cpackOutput;

  InstalledByTest guard;
  const auto install = Apt({"install", "-y", package.deb});
  guard.Installed();
  ASSERT_EQ(install.exitCode, 0) << install.output;
  ASSERT_TRUE(PackageInstalled()) << install.output;
  const auto listed = RunWithin(30, {"dpkg", "-L", "tesselink"});
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  const std::vector<std::string> files = Lines(listed.output);

  TempDir home, work, runtime;
  chmod(runtime.path().c_str(), 0700);
  setenv("HOME", home.path().c_str(), 1);
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) unsetenv(name);

  // The installed front end converts a real file, from anywhere.
  tl::test::MakeSample(work / "clip.avi", 2);
  fs::create_directory(work / "out");
  const auto converted =
      RunWithin(300, {"/usr/bin/tesselink-cli", "convert", "--format", "0", "--out", "out", "clip.avi"}, work.path());
  EXPECT_EQ(converted.exitCode, 0) << converted.output;
  const std::string output = work / "out/th_clip.wmv";
  const auto probe = tl::test::Probe(output);
  EXPECT_TRUE(probe.ok) << converted.output;
  EXPECT_EQ(probe.formatName, "asf");
  EXPECT_EQ(probe.videoCodec, "wmv2");
  EXPECT_EQ(probe.audioCodec, "wmav2");

  // The installed program shows its main window, of the class its desktop
  // entry names, and ends cleanly on Esc.
  {
    tl::test::X11Session session;
    ASSERT_TRUE(session.StartServer(1024, 768));
    ASSERT_TRUE(session.StartProgram(runtime.path(), "/usr/bin"));
    const auto window = session.WaitForWindow("^Tesselink v2.1$", 30s);
    ASSERT_TRUE(window.has_value()) << session.ProgramLog();
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(session.ProgramPid()) + "/exe"),
              "/usr/lib/tesselink/tesselink");
    // An X11 dock finds the menu entry of a window by its class.
    const std::string entry = ReadFile("/usr/share/applications/" + std::string(kId) + ".desktop");
    const size_t key = entry.find("\nStartupWMClass=");
    ASSERT_NE(key, std::string::npos) << entry;
    const std::string wmClass = entry.substr(key + 16, entry.find('\n', key + 1) - key - 16);
    const auto property = session.Run({"xprop", "-id", *window, "WM_CLASS"});
    EXPECT_NE(property.output.find(", \"" + wmClass + "\""), std::string::npos) << property.output;
    session.Focus(*window);
    session.Key("Escape");
    EXPECT_EQ(session.WaitForProgramEnd(30s), std::optional<int>(0)) << session.ProgramLog();
  }

  const std::string userFolder = home / ".local/share/tesselink";
  ASSERT_TRUE(fs::is_directory(userFolder));
  const auto userFiles = Snapshot(userFolder);
  const std::string outputBytes = ReadFile(output);
  ASSERT_FALSE(outputBytes.empty());

  const auto removed = Apt({"remove", "-y", "tesselink"});
  ASSERT_EQ(removed.exitCode, 0) << removed.output;
  EXPECT_FALSE(PackageInstalled());
  for (const std::string& file : files) {
    struct stat st {};
    if (file == "/." || lstat(file.c_str(), &st) != 0) continue;
    // A folder stays only where another package holds it.
    const bool shared = S_ISDIR(st.st_mode) && RunWithin(30, {"dpkg-query", "-S", file}).exitCode == 0;
    EXPECT_TRUE(shared) << file << " is left after the removal";
  }
  EXPECT_EQ(Snapshot(userFolder), userFiles);
  EXPECT_EQ(ReadFile(output), outputBytes);
}

}  // namespace
