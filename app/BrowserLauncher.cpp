/*
 * Finds a program to show a web address and builds its argument list without a shell. OpenUrl
 * first tries a fixed program name on the search path, then reads two registry-style values in
 * turn: the handler id for web pages and that handler's open command. ReadRegDefaultValue answers
 * both from the desktop's key files. The command then goes through AssembleBrowserCommand and
 * SplitBrowserCommand, which together keep the address one separate last argument, before it is
 * launched. Lookup and launch come in as functions, and the two-argument OpenUrl supplies the ones
 * for the real environment.
 */
#include "app/BrowserLauncher.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "app/DetachedLaunch.h"
#include "platform/CommandLine.h"
#include "platform/Files.h"
#include "platform/ProgramLookup.h"

namespace tl {
namespace {

// Association files are small; anything larger is not one and is skipped
// rather than read without bound.
constexpr std::uintmax_t kMaxDesktopFileBytes = 1u << 20;

// A variable that is set but empty counts as unset, so an empty XDG_DATA_DIRS still yields the
// fallback folders.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return (value != nullptr && *value != '\0') ? std::string(value) : fallback;
}

// Empty parts are dropped: "a::b" gives a and b, and an empty text gives an empty list. Parts are
// not trimmed here, so DefaultHandlerId trims each id itself.
std::vector<std::string> SplitList(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

std::string Trim(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// The value of key in [group] of a desktop-style key file; empty if absent.
std::string ReadKeyFileValue(const std::vector<std::string>& lines, const std::string& group, const std::string& key) {
  bool inGroup = false;
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[') {
      // Each header switches the flag on or off, so a key of the same name in a later, different
      // group is not taken for the wanted one.
      inGroup = line == "[" + group + "]";
      continue;
    }
    if (!inGroup) continue;
    // Only the first '=' separates, so a value may hold more of them: "Exec=app --url=%u" gives
    // the key Exec and the value "app --url=%u". The first match wins.
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos && Trim(line.substr(0, eq)) == key) return Trim(line.substr(eq + 1));
  }
  return {};
}

// The user's own folder comes first, so a desktop file there hides one with the same id in the
// data folders after it.
std::vector<std::string> ApplicationFolders(const DesktopDirs& dirs) {
  std::vector<std::string> folders{dirs.dataHome + "/applications"};
  for (const std::string& dir : dirs.dataDirs) folders.push_back(dir + "/applications");
  return folders;
}

// The desktop file of an id, looked up in the applications folders in
// order of precedence; empty when none holds it.
std::string FindDesktopFile(const DesktopDirs& dirs, const std::string& id) {
  // The id is read from a list file and joined to a folder path below. One with a '/' or a dot
  // name could point outside the applications folders, so it counts as not found.
  if (id.empty() || id.find('/') != std::string::npos || id == "." || id == "..") return {};
  for (const std::string& folder : ApplicationFolders(dirs)) {
    const std::string path = folder + "/" + id;
    if (IsRegularFile(path)) return path;
  }
  return {};
}

// The mimeapps.list files in order of precedence: per folder the
// desktop-specific list before the common one.
std::vector<std::string> MimeAppsLists(const DesktopDirs& dirs) {
  std::vector<std::string> folders{dirs.configHome};
  folders.insert(folders.end(), dirs.configDirs.begin(), dirs.configDirs.end());
  folders.push_back(dirs.dataHome + "/applications");
  for (const std::string& dir : dirs.dataDirs) folders.push_back(dir + "/applications");
  std::vector<std::string> lists;
  for (const std::string& folder : folders) {
    for (const std::string& desktop : dirs.desktops) lists.push_back(folder + "/" + desktop + "-mimeapps.list");
    lists.push_back(folder + "/mimeapps.list");
  }
  return lists;
}

// The first installed default handler of mimeType.
std::string DefaultHandlerId(const DesktopDirs& dirs, const std::string& mimeType) {
  for (const std::string& list : MimeAppsLists(dirs)) {
    const std::string value =
        ReadKeyFileValue(ReadSmallTextFile(list, kMaxDesktopFileBytes), "Default Applications", mimeType);
    // An id whose desktop file is not installed is passed over, and the search goes on to the next
    // id, then to lists of lower precedence. With "a.desktop;b.desktop" and only b.desktop
    // present, the result is b.desktop.
    for (const std::string& id : SplitList(value, ';')) {
      if (!FindDesktopFile(dirs, Trim(id)).empty()) return Trim(id);
    }
  }
  return {};
}

// The buffer size counts a terminator, so 259 bytes fit and 260 give kErrorMoreData. An empty text
// counts as a missing key, and value is written only on success.
int StoreValue(const std::string& found, std::string& value) {
  if (found.empty()) return kErrorFileNotFound;
  if (found.size() >= kRegValueBufferSize) return kErrorMoreData;
  value = found;
  return 0;
}

}  // namespace

DesktopDirs DesktopDirs::FromEnvironment() {
  const std::string home = EnvOr("HOME", "");
  DesktopDirs dirs;
  dirs.configHome = EnvOr("XDG_CONFIG_HOME", home + "/.config");
  dirs.configDirs = SplitList(EnvOr("XDG_CONFIG_DIRS", "/etc/xdg"), ':');
  dirs.dataHome = EnvOr("XDG_DATA_HOME", home + "/.local/share");
  dirs.dataDirs = SplitList(EnvOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':');
  for (std::string desktop : SplitList(EnvOr("XDG_CURRENT_DESKTOP", ""), ':')) {
    // These names become file name prefixes in MimeAppsLists: "GNOME" is looked up as
    // "gnome-mimeapps.list".
    for (char& c : desktop) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    dirs.desktops.push_back(desktop);
  }
  return dirs;
}

