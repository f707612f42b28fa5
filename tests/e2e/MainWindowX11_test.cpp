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
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/X11Session.h"

namespace {

using namespace std::chrono_literals;
using tl::test::ControlCentre;
using tl::test::Geometry;
using tl::test::Picture;
using tl::test::Rgb;
using tl::test::TempDir;
using tl::test::X11Session;

constexpr int kScreenWidth = 1600;

// The centre of a main-window button, in screen pixels, from its template
// rectangle in dialog units.
std::pair<int, int> ButtonCentre(const Geometry& window, tl::DluRect rect) { return ControlCentre(window, rect); }

bool IsWhite(Rgb c) { return c == Rgb{255, 255, 255}; }
bool IsDark(Rgb c) { return c.r < 128 && c.g < 128 && c.b < 128; }

TEST(MainWindowX11, ShapedMainWindowOpensItsToolsAndExits) {
#ifdef TL_TSAN_BUILD
  GTEST_SKIP() << "Qt's X11 connection is not built for TSan";
#endif
  if (const std::string missing = tl::test::MissingX11Tools(); !missing.empty()) TL_MISSING_TOOL(missing);
  const std::string screens = std::string(TESSELINK_BINARY_DIR) + "/screens";
  std::filesystem::create_directories(screens);
  TempDir runtime;
  chmod(runtime.path().c_str(), 0700);

  X11Session session;
  ASSERT_TRUE(session.StartServer());
  ASSERT_TRUE(session.StartProgram(runtime.path()));

  // The main window, its corners cut away: the white root shows there.
  const auto mainWindow = session.WaitForWindow("^Tesselink v2.1$");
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
  const auto converter = session.WaitForWindow("^Video File Converter$");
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
  const auto [exitX, exitY] = ButtonCentre(mainNow, {83, 137, 40, 12});
  session.Click(exitX, exitY);
  const std::optional<int> code = session.WaitForProgramEnd(30s);
  ASSERT_TRUE(code.has_value()) << "the program did not end after Exit";
  EXPECT_EQ(*code, 0) << session.ProgramLog();
}

}  // namespace
