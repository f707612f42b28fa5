// A German desktop heard through a screen reader: the whole program as ./run
// starts it (a real X11 window under Xvfb, no window manager) with
// LANG=de_DE.UTF-8, on a session bus of the test's own with the
// accessibility bus behind it, read through AT-SPI as a screen reader reads
// it (tests/support/atspi_tree.py, on pyatspi): the main window, the
// converter and the DVD ripper. The same journey in English gives each
// control's source name, so every name is compared with its own.
// What was heard goes to <build>/screens/screen-reader-de.txt (and -en.txt).
//
// Skipped under TSan: Qt and its X connection are not built for it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/E2eHome.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SessionBus.h"
#include "tests/support/X11Session.h"

namespace {

using namespace std::chrono_literals;
using tl::DluRect;
using tl::test::ScopedEnv;
using tl::test::TempDir;
using tl::test::X11Session;

namespace MainWindow {
constexpr DluRect kConvertVideo{20, 81, 103, 12};
constexpr DluRect kDvdRipper{73, 96, 50, 13};
}  // namespace MainWindow

// Debian's interpreter: pyatspi is a system package, which an interpreter
// of the user's own (pyenv, a virtual environment) first on PATH lacks.
constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

constexpr const char* kMainTitle = "Tesselink v2.1";

// Names German writes as English does. The main window's link to the home
// page is the product's name.
const std::set<std::string> kSameInGerman{"Tesselink", "Audio", "Start"};

// The roles of the controls a user works: each needs a name of its own.
const std::set<std::string> kControlRoles{"push button", "toggle button", "check box", "radio button", "combo box",
                                          "text",        "entry",         "list",      "list box",     "spin button"};

// One accessible as the reader heard it.
struct Heard {
  std::string path;  // "1.0.4": window 1, its child 0, that one's child 4
  std::string role;
  std::string name;
  std::string states;  // "focusable,showing"
  std::string text;    // what a field holds, a list's chosen entry

  bool Has(const std::string& state) const { return ("," + states + ",").find("," + state + ",") != std::string::npos; }
  bool IsControl() const { return Has("focusable") && kControlRoles.contains(role); }
};

std::vector<Heard> ParseHeard(const std::string& output) {
  std::vector<Heard> heard;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    fields.resize(5);
    heard.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
  }
  return heard;
}

// One window: its title (the X window's name) and what was heard in it.
struct HeardWindow {
  std::string title;
  std::vector<Heard> accessibles;  // the window first
};

// The accessibles of the top-level window whose accessible name is title.
std::vector<Heard> WindowNamed(const std::vector<Heard>& all, const std::string& title) {
  std::string top;
  for (const Heard& h : all) {
    if (h.path.find('.') == std::string::npos && h.name == title) top = h.path;
  }
  std::vector<Heard> window;
  if (top.empty()) return window;
  for (const Heard& h : all) {
    if (h.path == top || h.path.starts_with(top + ".")) window.push_back(h);
  }
  return window;
}

// What a human reads: one line an accessible, indented by its depth.
std::string Transcript(const std::vector<HeardWindow>& windows) {
  std::ostringstream out;
  for (const HeardWindow& w : windows) {
    out << "== " << w.title << " ==\n";
    for (const Heard& h : w.accessibles) {
      out << std::string(2 * static_cast<size_t>(std::count(h.path.begin(), h.path.end(), '.')), ' ') << h.role << " \""
          << h.name << "\"";
      if (!h.text.empty()) out << " = \"" << h.text << "\"";
      if (!h.states.empty()) out << "  [" << h.states << "]";
      out << "\n";
    }
    out << "\n";
  }
  return out.str();
}

class GermanScreenReader : public tl::test::E2eTest {
 protected:
  void SetUp() override {
#ifdef TL_TSAN_BUILD
    GTEST_SKIP() << "Qt's X11 connection is not built for TSan";
#endif
    if (const std::string missing = tl::test::MissingX11Tools({"dbus-daemon"}); !missing.empty())
      TL_MISSING_TOOL(missing);
    if (!std::filesystem::exists(kBusLauncher))
      TL_MISSING_TOOL("at-spi-bus-launcher is missing (package at-spi2-core)");
    if (tl::test::RunProgram({kPython, "-c", "import pyatspi"}).exitCode != 0)
      TL_MISSING_TOOL("pyatspi is missing (package python3-pyatspi)");
    tl::test::PopulateAppDir(m_app.path());
  }

