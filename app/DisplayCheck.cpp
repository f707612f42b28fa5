#include "app/DisplayCheck.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tl {

DisplayEnvironment DisplayEnvironment::FromProcess(int argc, char** argv) {
  const auto env = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value != nullptr ? value : "");
  };
  DisplayEnvironment result{env("DISPLAY"), env("WAYLAND_DISPLAY"), env("QT_QPA_PLATFORM")};
  // Qt reads "-platform NAME" (and "--platform NAME") over the environment.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      result.qpaPlatform = argv[i + 1];
    }
  }
  return result;
}

bool HasDisplay(const DisplayEnvironment& env) {
  const bool x11 = !env.display.empty();
  const bool wayland = !env.waylandDisplay.empty();
  // The platform's name comes before its options ("offscreen:size=...");
  // a list ("wayland;xcb") is tried in order, so any of its window systems
  // will do. No platform named: Qt takes Wayland or X11, whichever is there.
  const std::string list = env.qpaPlatform.substr(0, env.qpaPlatform.find(':'));
  if (list.empty()) return x11 || wayland;
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find(';', start), list.size());
    const std::string platform = list.substr(start, end - start);
    if (platform == "xcb") {
      if (x11) return true;
    } else if (platform.rfind("wayland", 0) == 0) {
      if (wayland) return true;
    } else if (!platform.empty()) {
      return true;  // offscreen, vnc, ...: no window system needed
    }
    start = end + 1;
  }
  return false;
}

}  // namespace tl
