// The program as a real X11 window: Xvfb with no window manager, the
// program started as ./run starts it (from the application folder, on the
// xcb platform), driven by xdotool and photographed with ImageMagick's
// import. The main window is shaped (its corners show the root window), its
// converter button opens the converter, its ripper button the ripper, and
// Exit ends the program with 0. The photographs are written to
// <build>/screens/ for review: desktop.png, main.png, converter.png, ripper.png.
//
// Skipped under TSan: Qt and its X connection are not built for it, so the
// program would report Qt's own threads.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/ChildProcess.h"
#include "platform/DialogUnits.h"
#include "platform/ProgramLookup.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Xvfb.h"

namespace {

using namespace std::chrono_literals;
using tl::test::RunProgram;
using tl::test::TempDir;

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1200;

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A picture read from a binary PPM (P6, maxval 255).
class Picture {
 public:
  bool Load(const std::string& path) {
    std::istringstream in(tl::test::ReadFile(path));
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

 private:
  int m_width = 0, m_height = 0;
  std::string m_pixels;
};

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

class X11Session {
 public:
  ~X11Session() {
    // The program goes first, then (as a member) the server it draws on.
    if (m_program.Pid() > 0 && kill(m_program.Pid(), 0) == 0) {
      kill(m_program.Pid(), SIGTERM);
      m_program.WaitForEnd();
      m_program.Reap();
    }
  }

  // Starts Xvfb on a free display; white root.
  bool StartServer() {
    std::string why;
    m_display = m_server.Start("-wr -screen 0 " + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
                               &why);
    if (m_display.empty()) {
      ADD_FAILURE() << why;
      return false;
    }
    return true;
  }