  // The journey in one language: the program started, its main window
  // read; the converter opened and read; the ripper opened and read; then
  // every window closed by Esc, which ends the program.
  std::vector<HeardWindow> HearTheProgram(const char* lang) {
    std::vector<HeardWindow> heard;
    // The language as a desktop gives it: LANG alone.
    ScopedEnv langVar("LANG", lang), language("LANGUAGE", nullptr), all("LC_ALL", nullptr),
        messages("LC_MESSAGES", nullptr);
    // Qt's bridge talks to the accessibility bus only when a screen reader
    // asked for it, which the desktop records on the bus; here nobody
    // does, so it is told to be on. An accessibility bus named from outside
    // (another session's) is not ours.
    ScopedEnv bridge("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"), outside("AT_SPI_BUS_ADDRESS", nullptr),
        sessionBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    TempDir runtime;
    chmod(runtime.path().c_str(), 0700);

    X11Session session;
    if (!session.StartServer()) return heard;
    // The services the bus starts take its environment: the test's display
    // and home (the accessibility bus's socket is made under the home's
    // cache), so the bus comes after the display.
    ScopedEnv ourDisplay("DISPLAY", session.Display().c_str()), runtimeVar("XDG_RUNTIME_DIR", runtime.path().c_str());
    tl::test::SessionBus bus;
    std::string why;
    if (bus.Start(&why).empty()) {
      ADD_FAILURE() << why;
      return heard;
    }
    EXPECT_TRUE(session.StartProgram(runtime.path(), m_app.path()));
    // The splash comes first, under the product's name alone.
    const auto main = session.WaitForWindow(std::string("^") + kMainTitle + "$");
    if (!main) {
      ADD_FAILURE() << lang << ": the main window never appeared\n" << session.ProgramLog();
      return heard;
    }
    std::vector<std::string> windows{*main};
    std::vector<std::string> seen = Lines(session.ProgramWindows());
    heard.push_back(Read(session, *main));

    session.ClickControl(*main, MainWindow::kConvertVideo);
    const auto converter = NewWindow(session, seen);
    if (!converter) {
      ADD_FAILURE() << lang << ": the converter did not open";
      return heard;
    }
    // Out of the way of the main window's buttons.
    session.Run({"xdotool", "windowmove", "--sync", *converter, "0", "0"});
    windows.push_back(*converter);
    seen.push_back(*converter);
    heard.push_back(Read(session, *converter));

    session.ClickControl(*main, MainWindow::kDvdRipper);
    const auto ripper = NewWindow(session, seen);
    if (!ripper) {
      ADD_FAILURE() << lang << ": the ripper did not open";
      return heard;
    }
    windows.push_back(*ripper);
    heard.push_back(Read(session, *ripper));

    // Esc closes each window; on the main window it ends the program.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
      session.Focus(*window);
      session.Key("Escape");
      EXPECT_TRUE(X11Session::WaitFor([&] { return !Shows(session, *window); }, 10s))
          << lang << ": Esc did not close window " << *window;
    }
    const std::optional<int> code = session.WaitForProgramEnd(60s);
    EXPECT_TRUE(code.has_value()) << lang << ": the program did not end after Esc on its main window";
    if (code) {
      EXPECT_EQ(*code, 0) << session.ProgramLog();
    }
    const pid_t group = bus.Group();
    // The bus ends with its services.
    bus.Stop();
    EXPECT_FALSE(tl::test::SessionBus::GroupRuns(group)) << "the bus or a service it started is still running";
    return heard;
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  static bool Shows(X11Session& session, const std::string& window) {
    const std::vector<std::string> shown = Lines(session.ProgramWindows());
    return std::find(shown.begin(), shown.end(), window) != shown.end();
  }

  // A program window with a title that is not one of known, once shown
  // (tooltips and popups have no title).
  static std::optional<std::string> NewWindow(X11Session& session, const std::vector<std::string>& known) {
    std::optional<std::string> found;
    X11Session::WaitFor(
        [&] {
          for (const std::string& id : Lines(session.ProgramWindows())) {
            if (std::find(known.begin(), known.end(), id) == known.end() && !TitleOf(session, id).empty()) {
              found = id;
              return true;
            }
          }
          return false;
        },
        20s);
    return found;
  }

