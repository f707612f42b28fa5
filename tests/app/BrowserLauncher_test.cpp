// The browser launcher: the command assembly rules, the desktop's
// association lookup over a private XDG tree, and real detached launches of
// a fake browser that records the arguments it was given.
#include "app/BrowserLauncher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/DetachedLaunch.h"
#include "tests/support/BackgroundRun.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace tl;
using tl::test::TempDir;

struct AssemblyCase {
  const char* openCommand;
  const char* expected;
};

TEST(BrowserCommand, CutsAtThePlaceholderAndAppendsTheAddress) {
  const AssemblyCase cases[] = {
      // The quoted placeholder and everything after it go.
      {"\"/opt/web/browser\" -osint -url \"%1\" -extra", "\"/opt/web/browser\" -osint -url  https://a.example/x"},
      // An unquoted placeholder loses the arguments after it.
      {"browser %1 --new-tab --x", "browser  https://a.example/x"},
      // The quoted form wins over an earlier plain one.
      {"browser %1 \"%1\"", "browser %1  https://a.example/x"},
      // No placeholder: one space and the address at the end.
      {"browser --private", "browser --private https://a.example/x"},
  };
  for (const AssemblyCase& c : cases) {
    EXPECT_EQ(AssembleBrowserCommand(c.openCommand, "https://a.example/x"), c.expected) << c.openCommand;
  }
}

TEST(BrowserCommand, ReadsDesktopFieldCodesAsThePlaceholder) {
  const AssemblyCase cases[] = {
      {"firefox-esr %u", "firefox-esr %1"},
      {"chromium %U", "chromium %1"},
      {"viewer --file %f", "viewer --file %1"},
      {"viewer %F", "viewer %1"},
      {"app --icon %i --name %c %k %u", "app --icon  --name   %1"},
      {"app 100%% %u", "app 100% %1"},
      {"app %x", "app %x"},
  };
  for (const AssemblyCase& c : cases) {
    EXPECT_EQ(ExecLineToOpenCommand(c.openCommand), c.expected) << c.openCommand;
  }
}

TEST(BrowserCommand, AcceptsOnlyAddressesThatStayOneArgument) {
  EXPECT_TRUE(IsAcceptableAddress("https://tesselink.example/"));
  EXPECT_TRUE(IsAcceptableAddress("https://a.example/?q=$(x);&b='c'`d`"));
  for (const char* bad : {"", "-remote", "--new-window", "https://a.example/a b", "https://a\"b", "a\tb", "a\nb"}) {
    EXPECT_FALSE(IsAcceptableAddress(bad)) << bad;
  }
}

TEST(BrowserCommand, RefusesACommandThatWouldSwallowTheAddress) {
  const std::string url = "https://a.example/";
  // A quote left open by the cut would take the address into the argument before it.
  EXPECT_TRUE(SplitBrowserCommand(AssembleBrowserCommand("browser \"--opt %1", url), url).empty());
  // Without a program the address itself would be run.
  EXPECT_TRUE(SplitBrowserCommand(AssembleBrowserCommand("%1", url), url).empty());
  EXPECT_EQ(SplitBrowserCommand(AssembleBrowserCommand("\"/a b/browser\" -x \"%1\"", url), url),
            (std::vector<std::string>{"/a b/browser", "-x", url}));
}

// A private desktop: XDG folders under a temp folder, and fake browsers
// that write their arguments, one a line, to <program>.args.
class FakeDesktop {
 public:
  FakeDesktop() {
    m_dirs.configHome = m_root / "config";
    m_dirs.configDirs = {m_root / "etc-xdg"};
    m_dirs.dataHome = m_root / "data";
    m_dirs.dataDirs = {m_root / "usr-share"};
    for (const std::string& dir : {m_dirs.configHome, m_dirs.configDirs[0], m_dirs.dataHome + "/applications",
                                   m_dirs.dataDirs[0] + "/applications", m_root / "bin"}) {
      std::filesystem::create_directories(dir);
    }
  }

  const DesktopDirs& Dirs() const { return m_dirs; }
  std::string Bin() const { return m_root / "bin"; }

  // A fake browser program in bin/.
  std::string AddProgram(const std::string& name) {
    const std::string path = Bin() + "/" + name;
    tl::test::InstallFakeTool(path, {{"args", path + ".args"}});
    return path;
  }

  void AddDesktopFile(const std::string& folder, const std::string& id, const std::string& exec) {
    tl::test::WriteFile(folder + "/" + id, "[Desktop Entry]\nType=Application\nName=Web\nExec=" + exec +
                                               "\n\n[Desktop Action private]\nExec=wrong %u\n");
  }

