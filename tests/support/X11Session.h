#pragma once
// The program as a real X11 window, for whole-program tests: Xvfb with no
// window manager, the program started as ./run starts it (from an
// application folder, on the xcb platform), driven by xdotool (pointer and
// keys), read through the clipboard (xclip) and photographed with
// ImageMagick's import. Header-only.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ChildProcess.h"
#include "platform/CommandLine.h"
#include "platform/DialogUnits.h"
#include "platform/ProgramLookup.h"
#include "tests/support/MissingTool.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Xvfb.h"

namespace tl::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A picture read from a binary PPM (P6, maxval 255).
class Picture {
 public:
  bool Load(const std::string& path) {
    std::istringstream in(ReadFile(path));
    std::string magic;
    int maxval = 0;
    in >> magic >> m_width >> m_height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255 || m_width <= 0 || m_height <= 0) return false;
    m_pixels.resize(static_cast<size_t>(m_width) * m_height * 3);
    in.read(m_pixels.data(), static_cast<std::streamsize>(m_pixels.size()));
    return in.gcount() == static_cast<std::streamsize>(m_pixels.size());
  }
  Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * m_width + x) * 3;
    return {static_cast<unsigned char>(m_pixels[i]), static_cast<unsigned char>(m_pixels[i + 1]),
            static_cast<unsigned char>(m_pixels[i + 2])};
  }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  int m_width = 0, m_height = 0;
  std::string m_pixels;
};

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// Why a whole-program test cannot run here, or "" when it can; give it to
// TL_MISSING_TOOL, which fails under CI and skips elsewhere.
inline std::string MissingX11Tools(std::vector<std::string> extra = {}) {
  std::vector<std::string> tools{"Xvfb", "xdotool", "import", "convert"};
  tools.insert(tools.end(), extra.begin(), extra.end());
  for (const std::string& tool : tools) {
    if (LookUpProgram(tool, LookupRule::PathOnly).empty()) return tool + " is not installed (./test installs it)";
  }
  return {};
}

class X11Session {
 public:
  X11Session() = default;
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;
  ~X11Session() {
    // The program goes first, then (as a member) the server it draws on.
    if (m_program.Pid() > 0 && kill(m_program.Pid(), 0) == 0) {
      kill(m_program.Pid(), SIGTERM);
      m_program.WaitForEnd();
      m_program.Reap();
    }
  }

  // Starts Xvfb on a free display; white root.
  bool StartServer(int width = 1600, int height = 1200) {
    std::string why;
    m_display = m_server.Start("-wr -screen 0 " + std::to_string(width) + "x" + std::to_string(height) + "x24", &why);
    if (m_display.empty()) {
      ADD_FAILURE() << why;
      return false;
    }
    return true;
  }
  const std::string& Display() const { return m_display; }

  // Starts the program the way ./run does: from the application folder
  // appDir, with args (files to open) on its command line.
  bool StartProgram(const std::string& runtimeDir, const std::string& appDir = BuiltAppDir(),
                    const std::vector<std::string>& args = {}) {
    m_runtimeDir = runtimeDir;
    m_appDir = appDir;
    m_programLog = runtimeDir + "/tesselink.log";
    std::string command = "/bin/sh -c \"exec ./tesselink";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " 2>" + m_programLog + "\"";
    return StartInAppDir(m_program, command);
  }

  // A second start of the program with files, as a file manager's "Open
  // with" does while the first runs; its exit code.
  int StartAgainWith(const std::vector<std::string>& files) {
    std::vector<std::string> argv{m_appDir + "/tesselink"};
    argv.insert(argv.end(), files.begin(), files.end());
    return RunProgram(argv, m_appDir, Environment()).exitCode;
  }

  CommandResult Run(const std::vector<std::string>& argv) { return RunProgram(argv, "", Environment()); }

  // The visible window whose name matches the regular expression, once it
  // is mapped.
  std::optional<std::string> WaitForWindow(const std::string& nameRegex,
                                           std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto found = Run({"xdotool", "search", "--onlyvisible", "--name", nameRegex});
      if (found.exitCode == 0 && !found.output.empty()) return found.output.substr(0, found.output.find('\n'));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
  }

  // Whether a visible window of that name is on the screen now.
  bool IsWindowShown(const std::string& nameRegex) {
    const auto found = Run({"xdotool", "search", "--onlyvisible", "--name", nameRegex});
    return found.exitCode == 0 && !found.output.empty();
  }

  // Waits until no visible window has that name.
  bool WaitForWindowGone(const std::string& nameRegex, std::chrono::seconds limit = std::chrono::seconds(20)) {
    return WaitFor([&] { return !IsWindowShown(nameRegex); }, limit);
  }

