// The program as a Wayland client under weston (inside Xvfb), started as
// ./run starts it, with no X display of its own. The windows are shaped by
// their pixels here, not by a mask: with the main window, the converter and
// the ripper on the screen no pixel shows the pictures' magenta key colour,
// the main window's cut corners show the desktop behind, each window can be
// dragged by its face, and Exit ends the program with 0. A minimise from a
// tool window's mark takes every window off the screen, and a file opened
// with the program brings the converter back. The photographs are written to
// <build>/screens/wayland-*.png for review.
//
// Skipped under TSan (Qt's own threads are not instrumented) and, outside
// CI, where weston or Qt's Wayland platform plugin is missing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/MissingTool.h"
#include "tests/support/WestonSession.h"

namespace {

using namespace std::chrono_literals;
using tl::test::ControlCentre;
using tl::test::FindPicture;
using tl::test::Geometry;
using tl::test::Picture;
using tl::test::Rgb;
using tl::test::ShowsPicture;
using tl::test::TempDir;
using tl::test::WestonSession;

// Found in none of the pictures.
constexpr Rgb kDesktop{0x3a, 0x5f, 0x7d};
constexpr Rgb kKey{255, 0, 255};

struct Window {
  const char* name;
  int art;             // the background picture's id
  int width, height;   // its size
  int band;            // rows of its top that no control covers
  int grabX, grabY;    // a bare point of the face to drag it by
  int placeX, placeY;  // where the test puts it, clear of the others
};

constexpr Window kMain{"main", 208, 640, 480, 30, 560, 20, 20, 20};
constexpr Window kConverter{"converter", 273, 398, 565, 32, 150, 16, 680, 20};
constexpr Window kRipper{"ripper", 244, 398, 507, 32, 150, 16, 1100, 20};
// The main window's buttons 1106 and 1104.
constexpr tl::DluRect kConverterButton{20, 81, 103, 12};
constexpr tl::DluRect kRipperButton{73, 96, 50, 13};

Picture Art(int id) {
  Picture art;
  const std::string png = std::string(TESSELINK_BINARY_DIR) + "/res/art/" + std::to_string(id) + ".png";
  TempDir dir;
  const auto conv = tl::test::RunProgram({"convert", png, dir / "art.ppm"});
  EXPECT_TRUE(conv.exitCode == 0 && art.Load(dir / "art.ppm")) << png << ": " << conv.output;
  return art;
}

int CountPixels(const Picture& picture, Rgb colour) {
  int n = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) n += picture.At(x, y) == colour;
  }
  return n;
}

class MainWindowWayland : public ::testing::Test {
 protected:
  // Waits until the window's picture shows on the screen (at place, when
  // given); where it is.
  std::optional<Geometry> WaitForWindow(const Window& w, std::optional<std::pair<int, int>> place = std::nullopt,
                                        std::chrono::seconds limit = 20s) {
    const Picture art = Art(w.art);
    std::optional<Geometry> found;
    tl::test::X11Session::WaitFor(
        [&] {
          Picture screen;
          if (!m_session->Shoot(screen)) return false;
          found.reset();
          if (const auto at = FindPicture(screen, art, w.band, kKey); at && (!place || *at == *place)) {
            found = Geometry{at->first, at->second, w.width, w.height};
          }
          return found.has_value() || !m_session->ProgramRuns();
        },
        limit);
    return found;
  }

  // Waits until both windows show where the compositor put them; the one
  // in front may cover a part of the other.
  bool WaitForWindows(const Window& a, const Window& b, std::chrono::seconds limit = 20s) {
    const Picture artA = Art(a.art), artB = Art(b.art);
    const auto inFront = [](const Picture& screen, const Window& top, const Picture& topArt, const Window& below,
                            const Picture& belowArt) {
      const auto atTop = FindPicture(screen, topArt, top.band, kKey);
      if (!atTop) return false;
      const Geometry cover{atTop->first, atTop->second, top.width, top.height};
      return FindPicture(screen, belowArt, below.band, kKey, cover).has_value();
    };
    return tl::test::X11Session::WaitFor(
               [&] {
                 Picture screen;
                 if (!m_session->Shoot(screen)) return false;
                 return inFront(screen, a, artA, b, artB) || inFront(screen, b, artB, a, artA) ||
                        !m_session->ProgramRuns();
               },
               limit) &&
           m_session->ProgramRuns();
  }