BrowserLookup BrowserLookup::FromEnvironment() {
  return BrowserLookup{EnvOr("PATH", "/usr/local/bin:/usr/bin:/bin"), DesktopDirs::FromEnvironment()};
}

int ReadRegDefaultValue(const DesktopDirs& root, const std::string& subkey, std::string& value) {
  if (subkey == kHtmlClassKey) return StoreValue(DefaultHandlerId(root, "text/html"), value);
  const std::string suffix = kOpenCommandSuffix;
  // A subkey that is nothing but the suffix is refused as well, since it would leave an empty id.
  // "web.desktop\shell\open\command" leaves "web.desktop".
  if (subkey.size() <= suffix.size() || subkey.compare(subkey.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return kErrorFileNotFound;
  }
  const std::string desktopFile = FindDesktopFile(root, subkey.substr(0, subkey.size() - suffix.size()));
  if (desktopFile.empty()) return kErrorFileNotFound;
  const std::string exec =
      ReadKeyFileValue(ReadSmallTextFile(desktopFile, kMaxDesktopFileBytes), "Desktop Entry", "Exec");
  return StoreValue(ExecLineToOpenCommand(exec), value);
}

std::string ExecLineToOpenCommand(const std::string& exec) {
  std::string command;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    // A lone '%' at the very end has no code after it and is kept as it is.
    if (exec[i] != '%' || i + 1 == exec.size()) {
      command += exec[i];
      continue;
    }
    // Stepping past the code keeps it from being read a second time: "%%u" becomes the literal
    // text "%u", not "%%1".
    const char code = exec[++i];
    switch (code) {
      case 'u':
      case 'U':
      case 'f':
      case 'F':
        command += "%1";
        break;
      case '%':
        command += '%';
        break;
      case 'i':
      case 'c':
      case 'k':  // the entry's own icon, name, file
      case 'd':
      case 'D':
      case 'n':
      case 'N':
      case 'v':
      case 'm':  // deprecated
        break;
      default:
        command += '%';
        command += code;
    }
  }
  return Trim(command);
}

// Whatever follows the placeholder is lost: view "%1" --new becomes view, two spaces and the
// address. The address is added after the search, so a "%1" inside it is never taken for the
// placeholder.
std::string AssembleBrowserCommand(const std::string& openCommand, const std::string& url) {
  std::string command = openCommand;
  // '"' never occurs inside a multi-byte UTF-8 sequence, so a byte search
  // finds only whole characters.
  const std::size_t quoted = command.find("\"%1\"");
  if (quoted != std::string::npos) {
    command.resize(quoted);
  } else if (const std::size_t plain = command.find("%1"); plain != std::string::npos) {
    command.resize(plain);
  }
  return command + " " + url;
}

bool IsAcceptableAddress(const std::string& url) {
  if (url.empty() || url[0] == '-') return false;
  // Read as unsigned, bytes of 0x80 and above in UTF-8 text pass; as negative chars they would
  // fail the test against the blank.
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7F || c == '"') return false;
  }
  return true;
}

std::vector<std::string> SplitBrowserCommand(const std::string& command, const std::string& url) {
  const std::string tail = " " + url;
  if (command.size() <= tail.size() || command.compare(command.size() - tail.size(), tail.size(), tail) != 0) {
    return {};
  }
  // The part before the address is split on its own to learn how many arguments the whole command
  // must have: exactly one more.
  const std::vector<std::string> head = SplitCommandLine(command.substr(0, command.size() - tail.size()));
  std::vector<std::string> args = SplitCommandLine(command);
  // The address must be an argument of its own, after a program: a cut
  // command that leaves a quote open, or no program at all, is refused.
  if (head.empty() || args.size() != head.size() + 1 || args.back() != url) return {};
  return args;
}

int OpenUrl(const std::string& url, int showMode, const BrowserLookup& lookup, const LaunchFunction& launch,
            const ReadValueFunction& readValue) {
  (void)showMode;  // there is no show command to hand to a program here
  if (!IsAcceptableAddress(url)) return kErrorBadFormat;

  // This result is returned when the association lookup fails. It becomes the first launch's error
  // if that program was found but did not start, in which case the association is still tried.
  int firstResult = kErrorFileNotFound;
  const std::string iexplore = LookUpOnSearchPath("iexplore.exe", lookup.searchPath);
  if (!iexplore.empty()) {
    firstResult = launch({iexplore, url});
    if (firstResult > 32) return firstResult;
  }

  std::string htmlClass;
  if (readValue(kHtmlClassKey, htmlClass) != 0) return firstResult;
  std::string openCommand;
  if (readValue(htmlClass + kOpenCommandSuffix, openCommand) != 0) return firstResult;

  const std::string command = AssembleBrowserCommand(openCommand, url);
  // Never start a command that its buffer would have cut short.
  if (command.size() >= kCommandBufferSize) return kErrorBadFormat;
  const std::vector<std::string> args = SplitBrowserCommand(command, url);
  if (args.empty()) return kErrorBadFormat;
  return launch(args);
}

int OpenUrl(const std::string& url, int showMode) {
  const BrowserLookup lookup = BrowserLookup::FromEnvironment();
  // The lambda holds lookup by reference, so it must not be kept beyond this call.
  return OpenUrl(url, showMode, lookup, LaunchDetached, [&lookup](const std::string& subkey, std::string& value) {
    return ReadRegDefaultValue(lookup.desktop, subkey, value);
  });
}

}  // namespace tl