  // The visible windows of the program, one id a line.
  std::string ProgramWindows() {
    return Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(m_program.Pid())}).output;
  }

  Geometry WindowGeometry(const std::string& window) {
    std::map<std::string, int> values;
    std::istringstream lines(Run({"xdotool", "getwindowgeometry", "--shell", window}).output);
    for (std::string line; std::getline(lines, line);) {
      const size_t eq = line.find('=');
      if (eq != std::string::npos) values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    }
    return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
  }

  // The window that has the keyboard focus.
  std::string FocusedWindow() {
    std::string id = Run({"xdotool", "getwindowfocus", "-f"}).output;
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
  }

  void MovePointer(int x, int y) { Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}); }

  void Click(int x, int y) {
    MovePointer(x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the hover fade starts
    Run({"xdotool", "click", "1"});
  }

  // Clicks the centre of a control of a window from its template
  // rectangle in dialog units.
  void ClickControl(const std::string& window, DluRect rect) {
    const Geometry g = WindowGeometry(window);
    const PixelRect px = DluToPixels(rect);
    Click(g.x + px.x + px.width / 2, g.y + px.y + std::min(px.height, kDropDownClosedHeightPx) / 2);
  }

  // Keys as xdotool names them ("Tab", "shift+Tab", "space", "Return",
  // "ctrl+a"), to whichever window has the focus.
  void Key(const std::string& keys) { Run({"xdotool", "key", "--delay", "60", keys}); }
  void Type(const std::string& text) { Run({"xdotool", "type", "--delay", "15", "--", text}); }

  // Gives window the keyboard focus (no window manager runs to do it).
  void Focus(const std::string& window) { Run({"xdotool", "windowfocus", "--sync", window}); }

  // The text of the focused field or box: selected whole and copied, then
  // read from the clipboard.
  std::string CopyFocusedText() {
    // Emptied first, so that a copy that fails reads as nothing. xclip
    // stays behind as the owner of what it set: its output must not be
    // the pipe this waits on.
    Run({"/bin/sh", "-c", "xclip -selection clipboard -i /dev/null >/dev/null 2>&1"});
    Key("ctrl+a");
    Key("ctrl+c");
    std::string text;
    WaitFor(
        [&] {
          text = Run({"xclip", "-selection", "clipboard", "-o"}).output;
          return !text.empty();
        },
        std::chrono::seconds(5));
    return text;
  }

  // A photograph of the whole screen, as PNG for review and as a picture.
  bool Photograph(const std::string& png, Picture& picture) {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // painting and fades settle
    const auto shot = Run({"import", "-silent", "-window", "root", png});
    if (shot.exitCode != 0) {
      ADD_FAILURE() << "import: " << shot.output;
      return false;
    }
    const std::string ppm = png + ".ppm";
    const auto conv = Run({"convert", png, ppm});
    const bool loaded = conv.exitCode == 0 && picture.Load(ppm);
    std::filesystem::remove(ppm);
    EXPECT_TRUE(loaded) << conv.output;
    return loaded;
  }

  void Crop(const std::string& from, const Geometry& g, const std::string& to) {
    Run({"convert", from, "-crop",
         std::to_string(g.width) + "x" + std::to_string(g.height) + "+" + std::to_string(g.x) + "+" +
             std::to_string(g.y),
         "+repage", to});
  }

  // What the program wrote on standard error.
  std::string ProgramLog() const { return ReadFile(m_programLog); }
  pid_t ProgramPid() const { return m_program.Pid(); }

  // The program's exit code once it ends, or nothing within the time.
  std::optional<int> WaitForProgramEnd(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      siginfo_t info{};
      if (waitid(P_PID, m_program.Pid(), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0) {
        const ExitStatus status = m_program.WaitForEnd();
        m_program.Reap();
        return status.exited ? status.code : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }

  // Polls condition until it holds or the time is up.
  static bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
  }

 private:
  std::vector<std::string> Environment() const {
    return {"DISPLAY=" + m_display, "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + m_runtimeDir};
  }

  bool StartInAppDir(ChildProcess& process, const std::string& command) {
    setenv("DISPLAY", m_display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("XDG_RUNTIME_DIR", m_runtimeDir.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    const std::string oldDir = std::filesystem::current_path();
    std::filesystem::current_path(m_appDir);
    std::string error;
    const bool started = process.Start(command, false, &error);
    std::filesystem::current_path(oldDir);
    EXPECT_TRUE(started) << error;
    return started;
  }

  std::string m_programLog;
  std::string m_runtimeDir;
  std::string m_appDir;
  XvfbServer m_server;  // declared first: it outlives the program
  ChildProcess m_program;
  std::string m_display;
};

// The centre of a control in screen pixels, from its template rectangle.
inline std::pair<int, int> ControlCentre(const Geometry& window, DluRect rect) {
  const PixelRect px = DluToPixels(rect);
  return {window.x + px.x + px.width / 2, window.y + px.y + std::min(px.height, kDropDownClosedHeightPx) / 2};
}

}  // namespace tl::test