  // Drags the window by its face to its place, and waits until it is there.
  // The compositor moves a window only once the program has asked for it
  // on the press, so the pointer nudges until the window follows.
  bool Place(const Window& w, const Geometry& at) {
    const Picture art = Art(w.art);
    const int x = at.x + w.grabX, y = at.y + w.grabY;
    m_session->MovePointer(x, y);
    m_session->Press();
    int nudge = 0;
    const bool follows = tl::test::X11Session::WaitFor(
        [&] {
          nudge = nudge % 8 + 1;
          m_session->MovePointer(x + nudge, y + nudge);
          Picture screen;
          return m_session->Shoot(screen) && !ShowsPicture(screen, art, w.band, kKey, at.x, at.y);
        },
        10s);
    m_session->MovePointer(w.placeX + w.grabX, w.placeY + w.grabY);
    m_session->Release();
    m_session->ParkPointer();
    return follows && WaitForWindow(w, std::pair{w.placeX, w.placeY}, 10s).has_value();
  }

  // weston, then the program; its main window dragged by its face into the
  // corner (the compositor puts it where it likes). Skips where a part is
  // missing, except under CI.
  void StartUnderWeston() {
    if (const std::string missing = tl::test::MissingWaylandTools(); !missing.empty()) TL_MISSING_TOOL(missing);
    chmod(m_runtime.path().c_str(), 0700);
    m_session.emplace(kDesktop);
    ASSERT_TRUE(m_session->Start(m_runtime.path(), "tesselink-test-" + std::to_string(getpid())));
    ASSERT_TRUE(m_session->StartProgram());
    const auto opened = WaitForWindow(kMain);
    if (!opened &&
        m_session->ProgramLog().find("Could not find the Qt platform plugin \"wayland\"") != std::string::npos) {
      TL_MISSING_TOOL("Qt's Wayland platform plugin is not installed (qt6-wayland; ./test installs it)\n" +
                      m_session->ProgramLog());
    }
    ASSERT_TRUE(opened.has_value()) << "the main window never appeared: " << m_session->ProgramLog();
    ASSERT_TRUE(Place(kMain, *opened)) << "dragging the main window by its face did not move it";
  }

  // Clicks a button of the main window (in its corner) and waits for the
  // tool window it opens; where that is.
  std::optional<Geometry> OpenTool(const Window& tool, tl::DluRect button) {
    const auto [x, y] = ControlCentre({kMain.placeX, kMain.placeY, kMain.width, kMain.height}, button);
    m_session->Click(x, y);
    m_session->ParkPointer();
    return WaitForWindow(tool);
  }

  TempDir m_runtime;  // declared first: the session's files live in it
  std::optional<WestonSession> m_session;
};

TEST_F(MainWindowWayland, KeyColourIsSeeThroughAndExitEndsTheProgram) {
#ifdef TL_TSAN_BUILD
  GTEST_SKIP() << "Qt's Wayland connection is not built for TSan";
#endif
  StartUnderWeston();
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string screens = std::string(TESSELINK_BINARY_DIR) + "/screens";
  std::filesystem::create_directories(screens);
  const Geometry main{kMain.placeX, kMain.placeY, kMain.width, kMain.height};

  // The converter (button 1106) and the ripper (button 1104) open where the
  // compositor puts them and are moved aside in turn.
  for (const auto& [tool, button] : {std::pair{kConverter, kConverterButton}, std::pair{kRipper, kRipperButton}}) {
    const auto at = OpenTool(tool, button);
    ASSERT_TRUE(at.has_value()) << "the " << tool.name << " did not open";
    ASSERT_TRUE(Place(tool, *at)) << "dragging the " << tool.name << " by its face did not move it";
  }

  Picture screen;
  ASSERT_TRUE(m_session->Shoot(screen, screens + "/wayland-desktop.png"));
  EXPECT_EQ(CountPixels(screen, kKey), 0) << "the key colour shows";
  for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}}) {
    EXPECT_EQ(screen.At(main.x + x, main.y + y), kDesktop) << "main window corner " << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{20, 240}, {320, 10}, {620, 470}, {320, 240}}) {
    EXPECT_NE(screen.At(main.x + x, main.y + y), kDesktop) << "main window face " << x << "," << y;
  }
  m_session->Run({"convert", screens + "/wayland-desktop.png", "-crop",
                  std::to_string(WestonSession::kWidth) + "x" + std::to_string(WestonSession::kHeight) + "+0+0",
                  "+repage", screens + "/wayland-desktop.png"});
  for (const Window& w : {kMain, kConverter, kRipper}) {
    m_session->Run({"convert", screens + "/wayland-desktop.png", "-crop",
                    std::to_string(w.width) + "x" + std::to_string(w.height) + "+" + std::to_string(w.placeX) + "+" +
                        std::to_string(w.placeY),
                    "+repage", screens + "/wayland-" + w.name + ".png"});
  }

  // Exit (2).
  const auto [exitX, exitY] = ControlCentre(main, {83, 137, 40, 12});
  m_session->Click(exitX, exitY);
  const std::optional<int> code = m_session->WaitForProgramEnd(30s);
  ASSERT_TRUE(code.has_value()) << "the program did not end after Exit";
  EXPECT_EQ(*code, 0) << m_session->ProgramLog();
}

