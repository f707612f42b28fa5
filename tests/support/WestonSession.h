#pragma once
// The program as a Wayland client, for whole-program tests: weston (its X11
// back end, drawn with pixman) inside Xvfb, with a desktop of one plain
// colour and no panel, on a socket of the test's own in a private runtime
// folder. The program starts as ./run starts it, on the wayland platform
// with no X display in its environment. Pointer and keys reach weston's
// window through xdotool, the screen is photographed with ImageMagick's
// import. Header-only.
//
// Wayland tells a client nothing of where its windows are, so the test
// finds them on the screen by their pictures.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/X11Session.h"

namespace tl::test {

inline void PrintTo(const Rgb& c, std::ostream* os) { *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// Why the Wayland test cannot run here, or "" when it can.
inline std::string MissingWaylandTools() { return MissingX11Tools({"weston"}); }

class WestonSession {
 public:
  static constexpr int kWidth = 1600;
  static constexpr int kHeight = 1000;

  explicit WestonSession(Rgb background) : m_background(background) {}
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;
  ~WestonSession() {
    // The program first, then the compositor, then (as a member) the X server.
    for (ChildProcess* child : {&m_program, &m_weston}) {
      if (child->Pid() > 0 && kill(child->Pid(), 0) == 0) {
        kill(child->Pid(), SIGTERM);
        child->WaitForEnd();
        child->Reap();
      }
    }
  }

  // Xvfb, then weston on it with the socket socketName in runtimeDir (a
  // private folder), waiting until the desktop shows its colour.
  bool Start(const std::string& runtimeDir, const std::string& socketName) {
    m_runtimeDir = runtimeDir;
    m_socket = socketName;
    std::string why;
    // The X screen is larger than weston's window, so that the pointer can
    // enter that window: weston takes pointer motion from there on.
    m_display =
        m_server.Start("-screen 0 " + std::to_string(kWidth + 100) + "x" + std::to_string(kHeight + 100) + "x24", &why);
    if (m_display.empty()) {
      ADD_FAILURE() << why;
      return false;
    }
    char colour[16];
    std::snprintf(colour, sizeof colour, "0xff%02x%02x%02x", m_background.r, m_background.g, m_background.b);
    const std::string ini = runtimeDir + "/weston.ini";
    std::ofstream(ini) << "[core]\nidle-time=0\n\n[shell]\nbackground-color=" << colour
                       << "\npanel-position=none\nlocking=false\nanimation=none\nstartup-animation=none\n"
                          "close-animation=none\nfocus-animation=none\n";
    setenv("DISPLAY", m_display.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    std::string error;
    const bool started =
        m_weston.Start("/bin/sh -c \"exec weston --backend=x11-backend.so --use-pixman --config=" + ini +
                           " --socket=" + socketName + " --width=" + std::to_string(kWidth) +
                           " --height=" + std::to_string(kHeight) + " >" + runtimeDir + "/weston.log 2>&1\"",
                       false, &error);
    if (!started) {
      ADD_FAILURE() << error;
      return false;
    }
    const bool ready = X11Session::WaitFor(
        [&] {
          Picture screen;
          return std::filesystem::exists(runtimeDir + "/" + socketName) && Shoot(screen) &&
                 screen.At(kWidth / 2, kHeight / 2) == m_background;
        },
        std::chrono::seconds(20));
    EXPECT_TRUE(ready) << "weston did not show its desktop: " << ReadFile(runtimeDir + "/weston.log");
    MovePointer(kWidth + 50, kHeight + 50);
    ParkPointer();
    return ready;
  }

  // Starts the program from appDir as ./run does, a Wayland client only.
  bool StartProgram(const std::string& appDir = BuiltAppDir()) {
    m_programLog = m_runtimeDir + "/tesselink.log";
    UnwindLeaksWhole();
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    setenv("WAYLAND_DISPLAY", m_socket.c_str(), 1);
    unsetenv("DISPLAY");
    const std::string oldDir = std::filesystem::current_path();
    std::filesystem::current_path(appDir);
    std::string error;
    const bool started = m_program.Start("/bin/sh -c \"exec ./tesselink 2>" + m_programLog + "\"", false, &error);
    std::filesystem::current_path(oldDir);
    // xdotool and import speak to the X server under weston.
    setenv("DISPLAY", m_display.c_str(), 1);
    EXPECT_TRUE(started) << error;
    return started;
  }

  // A second start of the program with files, as a file manager's "Open
  // with" does while the first runs; its exit code.
  int StartAgainWith(const std::vector<std::string>& files, const std::string& appDir = BuiltAppDir()) {
    UnwindLeaksWhole();
    std::vector<std::string> argv{"env", "-u", "DISPLAY", appDir + "/tesselink"};
    argv.insert(argv.end(), files.begin(), files.end());
    return RunProgram(argv, appDir, {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + m_socket}).exitCode;
  }

  std::string ProgramLog() const { return ReadFile(m_programLog); }

  // Under the leak checker: Qt's Wayland platform loads Mesa's EGL driver,
  // which keeps a table for the process and is unloaded at the end, so the
  // table shows as a leak from a module without a name, a stack the fast
  // unwinder ends there. The slow one walks on to libEGL_mesa, which the
  // suppressions name. The program's own leaks are reported as before.
  static void UnwindLeaksWhole() {
    const char* options = getenv("LSAN_OPTIONS");
    if (options == nullptr || std::string(options).find("fast_unwind_on_malloc") != std::string::npos) return;
    setenv("LSAN_OPTIONS", (std::string(options) + ":fast_unwind_on_malloc=0").c_str(), 1);
  }

  // Whether the program is still running (not yet ended, not reaped).
  bool ProgramRuns() {
    siginfo_t info{};
    return waitid(P_PID, m_program.Pid(), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
  }

  std::optional<int> WaitForProgramEnd(std::chrono::seconds limit) {
    if (!X11Session::WaitFor([&] { return !ProgramRuns(); }, limit)) return std::nullopt;
    const ExitStatus status = m_program.WaitForEnd();
    m_program.Reap();
    return status.exited ? status.code : -1;
  }

  CommandResult Run(const std::vector<std::string>& argv) { return RunProgram(argv, "", {"DISPLAY=" + m_display}); }

  // The whole screen as weston shows it.
  bool Shoot(Picture& picture, const std::string& png = "") {
    const std::string file = png.empty() ? m_runtimeDir + "/shot.png" : png;
    if (Run({"import", "-silent", "-window", "root", file}).exitCode != 0) return false;
    const std::string ppm = m_runtimeDir + "/shot.ppm";
    const bool loaded = Run({"convert", file, ppm}).exitCode == 0 && picture.Load(ppm);
    std::filesystem::remove(ppm);
    return loaded;
  }

  void MovePointer(int x, int y) { Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}); }
  // The pointer out of the way, in the desktop's last corner.
  void ParkPointer() { MovePointer(kWidth - 1, kHeight - 1); }

  void Click(int x, int y) {
    MovePointer(x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the hover fade starts
    Run({"xdotool", "click", "1"});
  }

  void Press() { Run({"xdotool", "mousedown", "1"}); }
  void Release() { Run({"xdotool", "mouseup", "1"}); }

 private:
  Rgb m_background;
  XvfbServer m_server;  // declared first: it outlives weston and the program
  ChildProcess m_weston;
  ChildProcess m_program;
  std::string m_display;
  std::string m_runtimeDir;
  std::string m_socket;
  std::string m_programLog;
};

// Whether the band [0, bandHeight) of art's rows shows at (x, y), pixel for
// pixel; pixels of art equal to skip (the key colour) are not compared, nor
// the screen's pixels under covered (a window known to stand over it).
inline bool ShowsPicture(const Picture& screen, const Picture& art, int bandHeight, Rgb skip, int x, int y,
                         std::optional<Geometry> covered = std::nullopt) {
  if (x < 0 || y < 0 || x + art.Width() > screen.Width() || y + bandHeight > screen.Height()) return false;
  const auto hidden = [&](int sx, int sy) {
    return covered && sx >= covered->x && sx < covered->x + covered->width && sy >= covered->y &&
           sy < covered->y + covered->height;
  };
  if (hidden(x, y) && hidden(x + art.Width() - 1, y + bandHeight - 1)) return false;  // wholly covered
  int compared = 0;
  for (int ay = 0; ay < bandHeight; ++ay) {
    for (int ax = 0; ax < art.Width(); ++ax) {
      const Rgb want = art.At(ax, ay);
      if (want == skip || hidden(x + ax, y + ay)) continue;
      if (screen.At(x + ax, y + ay) != want) return false;
      ++compared;
    }
  }
  // A band wholly covered proves nothing.
  return compared > 0;
}

// Where on screen that band shows.
inline std::optional<std::pair<int, int>> FindPicture(const Picture& screen, const Picture& art, int bandHeight,
                                                      Rgb skip, std::optional<Geometry> covered = std::nullopt) {
  for (int y = 0; y + bandHeight <= screen.Height(); ++y) {
    for (int x = 0; x + art.Width() <= screen.Width(); ++x) {
      if (ShowsPicture(screen, art, bandHeight, skip, x, y, covered)) return std::pair{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace tl::test