  void SetDefault(const std::string& folder, const std::string& ids) {
    tl::test::WriteFile(folder + "/mimeapps.list",
                        "[Added Associations]\ntext/html=other.desktop;\n\n"
                        "[Default Applications]\ntext/plain=editor.desktop\ntext/html=" +
                            ids + "\n");
  }

  // The arguments the program was started with; waits for the detached
  // program to write them. Empty if it did not run within the time.
  static std::vector<std::string> WaitForArgs(const std::string& program) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!tl::test::FileExists(program + ".args")) {
      if (std::chrono::steady_clock::now() > deadline) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> args;
    std::string text = tl::test::ReadFile(program + ".args");
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\n', start);
      args.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return args;
  }

 private:
  struct Root {
    TempDir dir;
    std::string operator/(const std::string& name) const { return dir / name; }
  } m_root;
  DesktopDirs m_dirs;
};

TEST(DesktopAssociation, TheUsersDefaultComesFirstAndMustBeInstalled) {
  FakeDesktop desktop;
  const DesktopDirs& dirs = desktop.Dirs();
  desktop.AddDesktopFile(dirs.dataDirs[0] + "/applications", "system-web.desktop", "system-web %u");
  desktop.AddDesktopFile(dirs.dataHome + "/applications", "mine.desktop", "mine --new-window %U");
  desktop.SetDefault(dirs.dataDirs[0] + "/applications", "system-web.desktop");
  // The user's list names a missing handler first, then an installed one.
  desktop.SetDefault(dirs.configHome, "gone.desktop;mine.desktop;");

  std::string value;
  ASSERT_EQ(ReadRegDefaultValue(dirs, ".htm", value), 0);
  EXPECT_EQ(value, "mine.desktop");
  ASSERT_EQ(ReadRegDefaultValue(dirs, value + "\\shell\\open\\command", value), 0);
  EXPECT_EQ(value, "mine --new-window %1");

  // Without the user's list the system-wide default holds.
  std::filesystem::remove(dirs.configHome + "/mimeapps.list");
  ASSERT_EQ(ReadRegDefaultValue(dirs, ".htm", value), 0);
  EXPECT_EQ(value, "system-web.desktop");

  std::string untouched = "before";
  EXPECT_EQ(ReadRegDefaultValue(dirs, "nothing.desktop\\shell\\open\\command", untouched), kErrorFileNotFound);
  EXPECT_EQ(ReadRegDefaultValue(dirs, "../x.desktop\\shell\\open\\command", untouched), kErrorFileNotFound);
  EXPECT_EQ(untouched, "before");
}

TEST(DesktopAssociation, AValueOverItsBufferIsRefused) {
  FakeDesktop desktop;
  const DesktopDirs& dirs = desktop.Dirs();
  const std::string folder = dirs.dataHome + "/applications";
  desktop.AddDesktopFile(folder, "fits.desktop", "b " + std::string(259 - 2, 'x'));
  desktop.AddDesktopFile(folder, "long.desktop", "b " + std::string(259 - 1, 'x'));
  std::string value;
  EXPECT_EQ(ReadRegDefaultValue(dirs, "fits.desktop\\shell\\open\\command", value), 0);
  EXPECT_EQ(value.size(), 259u);
  value = "kept";
  EXPECT_EQ(ReadRegDefaultValue(dirs, "long.desktop\\shell\\open\\command", value), kErrorMoreData);
  EXPECT_EQ(value, "kept");
}

// OpenUrl with the real lookup and the real detached launch.
struct LaunchCase {
  const char* name;
  const char* exec;               // the default handler's Exec line; "%B" stands for the fake's path
  std::vector<std::string> args;  // what the fake must receive; "%A" stands for the address
};

std::string Expand(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  return text;
}

