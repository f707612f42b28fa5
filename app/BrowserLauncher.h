#pragma once
// Opening a web address in a browser: "iexplore.exe" when one is on PATH,
// else the desktop's default handler for web pages. The desktop plays the
// part of a class registry with two keys:
//   ".htm"                               -> the desktop file id of the default
//                                           text/html handler (mimeapps.list)
//   "<id>\\shell\\open\\command"         -> that desktop file's Exec line, its
//                                           %u %U %f %F read as %1
// The open command is cut at its placeholder, the address appended after one
// space, and the result split into arguments (no shell) and started
// detached.
//
// Outside input: the address is a setting and the Exec line comes from the
// user's desktop. Neither may turn the address into more than one argument or
// into an option, and a value that does not fit its buffer is refused rather
// than cut short.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tl {

// The show mode the home-page button passes. Windows here have no show mode
// to hand over; the value is accepted and passed along for the record only.
inline constexpr int kSwShowNormal = 1;

// Results, as the classic calls report them: above 32 the browser was
// started; 2 nothing to start; 11 a command that must not be started
// (too long, or the address is unfit); 234 a value too long for its buffer.
inline constexpr int kLaunchStarted = 33;
inline constexpr int kErrorFileNotFound = 2;
inline constexpr int kErrorBadFormat = 11;
inline constexpr int kErrorMoreData = 234;

// Buffer sizes of the lookups: a value holds at most 259 bytes, an
// assembled command at most 519 (one byte of each is the terminator).
inline constexpr std::size_t kRegValueBufferSize = 260;
inline constexpr std::size_t kCommandBufferSize = 520;

inline constexpr const char* kHtmlClassKey = ".htm";
inline constexpr const char* kOpenCommandSuffix = "\\shell\\open\\command";

// Where the desktop keeps its associations (the XDG base directories).
struct DesktopDirs {
  std::string configHome;               // $XDG_CONFIG_HOME, else ~/.config
  std::vector<std::string> configDirs;  // $XDG_CONFIG_DIRS, else /etc/xdg
  std::string dataHome;                 // $XDG_DATA_HOME, else ~/.local/share
  std::vector<std::string> dataDirs;    // $XDG_DATA_DIRS, else /usr/local/share:/usr/share
  std::vector<std::string> desktops;    // $XDG_CURRENT_DESKTOP, lower case

  static DesktopDirs FromEnvironment();
};

// Everything the launcher looks at outside itself.
struct BrowserLookup {
  std::string searchPath;  // $PATH
  DesktopDirs desktop;

  static BrowserLookup FromEnvironment();
};

// The default value of a key of the desktop's association table (above)
// into value. Returns 0 on success, kErrorFileNotFound when the key does not
// exist, kErrorMoreData when the value exceeds 259 bytes (value untouched).
int ReadRegDefaultValue(const DesktopDirs& root, const std::string& subkey, std::string& value);

// An Exec line as an open command: %u %U %f %F become %1, %% becomes %,
// and the codes that name the entry itself (%i %c %k) and the deprecated
// ones are dropped.
std::string ExecLineToOpenCommand(const std::string& exec);

// The command text for an open command and an address: cut at the first
// quoted placeholder's opening quote, else at the first %1, else kept whole;
// then one space and the address. No bounds check here.
std::string AssembleBrowserCommand(const std::string& openCommand, const std::string& url);

// Whether an address may be handed to a browser: not empty, not beginning
// with '-' (it would read as an option), and free of blanks, quotes and
// control characters (it must stay one argument).
bool IsAcceptableAddress(const std::string& url);

// Splits an assembled command and checks that the address is its last
// argument, whole, and that the command has a program before it. Empty
// when the command does not keep the address as one argument.
std::vector<std::string> SplitBrowserCommand(const std::string& command, const std::string& url);

// Starts argv[0] (looked up on PATH when it has no '/') with argv, detached:
// not waited for and never left as a zombie. kLaunchStarted, or
// kErrorFileNotFound when it cannot be started.
using LaunchFunction = std::function<int(const std::vector<std::string>& argv)>;
using ReadValueFunction = std::function<int(const std::string& subkey, std::string& value)>;

// Opens url: "iexplore.exe" on the search path first; only if there is
// none, the desktop's association. Returns kLaunchStarted when a program
// was started, else the error of the step that stopped it.
int OpenUrl(const std::string& url, int showMode, const BrowserLookup& lookup, const LaunchFunction& launch,
            const ReadValueFunction& readValue);
// The same with this process's environment, the desktop lookup and the
// detached launch.
int OpenUrl(const std::string& url, int showMode);

}  // namespace tl