// Nothing but the desktop within weston's screen, away from the pointer
// parked in its last corner.
bool ShowsOnlyDesktop(const Picture& screen) {
  for (int y = 0; y < WestonSession::kHeight - 40; ++y) {
    for (int x = 0; x < WestonSession::kWidth - 40; ++x) {
      if (screen.At(x, y) != kDesktop) return false;
    }
  }
  return true;
}

TEST_F(MainWindowWayland, MinimiseTakesEveryWindowAlongAndOpenWithBringsTheConverter) {
#ifdef TL_TSAN_BUILD
  GTEST_SKIP() << "Qt's Wayland connection is not built for TSan";
#endif
  StartUnderWeston();
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(OpenTool(kRipper, kRipperButton).has_value()) << "the ripper did not open";
  const auto converter = OpenTool(kConverter, kConverterButton);
  ASSERT_TRUE(converter.has_value()) << "the converter did not open";

  // The minimise mark of the converter's title bar (Minimise in
  // TitleGlyphRects: 340, 4, 22 x 22).
  m_session->Click(converter->x + 351, converter->y + 15);
  m_session->ParkPointer();
  Picture screen;
  EXPECT_TRUE(tl::test::X11Session::WaitFor([&] { return m_session->Shoot(screen) && ShowsOnlyDesktop(screen); }, 10s))
      << "a window stayed on the screen";

  // A file opened with the program while it runs comes to the converter.
  const std::string clip = m_runtime / "clip.avi";
  std::ofstream(clip) << "x";
  EXPECT_EQ(m_session->StartAgainWith({clip}), 0);
  EXPECT_TRUE(WaitForWindow(kConverter).has_value()) << "the converter did not come back for the file";
}

// After the minimise mark nothing of the program is on the screen; a second
// start without files brings the main window back, and with it the
// converter minimised along, and ends with 0 (weston has no xdg-activation:
// the windows are mapped afresh, where weston likes, so the converter may
// stand over the main window's top).
TEST_F(MainWindowWayland, ASecondStartBringsTheMinimisedWindowBack) {
#ifdef TL_TSAN_BUILD
  GTEST_SKIP() << "Qt's Wayland connection is not built for TSan";
#endif
  StartUnderWeston();
  if (IsSkipped() || HasFatalFailure()) return;
  const auto converter = OpenTool(kConverter, kConverterButton);
  ASSERT_TRUE(converter.has_value()) << "the converter did not open";
  m_session->Click(converter->x + 351, converter->y + 15);  // its minimise mark
  m_session->ParkPointer();
  Picture screen;
  ASSERT_TRUE(tl::test::X11Session::WaitFor([&] { return m_session->Shoot(screen) && ShowsOnlyDesktop(screen); }, 10s))
      << "a window stayed on the screen";

  EXPECT_EQ(m_session->StartAgainWith({}), 0) << m_session->ProgramLog();
  if (!WaitForWindows(kMain, kConverter)) {
    const std::string shot = std::string(TESSELINK_BINARY_DIR) + "/screens/wayland-second-start-failed.png";
    std::filesystem::create_directories(std::filesystem::path(shot).parent_path());
    m_session->Shoot(screen, shot);
    ADD_FAILURE() << "a second start did not bring the main window and the converter minimised with it back: " << shot
                  << "\n"
                  << m_session->ProgramLog();
  }
}

}  // namespace