TEST(OpenUrl, StartsTheDefaultHandlerWithTheAddressAsOneArgument) {
  const std::string url = "https://a.example/p?q=$(touch${IFS}x);&b='c'|`id`";
  const LaunchCase cases[] = {
      {"quoted placeholder", "\"%B\" --flag \"%u\" --after", {"--flag", "%A"}},
      {"unquoted placeholder with more arguments", "%B %U --extra --more", {"%A"}},
      {"no placeholder", "%B --x", {"--x", "%A"}},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDesktop desktop;
    const std::string browser = desktop.AddProgram("web");
    desktop.AddDesktopFile(desktop.Dirs().dataHome + "/applications", "web.desktop", Expand(c.exec, "%B", browser));
    desktop.SetDefault(desktop.Dirs().configHome, "web.desktop");
    const BrowserLookup lookup{desktop.Bin(), desktop.Dirs()};

    const int result = OpenUrl(
        url, kSwShowNormal, lookup, LaunchDetached,
        [&](const std::string& key, std::string& value) { return ReadRegDefaultValue(lookup.desktop, key, value); });
    EXPECT_GT(result, 32);
    std::vector<std::string> expected;
    for (const std::string& arg : c.args) expected.push_back(Expand(arg, "%A", url));
    EXPECT_EQ(FakeDesktop::WaitForArgs(browser), expected);
    // Detached: once it has ended, nothing of ours is left to reap.
    EXPECT_TRUE(tl::test::WaitUntil([] {
      siginfo_t info{};
      return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
    }));
  }
}

TEST(OpenUrl, AnIexploreOnThePathIsUsedAndTheDesktopNeverAsked) {
  FakeDesktop desktop;
  const std::string iexplore = desktop.AddProgram("iexplore.exe");
  const std::string other = desktop.AddProgram("web");
  desktop.AddDesktopFile(desktop.Dirs().dataHome + "/applications", "web.desktop", other + " %u");
  desktop.SetDefault(desktop.Dirs().configHome, "web.desktop");
  const BrowserLookup lookup{"/nonexistent:" + desktop.Bin(), desktop.Dirs()};

  int reads = 0;
  const int result = OpenUrl("https://tesselink.example/", kSwShowNormal, lookup, LaunchDetached,
                             [&](const std::string& key, std::string& value) {
                               ++reads;
                               return ReadRegDefaultValue(lookup.desktop, key, value);
                             });
  EXPECT_GT(result, 32);
  EXPECT_EQ(FakeDesktop::WaitForArgs(iexplore), (std::vector<std::string>{"https://tesselink.example/"}));
  EXPECT_EQ(reads, 0);
  EXPECT_FALSE(tl::test::FileExists(other + ".args"));
}

TEST(OpenUrl, StartsNothingWhenTheCommandCannotBeBuiltWhole) {
  FakeDesktop desktop;
  const std::string browser = desktop.AddProgram("web");
  const std::string folder = desktop.Dirs().dataHome + "/applications";
  desktop.SetDefault(desktop.Dirs().configHome, "web.desktop");
  const BrowserLookup lookup{desktop.Bin(), desktop.Dirs()};
  std::vector<std::vector<std::string>> launched;
  const auto record = [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return kLaunchStarted;
  };
  const auto read = [&](const std::string& key, std::string& value) {
    return ReadRegDefaultValue(lookup.desktop, key, value);
  };

  // 519 bytes fit the command buffer; 520 do not. Only a long address
  // reaches that length, as the open command itself holds at most 259.
  desktop.AddDesktopFile(folder, "web.desktop", browser + " %u");
  const std::string head = "https://a.example/";
  const std::string url = head + std::string(519 - (browser.size() + 2) - head.size(), 'x');
  EXPECT_EQ(OpenUrl(url, kSwShowNormal, lookup, record, read), kLaunchStarted);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{browser, url}));
  EXPECT_EQ(OpenUrl(url + "y", kSwShowNormal, lookup, record, read), kErrorBadFormat);

  // An open command over its own buffer: no handler, the first failure.
  desktop.AddDesktopFile(folder, "web.desktop", browser + " " + std::string(300, 'x') + " %u");
  EXPECT_EQ(OpenUrl(url, kSwShowNormal, lookup, record, read), kErrorFileNotFound);
  // An address that would read as an option.
  desktop.AddDesktopFile(folder, "web.desktop", browser + " %u");
  EXPECT_EQ(OpenUrl("--remote-debugging-port=1", kSwShowNormal, lookup, record, read), kErrorBadFormat);
  // No handler at all.
  std::filesystem::remove(desktop.Dirs().configHome + "/mimeapps.list");
  EXPECT_EQ(OpenUrl(url, kSwShowNormal, lookup, record, read), kErrorFileNotFound);
  EXPECT_EQ(launched.size(), 1u);
}

TEST(LaunchDetached, AMissingProgramIsReported) {
  EXPECT_EQ(LaunchDetached({"/nonexistent/browser", "x"}), kErrorFileNotFound);
  EXPECT_EQ(LaunchDetached({"no-such-browser-program-here", "x"}), kErrorFileNotFound);
  EXPECT_EQ(LaunchDetached({}), kErrorFileNotFound);
}

}  // namespace