  // Starts the program the way ./run does: from the application folder.
  bool StartProgram(const std::string& runtimeDir) {
    setenv("DISPLAY", m_display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    const std::string oldDir = std::filesystem::current_path();
    std::filesystem::current_path(tl::test::BuiltAppDir());
    // What the program says goes to a file, shown when the test fails.
    m_programLog = runtimeDir + "/tesselink.log";
    std::string error;
    const bool started = m_program.Start("/bin/sh -c \"exec ./tesselink 2>" + m_programLog + "\"", false, &error);
    std::filesystem::current_path(oldDir);
    EXPECT_TRUE(started) << error;
    return started;
  }

  tl::test::CommandResult Run(const std::vector<std::string>& argv) {
    return RunProgram(argv, "", {"DISPLAY=" + m_display});
  }

  // The visible window with exactly this name, once it is mapped.
  std::optional<std::string> WaitForWindow(const std::string& name) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto found = Run({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"});
      if (found.exitCode == 0 && !found.output.empty()) return found.output.substr(0, found.output.find('\n'));
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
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

  void Click(int x, int y) {
    Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    std::this_thread::sleep_for(150ms);  // the hover fade starts
    Run({"xdotool", "click", "1"});
  }

  // A photograph of the whole screen, as PNG for review and as a picture.
  bool Photograph(const std::string& png, Picture& picture) {
    std::this_thread::sleep_for(400ms);  // painting and fades settle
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

  // The program's exit code once it ends, or nothing within the time.
  std::string ProgramLog() const { return tl::test::ReadFile(m_programLog); }

  std::optional<int> WaitForProgramEnd(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      siginfo_t info{};
      if (waitid(P_PID, m_program.Pid(), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0) {
        const tl::ExitStatus status = m_program.WaitForEnd();
        m_program.Reap();
        return status.exited ? status.code : -1;
      }
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

 private:
  std::string m_programLog;
  tl::test::XvfbServer m_server;  // declared first: it outlives the program
  tl::ChildProcess m_program;
  std::string m_display;
};

// The centre of a main-window button, in screen pixels, from its template
// rectangle in dialog units.
std::pair<int, int> ButtonCentre(const Geometry& window, tl::DluRect rect) {
  const tl::PixelRect px = tl::DluToPixels(rect);
  return {window.x + px.x + px.width / 2, window.y + px.y + px.height / 2};
}

bool IsWhite(Rgb c) { return c == Rgb{255, 255, 255}; }
bool IsDark(Rgb c) { return c.r < 128 && c.g < 128 && c.b < 128; }

TEST(MainWindowX11, ShapedMainWindowOpensItsToolsAndExits) {
#ifdef TL_TSAN_BUILD
  GTEST_SKIP() << "Qt's X11 connection is not built for TSan";
#endif
  if (tl::LookUpProgram("Xvfb", tl::LookupRule::PathOnly).empty()) {
    GTEST_SKIP() << "Xvfb is not installed (./test installs it)";
  }
  for (const char* tool : {"xdotool", "import", "convert"}) {
    ASSERT_FALSE(tl::LookUpProgram(tool, tl::LookupRule::PathOnly).empty()) << tool << " is missing";
  }
  const std::string screens = std::string(TESSELINK_BINARY_DIR) + "/screens";
  std::filesystem::create_directories(screens);
  TempDir runtime;
  chmod(runtime.path().c_str(), 0700);

  X11Session session;
  ASSERT_TRUE(session.StartServer());
  ASSERT_TRUE(session.StartProgram(runtime.path()));

  // The main window, its corners cut away: the white root shows there.
  const auto mainWindow = session.WaitForWindow("Tesselink v2.1");
  ASSERT_TRUE(mainWindow.has_value()) << "the main window never appeared";
  const Geometry main = session.WindowGeometry(*mainWindow);
  ASSERT_EQ(main.width, 640);
  ASSERT_EQ(main.height, 480);
  Picture desktop;
  ASSERT_TRUE(session.Photograph(screens + "/desktop.png", desktop));
  session.Crop(screens + "/desktop.png", main, screens + "/main.png");
  for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}}) {
    EXPECT_TRUE(IsWhite(desktop.At(main.x + x, main.y + y))) << "corner " << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{20, 240}, {320, 10}, {620, 470}, {320, 240}}) {
    EXPECT_TRUE(IsDark(desktop.At(main.x + x, main.y + y))) << "face " << x << "," << y;
  }

  // The converter button (1106) opens the converter; it is moved aside so
  // that the main window's buttons stay free.
  const auto [convX, convY] = ButtonCentre(main, {20, 81, 103, 12});
  session.Click(convX, convY);
  const auto converter = session.WaitForWindow("Video File Converter");
  ASSERT_TRUE(converter.has_value()) << "the converter did not open";
  session.Run({"xdotool", "windowmove", *converter, "0", "0"});

  // The ripper button (1104).
  const auto [ripX, ripY] = ButtonCentre(main, {73, 96, 50, 13});
  const auto mainAfterMove = session.WindowGeometry(*mainWindow);
  ASSERT_GT(mainAfterMove.x, 398) << "the converter would cover the main window";
  session.Click(ripX, ripY);
  std::optional<std::string> ripper;
  {
    // The ripper is the one visible window that is neither of the others.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!ripper && std::chrono::steady_clock::now() < deadline) {
      std::istringstream ids(session.ProgramWindows());
      for (std::string id; std::getline(ids, id);) {
        if (id != *mainWindow && id != *converter && session.WindowGeometry(id).width == 398) ripper = id;
      }
      if (!ripper) std::this_thread::sleep_for(100ms);
    }
  }
  ASSERT_TRUE(ripper.has_value()) << "the ripper did not open";
  session.Run({"xdotool", "windowmove", *ripper, std::to_string(kScreenWidth - 398), "0"});

  Picture tools;
  ASSERT_TRUE(session.Photograph(screens + "/tools.png", tools));
  const Geometry conv = session.WindowGeometry(*converter);
  const Geometry rip = session.WindowGeometry(*ripper);
  EXPECT_EQ(conv.height, 565);
  EXPECT_EQ(rip.height, 507);
  session.Crop(screens + "/tools.png", conv, screens + "/converter.png");
  session.Crop(screens + "/tools.png", rip, screens + "/ripper.png");
  std::filesystem::remove(screens + "/tools.png");
  // The converter's grey panel is on the screen where it was moved.
  EXPECT_FALSE(IsWhite(tools.At(conv.x + 200, conv.y + 300)));

  // Exit (2) ends the program.
  const Geometry mainNow = session.WindowGeometry(*mainWindow);
  const auto [exitX, exitY] = ButtonCentre(mainNow, {97, 137, 26, 12});
  session.Click(exitX, exitY);
  const std::optional<int> code = session.WaitForProgramEnd(30s);
  ASSERT_TRUE(code.has_value()) << "the program did not end after Exit";
  EXPECT_EQ(*code, 0) << session.ProgramLog();
}

}  // namespace
