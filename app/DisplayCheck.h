#pragma once
// Whether the windowed program has a display to open its windows on. Qt
// would abort inside its start-up without one; the program says why in one
// line instead.
#include <string>

namespace tl {

struct DisplayEnvironment {
  std::string display;         // $DISPLAY
  std::string waylandDisplay;  // $WAYLAND_DISPLAY
  std::string qpaPlatform;     // $QT_QPA_PLATFORM, or the value of a -platform argument

  // From this process's environment and its arguments.
  static DisplayEnvironment FromProcess(int argc, char** argv);
};

// True when a window system is at hand (Wayland or X11; the one the chosen
// platform needs, when one is chosen), or a platform was chosen that needs
// none (offscreen, vnc, ...).
bool HasDisplay(const DisplayEnvironment& env);

// The line to print when there is none.
inline constexpr const char* kNoDisplayMessage =
    "tesselink: no display to open the windows on (no WAYLAND_DISPLAY for Wayland nor DISPLAY for X11, "
    "or not the one QT_QPA_PLATFORM names); "
    "start it in a desktop session or under xvfb-run, or use tesselink-cli, which needs no display.";

}  // namespace tl