  static std::string TitleOf(X11Session& session, const std::string& window) {
    std::string title = session.Run({"xdotool", "getwindowname", window}).output;
    while (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
  }

  // The window as the reader hears it, once the accessibility bus has it.
  static HeardWindow Read(X11Session& session, const std::string& window) {
    HeardWindow heard{TitleOf(session, window), {}};
    const std::string reader = std::string(TESSELINK_SOURCE_DIR) + "/tests/support/atspi_tree.py";
    std::string said;
    X11Session::WaitFor(
        [&] {
          const auto run = session.Run({"timeout", "60", kPython, reader, std::to_string(session.ProgramPid()), "20"});
          said = run.output;
          heard.accessibles = WindowNamed(ParseHeard(run.exitCode == 0 ? run.output : ""), heard.title);
          return !heard.accessibles.empty();
        },
        30s);
    EXPECT_FALSE(heard.accessibles.empty()) << "the reader did not hear window \"" << heard.title << "\": " << said;
    return heard;
  }

  TempDir m_app;
};

TEST_F(GermanScreenReader, AScreenReaderHearsTheWholeProgramInGerman) {
  const std::vector<HeardWindow> english = HearTheProgram("en_US.UTF-8");
  const std::vector<HeardWindow> german = HearTheProgram("de_DE.UTF-8");
  const std::string screens = std::string(TESSELINK_BINARY_DIR) + "/screens";
  std::filesystem::create_directories(screens);
  tl::test::WriteFile(screens + "/screen-reader-en.txt", Transcript(english));
  tl::test::WriteFile(screens + "/screen-reader-de.txt", Transcript(german));
  ASSERT_EQ(english.size(), 3u);
  ASSERT_EQ(german.size(), 3u);

  int named = 0;
  for (size_t w = 0; w < german.size(); ++w) {
    const HeardWindow& de = german[w];
    const HeardWindow& en = english[w];
    // The main window's title is the product's name and version.
    if (w > 0) {
      EXPECT_NE(de.title, en.title) << "a window title left in English";
    }
    EXPECT_EQ(de.accessibles.front().name, de.title) << "the window's accessible name is not its title";
    std::map<std::string, const Heard*> source;
    for (const Heard& h : en.accessibles) source[h.path.substr(h.path.find('.') + 1)] = &h;
    std::set<std::string> comboBoxes;
    for (const Heard& h : de.accessibles) {
      if (h.role == "combo box") comboBoxes.insert(h.path);
      // A drop-down list's own list is its popup, named by the list; its
      // entries are values.
      if (!h.IsControl() || comboBoxes.contains(h.path.substr(0, h.path.rfind('.')))) continue;
      const std::string place = h.path.substr(h.path.find('.') + 1);
      const auto found = source.find(place);
      ASSERT_NE(found, source.end()) << de.title << ": " << h.role << " \"" << h.name << "\" at " << place
                                     << " is not in the English window";
      const Heard& original = *found->second;
      EXPECT_EQ(h.role, original.role) << de.title << " at " << place;
      EXPECT_FALSE(h.name.empty()) << de.title << ": a " << h.role << " without a name at " << place << " (English: \""
                                   << original.name << "\")";
      if (!kSameInGerman.contains(h.name)) {
        EXPECT_NE(h.name, original.name) << de.title << ": " << h.role << " left in English";
      }
      if (!h.name.empty()) ++named;
    }
  }
  // The ripper's whole-disc-or-part choice is one of two: radio buttons,
  // not check boxes.
  const auto& ripper = german[2].accessibles;
  EXPECT_EQ(std::count_if(ripper.begin(), ripper.end(), [](const Heard& h) { return h.role == "radio button"; }), 2)
      << Transcript({german[2]});
  // The ripper's lists say their chosen entries, their own words in German.
  const auto said = [&](const std::string& name) {
    const auto found = std::find_if(ripper.begin(), ripper.end(),
                                    [&](const Heard& h) { return h.role == "combo box" && h.name == name; });
    return found != ripper.end() ? found->text : "(no list \"" + name + "\")";
  };
  EXPECT_EQ(said("Audio"), "(Standard)") << Transcript({german[2]});
  EXPECT_EQ(said("Untertitel"), "(Keine)");
  EXPECT_EQ(said("Winkel"), "Alle");
  EXPECT_EQ(said("Videoformat"), "Windows Media Video (WMV)");
  // The German user heard none of the 16 controls in German.
  EXPECT_GE(named, 16) << Transcript(german);
}

}  // namespace
