#include "app/DisplayCheck.h"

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
  if (!env.display.empty() || !env.waylandDisplay.empty()) return true;
  // The platform's name comes before its options ("offscreen:size=...");
  // a list ("wayland;xcb") is tried in order, and its window systems all
  // need one of the two variables above.
  const std::string platform = env.qpaPlatform.substr(0, env.qpaPlatform.find_first_of(":;"));
  if (platform.empty()) return false;
  return platform != "xcb" && platform.rfind("wayland", 0) != 0;
}

}  // namespace tl
