// What a user does, through the whole program as ./run starts it: a real
// X11 window under Xvfb (no window manager), pointer and keys from xdotool,
// texts read back through the clipboard, the real tools. Pictures for
// review go to <build>/screens/journey-*.png.
//
// Skipped under TSan: Qt and its X connection are not built for it.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <algorithm>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "convert/BatchJournalStore.h"
#include "tests/dvd/DvdFixture.h"
#include "tests/support/E2eHome.h"
#include "tests/support/GeneratedLocale.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/X11Session.h"

namespace {

using namespace std::chrono_literals;
using tl::DluRect;
using tl::test::Geometry;
using tl::test::Picture;
using tl::test::TempDir;
using tl::test::X11Session;

// Where the user clicks: template rectangles (dialog units) of the
// controls the journeys use.
namespace MainWindow {
constexpr DluRect kConvertVideo{20, 81, 103, 12};
constexpr DluRect kExtractAudio{16, 113, 107, 12};
constexpr DluRect kDvdRipper{73, 96, 50, 13};
constexpr DluRect kExit{83, 137, 40, 12};
}  // namespace MainWindow
namespace Converter {
constexpr DluRect kFiles{26, 72, 211, 37};
constexpr DluRect kFolder{26, 127, 163, 12};
constexpr DluRect kBrowse{194, 127, 43, 12};
constexpr DluRect kLog{19, 258, 227, 36};
constexpr DluRect kStart{122, 300, 60, 12};
constexpr DluRect kPartCheck{33, 194, 10, 10};
constexpr DluRect kClipStart{79, 235, 40, 12};
constexpr DluRect kClipDuration{177, 235, 40, 12};
}  // namespace Converter
namespace Ripper {
constexpr DluRect kDrive{27, 36, 78, 12};
constexpr DluRect kProbe{109, 36, 130, 12};
constexpr DluRect kFolder{27, 73, 165, 12};
constexpr DluRect kLog{19, 216, 227, 36};
constexpr DluRect kRip{122, 263, 60, 12};
constexpr DluRect kClose{186, 263, 60, 12};
constexpr DluRect kPartMode{32, 141, 10, 8};
constexpr DluRect kTitle{62, 160, 68, 12};
}  // namespace Ripper

constexpr const char* kMainTitle = "Tesselink v2.1";

// What the converter's log says when a batch has ended.
std::string BatchSummary(const std::string& counts, const std::string& folder) {
  return "====================\nDone !\n====================\n" + counts + "\n" + folder;
}

std::string Screens() {
  const std::string folder = std::string(TESSELINK_BINARY_DIR) + "/screens";
  std::filesystem::create_directories(folder);
  return folder;
}

// A program session with its own application folder and runtime folder,
// so that journeys never share working files or the instance lock.
class Journey : public tl::test::E2eTest {
 protected:
  void SetUp() override {
#ifdef TL_TSAN_BUILD
    GTEST_SKIP() << "Qt's X11 connection is not built for TSan";
#endif
    if (const std::string missing = tl::test::MissingX11Tools({"xclip"}); !missing.empty()) TL_MISSING_TOOL(missing);
    chmod(m_runtime.path().c_str(), 0700);
    tl::test::PopulateAppDir(m_app.path());
    ASSERT_TRUE(m_session.StartServer());
  }

  void Start(const std::vector<std::string>& files = {}) {
    ASSERT_TRUE(m_session.StartProgram(m_runtime.path(), m_app.path(), files));
    const auto main = m_session.WaitForWindow(std::string("^") + kMainTitle + "$");
    ASSERT_TRUE(main.has_value()) << "the main window never appeared\n" << m_session.ProgramLog();
    m_main = *main;
  }

  // The converter, once shown, moved to the left edge so that the main
  // window's buttons stay free.
  std::string ShowConverter() {
    const auto window = m_session.WaitForWindow("^(Video File Converter|Extract Audio from Video)$");
    EXPECT_TRUE(window.has_value()) << "the converter did not open";
    if (!window) return {};
    m_session.Run({"xdotool", "windowmove", "--sync", *window, "0", "0"});
    return *window;
  }

  // The output folder typed into its field, then Start.
  void StartInto(const std::string& converter, const std::string& out) {
    m_session.ClickControl(converter, Converter::kFolder);
    m_session.Key("ctrl+a");
    m_session.Type(out);
    m_session.ClickControl(converter, Converter::kStart);
  }

  // Clicks a drop-down list or a menu button and waits until its popup, a
  // window of its own, is on the screen: keys then go to the popup.
  void ClickOpen(const std::string& window, DluRect control, const char* what) {
    const auto count = [&] {
      const std::string windows = m_session.ProgramWindows();
      return std::count(windows.begin(), windows.end(), '\n');
    };
    const auto before = count();
    m_session.ClickControl(window, control);
    EXPECT_TRUE(X11Session::WaitFor([&] { return count() > before; }, 10s)) << what << " did not open";
  }

  // The text of a field or box: clicked, then copied through the clipboard.
  std::string TextOf(const std::string& window, DluRect control) {
    m_session.ClickControl(window, control);
    return m_session.CopyFocusedText();
  }

  void Exit() {
    // The main window is the one the journeys keep free of the others.
    m_session.ClickControl(m_main, MainWindow::kExit);
    const std::optional<int> code = m_session.WaitForProgramEnd(60s);
    ASSERT_TRUE(code.has_value()) << "the program did not end after Exit";
    EXPECT_EQ(*code, 0) << m_session.ProgramLog();
  }

  // Enter in a file window whose field was typed into: the field's
  // completion list, when it is open, takes the first Enter (as it does for
  // a user, who then presses Enter again).
  bool EnterUntilGone(const std::string& windowRegex) {
    for (int press = 0; press < 3; ++press) {
      m_session.Key("Return");
      if (m_session.WaitForWindowGone(windowRegex, 4s)) return true;
    }
    return false;
  }

  void Photograph(const std::string& name) {
    Picture picture;
    m_session.Photograph(Screens() + "/journey-" + name + ".png", picture);
  }

  TempDir m_runtime;
  TempDir m_app;
  TempDir m_files;
  X11Session m_session;
  std::string m_main;
};

TEST_F(Journey, BrowseChoosesAFolderAndEscKeepsIt) {
  Start();
  m_session.ClickControl(m_main, MainWindow::kConvertVideo);
  const std::string converter = ShowConverter();
  ASSERT_FALSE(converter.empty());
  // Typed letter by letter: xdotool types a letter missing from the
  // keyboard map by remapping a key for a moment, which a slow program can
  // read too late, so the typed names keep to the map's letters.
  const std::string chosen = m_files / "Clips for later";
  std::filesystem::create_directories(chosen);

  // Browse, type the folder into the browser's field, Enter.
  m_session.ClickControl(converter, Converter::kBrowse);
  const auto browser = m_session.WaitForWindow("^Find Directory$", 10s);
  ASSERT_TRUE(browser.has_value()) << "Browse opened no folder window";
  EXPECT_TRUE(X11Session::WaitFor([&] { return m_session.FocusedWindow() == *browser; }, 5s))
      << "the folder window does not have the keyboard";
  Photograph("browse");
  m_session.Key("ctrl+a");
  m_session.Type(chosen);
  ASSERT_TRUE(EnterUntilGone("^Find Directory$")) << "Enter did not close the folder window";
  EXPECT_EQ(TextOf(converter, Converter::kFolder), chosen + "/");

  // Browse again, Esc: only the folder window closes, and the field keeps
  // the folder chosen.
  m_session.ClickControl(converter, Converter::kBrowse);
  const auto again = m_session.WaitForWindow("^Find Directory$", 10s);
  ASSERT_TRUE(again.has_value()) << "Browse did not open a second time";
  // A key sent before the new window has the keyboard goes nowhere.
  ASSERT_TRUE(X11Session::WaitFor([&] { return m_session.FocusedWindow() == *again; }, 5s))
      << "the folder window does not have the keyboard";
  m_session.Key("Escape");
  ASSERT_TRUE(m_session.WaitForWindowGone("^Find Directory$", 10s)) << "Esc did not close the folder window";
  EXPECT_TRUE(m_session.IsWindowShown("^Video File Converter$")) << "Esc closed the converter too";
  EXPECT_EQ(TextOf(converter, Converter::kFolder), chosen + "/");
  Exit();
}

// The pid of the running process named comm whose arguments include arg.
std::optional<pid_t> FindProcess(const std::string& comm, const std::string& arg) {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return std::nullopt;
  std::optional<pid_t> found;
  while (dirent* entry = readdir(proc)) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    const std::string base = std::string("/proc/") + entry->d_name;
    std::string name = tl::test::ReadFile(base + "/comm");
    if (!name.empty() && name.back() == '\n') name.pop_back();
    if (name != comm) continue;
    if (tl::test::ReadFile(base + "/cmdline").find(arg) != std::string::npos) {
      found = pid;
      break;
    }
  }
  closedir(proc);
  return found;
}

// Whether the converter's file list shows no entry: its inside holds no
// dark (text) pixel.
bool ListLooksEmpty(const Picture& screen, const Geometry& window) {
  const tl::PixelRect r = tl::DluToPixels(Converter::kFiles);
  for (int y = window.y + r.y + 3; y < window.y + r.y + r.height - 3; ++y) {
    for (int x = window.x + r.x + 3; x < window.x + r.x + r.width - 20; ++x) {
      const tl::test::Rgb c = screen.At(x, y);
      if (c.r < 100 && c.g < 100 && c.b < 100) return false;
    }
  }
  return true;
}

TEST_F(Journey, FilesHandedOverDuringABatchJoinItsEndAndNothingChangesIt) {
  const std::string first = m_files / "first";
  const std::string other = m_files / "other";
  const std::string out = m_files / "out";
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(other);
  std::filesystem::create_directories(out);  // no "will create" message to answer
  tl::test::MakeSample(first + "/long.avi", 20, "640x480");
  tl::test::MakeSample(first + "/mid1.avi", 2);
  tl::test::MakeSample(other + "/a.avi", 2);

  // Opened with two files: the converter shows them; the output folder is
  // typed.
  Start({first + "/long.avi", first + "/mid1.avi"});
  const std::string converter = ShowConverter();
  ASSERT_FALSE(converter.empty());
  // Start; the first file's FFmpeg is held while the user goes on.
  StartInto(converter, out);
  std::optional<pid_t> tool;
  ASSERT_TRUE(X11Session::WaitFor([&] { return (tool = FindProcess("ffmpeg", "long.avi")).has_value(); }, 30s))
      << "the first file's conversion never ran\n"
      << m_session.ProgramLog();
  ASSERT_EQ(kill(*tool, SIGSTOP), 0);
  // A file handed over by a second start, from another folder.
  EXPECT_EQ(m_session.StartAgainWith({other + "/a.avi"}), 0);
  // The extract-audio button: it shows the converter and changes nothing
  // of the batch.
  m_session.ClickControl(m_main, MainWindow::kExtractAudio);
  std::this_thread::sleep_for(500ms);
  Photograph("batch-held");
  const bool stillFirst = FindProcess("ffmpeg", "long.avi").has_value();
  kill(*tool, SIGCONT);
  ASSERT_TRUE(stillFirst) << "the first file ended before the hand-over: the journey proves nothing";

  // The log ends with what the batch did, under its banner.
  const std::string summary = BatchSummary("3 converted, 0 failed", out);
  std::string log;
  EXPECT_TRUE(m_session.WaitFor([&] { return (log = TextOf(converter, Converter::kLog)) == summary; }, 120s)) << log;

  // Three outputs, each once, all in the chosen folder, of the batch's
  // format.
  EXPECT_EQ(tl::test::ListDir(out), (std::vector<std::string>{"th_a.wmv", "th_long.wmv", "th_mid1.wmv"}));
  for (const char* name : {"th_a.wmv", "th_long.wmv", "th_mid1.wmv"}) {
    const tl::test::ProbeInfo info = tl::test::Probe(out + "/" + name);
    EXPECT_TRUE(info.ok) << name;
    EXPECT_EQ(info.formatName, "asf") << name;
    EXPECT_EQ(info.videoCodec, "wmv2") << name;
  }
  EXPECT_EQ(tl::test::ListDir(first), (std::vector<std::string>{"long.avi", "mid1.avi"}));
  EXPECT_EQ(tl::test::ListDir(other), (std::vector<std::string>{"a.avi"}));
  EXPECT_EQ(TextOf(converter, Converter::kFolder), out);

  Picture end;
  ASSERT_TRUE(m_session.Photograph(Screens() + "/journey-batch-done.png", end));
  EXPECT_TRUE(ListLooksEmpty(end, m_session.WindowGeometry(converter))) << "the file list is not empty";
  Exit();
}

// Six files handed to the running program at once: the converter runs
// several of them side by side (two FFmpeg runs seen at the same moment),
// its list and log show the batch, and the outputs are those the command
// line makes of the same files one at a time.
TEST_F(Journey, SixFilesRunSideBySideAndGiveWhatTheCommandLineGives) {
  const std::string out = m_files / "out";
  const std::string cliOut = m_files / "cli";
  std::filesystem::create_directories(out);
  std::vector<std::string> inputs;
  for (int i = 1; i <= 6; ++i) {
    inputs.push_back(m_files / ("clip" + std::to_string(i) + ".avi"));
    tl::test::MakeSample(inputs.back(), 6, i % 2 ? "640x480" : "320x240");
  }
  Start();
  EXPECT_EQ(m_session.StartAgainWith(inputs), 0);
  const std::string converter = ShowConverter();
  ASSERT_FALSE(converter.empty());
  StartInto(converter, out);

  std::size_t most = 0;
  const auto running = [&] {
    std::size_t n = 0;
    for (const std::string& input : inputs) n += FindProcess("ffmpeg", input).has_value();
    most = std::max(most, n);
    return n;
  };
  EXPECT_TRUE(X11Session::WaitFor([&] { return running() >= 2; }, 60s)) << m_session.ProgramLog();
  Photograph("six-files-running");
  const std::string summary = BatchSummary("6 converted, 0 failed", out);
  std::string log;
  EXPECT_TRUE(m_session.WaitFor(
      [&] {
        running();
        return tl::test::ListDir(out).size() == 6 && (log = TextOf(converter, Converter::kLog)) == summary;
      },
      240s))
      << log;
  std::printf("FFmpeg runs seen at once: %zu\n", most);
  EXPECT_GE(most, 2u);

  // The oracle: the command line one file at a time.
  std::vector<std::string> cli = {m_app / "tesselink-cli", "convert", "--jobs", "1", "--format", "0", "--out", cliOut};
  cli.insert(cli.end(), inputs.begin(), inputs.end());
  const tl::test::CommandResult r = tl::test::RunProgram(cli, m_files.path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<std::string> names = tl::test::ListDir(out);
  EXPECT_EQ(names, tl::test::ListDir(cliOut));
  for (const std::string& name : names) {
    const tl::test::ProbeInfo window = tl::test::Probe(out + "/" + name), line = tl::test::Probe(cliOut + "/" + name);
    ASSERT_TRUE(window.ok && line.ok) << name;
    EXPECT_EQ(window.videoCodec, line.videoCodec) << name;
    EXPECT_EQ(window.audioCodec, line.audioCodec) << name;
    EXPECT_EQ(window.width, line.width) << name;
    EXPECT_NEAR(window.duration, line.duration, 0.1) << name;
  }
  Picture end;
  ASSERT_TRUE(m_session.Photograph(Screens() + "/journey-six-files-done.png", end));
  EXPECT_TRUE(ListLooksEmpty(end, m_session.WindowGeometry(converter))) << "the file list is not empty";
  Exit();
}

// The processes below top, through the parent links in /proc.
std::set<pid_t> ProcessesBelow(pid_t top) {
  std::multimap<pid_t, pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const pid_t pid = std::atoi(entry.path().filename().c_str());
    const std::string stat = tl::test::ReadFile(entry.path() / "stat");
    const size_t close = stat.rfind(')');
    if (pid <= 0 || close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    if (fields >> state >> parent) children.emplace(parent, pid);
  }
  std::set<pid_t> below;
  std::vector<pid_t> next{top};
  while (!next.empty()) {
    const pid_t pid = next.back();
    next.pop_back();
    for (auto [child, end] = children.equal_range(pid); child != end; ++child) {
      if (below.insert(child->second).second) next.push_back(child->second);
    }
  }
  return below;
}

bool ProcessGone(pid_t pid) {
  const std::string stat = tl::test::ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');
  return close == std::string::npos || stat.compare(close + 1, 3, " Z ") == 0 || stat.compare(close + 1, 3, " X ") == 0;
}

// A crash as a power cut makes it: the program and every tool it runs
// stop at once (frozen first, so that none starts another on the way),
// then are killed. Returns once all are gone.
void KillWithItsTools(pid_t program) {
  kill(program, SIGSTOP);
  std::set<pid_t> tools;
  for (std::set<pid_t> found = ProcessesBelow(program); found != tools; found = ProcessesBelow(program)) {
    for (const pid_t tool : found) kill(tool, SIGSTOP);
    tools.insert(found.begin(), found.end());
  }
  kill(program, SIGKILL);
  for (const pid_t tool : tools) kill(tool, SIGKILL);
  for (const pid_t tool : tools) {
    EXPECT_TRUE(X11Session::WaitFor([&] { return ProcessGone(tool); }, 10s)) << "tool " << tool << " lives on";
  }
}

// Killed while its batch runs, the program offers the batch at its next
// start; Return (Yes) converts the files that were not done, under the
// names the batch gave them, and leaves the done one as it was.
TEST_F(Journey, ABatchCutShortByACrashGoesOnAtTheNextStart) {
  const std::string out = m_files / "out";
  std::filesystem::create_directories(out);
  // The middle file is long enough to be converting when the kill comes.
  const std::vector<std::string> inputs = {m_files / "a.avi", m_files / "b.avi", m_files / "c.avi"};
  tl::test::MakeSample(inputs[0], 1);
  tl::test::MakeSample(inputs[1], 20, "640x480");
  tl::test::MakeSample(inputs[2], 1);
  // One file at once, as the Start button's menu would set it.
  std::filesystem::create_directories(m_home.Config() + "/Tesselink");
  tl::test::WriteFile(m_home.Config() + "/Tesselink/Tesselink.conf", "[converter]\njobs=1\n");

  Start(inputs);
  const std::string converter = ShowConverter();
  ASSERT_FALSE(converter.empty());
  StartInto(converter, out);
  // The first file's end is in the journal: the program is killed.
  const std::string journal = BatchJournalPath();
  ASSERT_EQ(journal, m_home.State() + "/tesselink/batch-journal");
  ASSERT_TRUE(X11Session::WaitFor(
      [&] {
        const std::optional<BatchJournal> batch = ReadBatchJournal(journal);
        return batch && batch->files.size() == 3 && batch->files[0].ended;
      },
      60s))
      << "the first file's end was never recorded\n"
      << m_session.ProgramLog();
  KillWithItsTools(m_session.ProgramPid());
  ASSERT_TRUE(m_session.WaitForProgramEnd(10s).has_value());
  const std::optional<BatchJournal> cut = ReadBatchJournal(journal);
  ASSERT_TRUE(cut.has_value());
  ASSERT_EQ(MissingFileCount(*cut), 2) << "the kill did not land while the second file converted: proves nothing";
  const std::string done = out + "/th_a.wmv";
  struct stat before {};
  ASSERT_EQ(stat(done.c_str(), &before), 0);
  const std::string doneBytes = tl::test::ReadFile(done);

  // Started again: the offer, answered with Return.
  Start();
  const auto offer = m_session.WaitForWindow("^Tesselink$");
  ASSERT_TRUE(offer.has_value()) << "no offer of the cut batch\n" << m_session.ProgramLog();
  // Its text and buttons are checked by the main window's test; the
  // picture is for review.
  m_session.Focus(*offer);
  Photograph("resume-offer");
  m_session.Key("Return");
  ASSERT_TRUE(m_session.WaitForWindowGone("^Tesselink$", 10s)) << "Return did not answer the offer";

  const std::string resumed = ShowConverter();
  ASSERT_FALSE(resumed.empty());
  const std::string summary = BatchSummary("2 converted, 0 failed", out + "/");
  std::string log;
  EXPECT_TRUE(m_session.WaitFor([&] { return (log = TextOf(resumed, Converter::kLog)) == summary; }, 120s)) << log;
  Photograph("resume-done");

  // Each file once under the name the batch gave it; the done one untouched.
  EXPECT_EQ(tl::test::ListDir(out), (std::vector<std::string>{"th_a.wmv", "th_b.wmv", "th_c.wmv"}));
  struct stat after {};
  ASSERT_EQ(stat(done.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(tl::test::ReadFile(done), doneBytes);
  for (const auto& [name, seconds] : {std::pair{"th_b.wmv", 20.0}, std::pair{"th_c.wmv", 1.0}}) {
    const tl::test::ProbeInfo info = tl::test::Probe(out + "/" + name);
    EXPECT_TRUE(info.ok) << name;
    EXPECT_EQ(info.formatName, "asf") << name;
    EXPECT_EQ(info.videoCodec, "wmv2") << name;
    EXPECT_NEAR(info.duration, seconds, 0.5) << name;
  }
  // The batch ended: nothing is offered at the next start.
  EXPECT_FALSE(ReadBatchJournal(journal).has_value());
  Exit();
}

// Whether the text ends with the end banner of a clean run (the probe's
// reads "Parsing DVD Info ... Done !").
bool EndsWithDoneBanner(const std::string& text) {
  const std::string banner = "Done !\n====================";
  return text.size() >= banner.size() && text.compare(text.size() - banner.size(), banner.size(), banner) == 0;
}

class RipperJourney : public Journey {
 protected:
  // Opens the ripper, chooses the image through the drive list's last
  // entry and probes it; the window is left at the right edge.
  std::string OpenAndProbe(const std::string& image) {
    m_session.ClickControl(m_main, MainWindow::kDvdRipper);
    const auto ripper = m_session.WaitForWindow("^DVD Ripper$", 10s);
    EXPECT_TRUE(ripper.has_value()) << "the ripper did not open";
    if (!ripper) return {};
    m_session.Run({"xdotool", "windowmove", "--sync", *ripper, "1202", "0"});

    // The drive list's last entry opens the chooser; the image's name is
    // typed into it.
    ClickOpen(*ripper, Ripper::kDrive, "the drive list");
    m_session.Key("End");
    m_session.Key("Return");
    const auto chooser = m_session.WaitForWindow("^Choose a DVD folder or disc image$", 10s);
    EXPECT_TRUE(chooser.has_value()) << "the drive list's chooser did not open";
    if (!chooser) return {};
    EXPECT_TRUE(X11Session::WaitFor([&] { return m_session.FocusedWindow() == *chooser; }, 5s));
    m_session.Type(image);
    EXPECT_TRUE(EnterUntilGone("^Choose a DVD folder or disc image$")) << "Enter did not take the image";

    // Probe: the log ends with the banner once the disc's lists are filled.
    m_session.ClickControl(*ripper, Ripper::kProbe);
    std::string log;
    EXPECT_TRUE(X11Session::WaitFor([&] { return EndsWithDoneBanner(log = TextOf(*ripper, Ripper::kLog)); }, 60s))
        << "the probe did not end cleanly: " << log;
    return *ripper;
  }

  // The output folder typed (the ripper puts its names right after the
  // text, so a folder ends with its separator, as Browse writes it), then
  // the Rip menu's entry: 1 "Rip all", 2 "Rip 1 minute for test".
  void Rip(const std::string& ripper, const std::string& folder, int entry) {
    m_session.ClickControl(ripper, Ripper::kFolder);
    m_session.Key("ctrl+a");
    m_session.Type(folder + "/");
    ClickOpen(ripper, Ripper::kRip, "the Rip menu");
    for (int i = 0; i < entry; ++i) m_session.Key("Down");
    m_session.Key("Return");
  }
};

TEST_F(RipperJourney, DvdImageChosenProbedAndTestRipped) {
  const std::string image = tl::test::DvdFixture::Get().Image();
  TL_REQUIRE_DVD_IMAGE(image);
  const std::string out = m_files / "rips";
  std::filesystem::create_directories(out);
  Start();
  const std::string ripper = OpenAndProbe(image);
  ASSERT_FALSE(ripper.empty());
  Photograph("dvd-probed");
  Rip(ripper, out, 2);
  std::string rip;
  EXPECT_TRUE(X11Session::WaitFor(
      [&] {
        for (const std::string& name : tl::test::ListDir(out)) {
          if (name.rfind("RIP", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".wmv") rip = name;
        }
        return !rip.empty() && tl::test::ListDir(out).size() == 1 && EndsWithDoneBanner(TextOf(ripper, Ripper::kLog));
      },
      180s))
      << "no finished test rip: " << ::testing::PrintToString(tl::test::ListDir(out)) << "\n"
      << TextOf(ripper, Ripper::kLog);
  Photograph("dvd-ripped");
  ASSERT_FALSE(rip.empty());
  const tl::test::ProbeInfo info = tl::test::Probe(out + "/" + rip);
  EXPECT_TRUE(info.ok);
  EXPECT_EQ(info.formatName, "asf");
  EXPECT_EQ(info.videoCodec, "wmv2");
  EXPECT_GT(info.duration, 1.0);
  Exit();
}

// Close while MEncoder rips: the window hides, the rip stops, nothing is
// converted and nothing lands under a final name; shown again, the log
// says that the rip was stopped.
TEST_F(RipperJourney, CloseDuringTheRipLeavesNoFile) {
  const std::string image = tl::test::DvdFixture::Get().Image();
  TL_REQUIRE_DVD_IMAGE(image);
  const std::string out = m_files / "rips";
  std::filesystem::create_directories(out);
  Start();
  const std::string ripper = OpenAndProbe(image);
  ASSERT_FALSE(ripper.empty());
  // Part mode, the last title (20 s), "Rip all".
  m_session.ClickControl(ripper, Ripper::kPartMode);
  ClickOpen(ripper, Ripper::kTitle, "the title list");
  m_session.Key("End");
  m_session.Key("Return");
  Rip(ripper, out, 1);
  // The rip's working file is there and growing: MEncoder runs. (The hidden
  // claim on the rip's stamp lies beside it until the job ends.)
  const auto ripFiles = [&] {
    std::vector<std::string> names = tl::test::ListDir(out);
    std::erase_if(names, [](const std::string& name) { return name.ends_with(".tesselink-claim"); });
    return names;
  };
  ASSERT_TRUE(X11Session::WaitFor(
      [&] {
        const std::vector<std::string> names = ripFiles();
        std::error_code ec;
        return names.size() == 1 && std::filesystem::file_size(out + "/" + names[0], ec) > 200000;
      },
      60s))
      << "the rip did not start: " << ::testing::PrintToString(tl::test::ListDir(out));
  const std::string working = ripFiles()[0];
  m_session.ClickControl(ripper, Ripper::kClose);
  ASSERT_TRUE(m_session.WaitForWindowGone("^DVD Ripper$", 10s)) << "Close did not hide the ripper";

  m_session.ClickControl(m_main, MainWindow::kDvdRipper);
  ASSERT_TRUE(m_session.WaitForWindow("^DVD Ripper$", 10s).has_value()) << "the ripper did not open again";
  std::string log;
  EXPECT_TRUE(X11Session::WaitFor([&] { return (log = TextOf(ripper, Ripper::kLog)).rfind("Stopped: ", 0) == 0; }, 30s))
      << "the log does not say the rip was stopped: " << log;
  Photograph("dvd-closed-during-rip");
  // A conversion of the cut rip would have begun within a second or two.
  std::this_thread::sleep_for(3s);
  EXPECT_EQ(tl::test::ListDir(out), std::vector<std::string>{}) << "the working file was " << working;
  EXPECT_NE(log.find(out + "/RIP"), std::string::npos) << log;
  Exit();
}

// The window's picture as the screen shows it now (also written as PNG for
// review).
Picture WindowShot(X11Session& session, const std::string& window, const std::string& name) {
  std::this_thread::sleep_for(250ms);  // the focus mark is painted
  const std::string png = Screens() + "/journey-keys-" + name + ".png";
  session.Run({"import", "-silent", "-window", window, png});
  Picture picture;
  const std::string ppm = png + ".ppm";
  session.Run({"convert", png, ppm});
  EXPECT_TRUE(picture.Load(ppm)) << png;
  std::filesystem::remove(ppm);
  return picture;
}

// Pixels that differ between two pictures of one window. A focus mark that
// moves changes far more than a field's blinking text cursor does.
int Differences(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height() + 1;
  int count = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) count += a.At(x, y) == b.At(x, y) ? 0 : 1;
  }
  return count;
}
constexpr int kCursorPixels = 40;  // a text cursor blinking: at most this

// Presses Tab count times in window; each press must change what the
// window shows (the focus moved to a control that shows it), and the last
// press must bring back the first picture (the stops wrapped round). The
// focus starts one stop on from where it was: a field entered by Tab has
// its text selected, one focused at the window's opening not.
void TabThroughEveryStop(X11Session& session, const std::string& window, int count, const std::string& name) {
  session.Key("Tab");
  const Picture first = WindowShot(session, window, name + "-0");
  Picture previous = first;
  for (int i = 1; i <= count; ++i) {
    session.Key("Tab");
    Picture now = WindowShot(session, window, name + "-" + std::to_string(i));
    EXPECT_GT(Differences(now, previous), kCursorPixels) << name << ": Tab " << i << " shows no focus (a dead stop)";
    previous = std::move(now);
  }
  EXPECT_LE(Differences(previous, first), kCursorPixels)
      << name << ": " << count << " Tabs do not come back to the first stop";
}

TEST_F(Journey, KeyboardAlone) {
  Start();
  m_session.Focus(m_main);
  // Main window: its first button, the converter's, has the focus (not the
  // home-page link); Space presses it.
  m_session.Key("space");
  const auto converter = m_session.WaitForWindow("^Video File Converter$", 10s);
  ASSERT_TRUE(converter.has_value()) << "Space on the converter button opened nothing";
  ASSERT_TRUE(X11Session::WaitFor([&] { return m_session.FocusedWindow() == *converter; }, 5s))
      << "the converter did not take the keyboard";
  // In reading order: file list, folder, Browse, format, part check, Start,
  // Close (start time and duration are off while the part is unticked):
  // every stop, and round again.
  TabThroughEveryStop(m_session, *converter, 7, "converter");
  m_session.Key("Escape");
  ASSERT_TRUE(m_session.WaitForWindowGone("^Video File Converter$", 10s)) << "Esc did not close the converter";
  ASSERT_TRUE(X11Session::WaitFor([&] { return m_session.FocusedWindow() == m_main; }, 5s))
      << "the keyboard did not come back to the main window";

  // The ripper button is the stop after the converter's.
  m_session.Key("Tab");
  m_session.Key("space");
  const auto ripper = m_session.WaitForWindow("^DVD Ripper$", 10s);
  ASSERT_TRUE(ripper.has_value()) << "Space on the ripper button opened nothing";
  ASSERT_TRUE(X11Session::WaitFor([&] { return m_session.FocusedWindow() == *ripper; }, 5s))
      << "the ripper did not take the keyboard";
  // In reading order: drive, probe, folder, Browse, format, the ticked
  // radio, size, audio, subtitle, angle, Rip, Close.
  TabThroughEveryStop(m_session, *ripper, 12, "ripper");
  // The ripper opens on its first stop, the drive list; the round of Tabs
  // ended one on, on the probe button. Four Tabs on (folder, Browse,
  // format) the radio buttons; Down ticks "a part", which shows the title
  // and chapter lists.
  for (int i = 0; i < 4; ++i) m_session.Key("Tab");
  const Picture whole = WindowShot(m_session, *ripper, "ripper-whole");
  m_session.Key("Down");
  const Picture part = WindowShot(m_session, *ripper, "ripper-part");
  EXPECT_GT(Differences(whole, part), 400) << "Down on the radio buttons did not show the part controls";
  m_session.Key("Up");
  EXPECT_LE(Differences(WindowShot(m_session, *ripper, "ripper-whole-again"), whole), kCursorPixels)
      << "Up did not bring whole-disc mode back";

  // Shift+Tab twice from the radios (format, then Browse); Space opens the folder window,
  // Esc closes only it.
  m_session.Key("shift+Tab");
  m_session.Key("shift+Tab");
  m_session.Key("space");
  const auto folders = m_session.WaitForWindow("^Find Directory$", 10s);
  ASSERT_TRUE(folders.has_value()) << "Space on Browse opened nothing";
  ASSERT_TRUE(X11Session::WaitFor([&] { return m_session.FocusedWindow() == *folders; }, 5s))
      << "the folder window does not have the keyboard";
  m_session.Key("Escape");
  ASSERT_TRUE(m_session.WaitForWindowGone("^Find Directory$", 10s));
  EXPECT_TRUE(m_session.IsWindowShown("^DVD Ripper$"));

  // Esc closes the ripper; Esc on the main window ends the program.
  ASSERT_TRUE(X11Session::WaitFor([&] { return m_session.FocusedWindow() == *ripper; }, 5s));
  m_session.Key("Escape");
  ASSERT_TRUE(m_session.WaitForWindowGone("^DVD Ripper$", 10s));
  ASSERT_TRUE(X11Session::WaitFor([&] { return m_session.FocusedWindow() == m_main; }, 5s));
  m_session.Key("Escape");
  const std::optional<int> code = m_session.WaitForProgramEnd(60s);
  ASSERT_TRUE(code.has_value()) << "Esc did not end the program";
  EXPECT_EQ(*code, 0) << m_session.ProgramLog();
}

// The command name of a process ("ffmpeg", "codec.dll"), or empty.
std::string CommandNameOf(pid_t pid) {
  std::string name = tl::test::ReadFile("/proc/" + std::to_string(pid) + "/comm");
  while (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

// Killed outright while it converts, the program takes its tools along (none
// is frozen or killed by the test but FFmpeg, frozen so that it cannot end on
// its own first), and its next start removes the working folder it left.
TEST_F(Journey, AKilledProgramTakesItsToolsAlongAndItsNextStartRemovesItsWorkingFolder) {
  // The killed program's tools become ours, in our session: their group is
  // then not orphaned, so the system does not hang up the group of the
  // frozen FFmpeg (as it does an orphaned group with a stopped member),
  // which would end the tools whatever the program did.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const std::string cache = m_home.Cache();
  const std::string out = m_files / "out";
  std::filesystem::create_directories(out);
  const std::string input = m_files / "long.avi";
  tl::test::MakeSample(input, 20, "640x480");

  Start({input});
  const std::string converter = ShowConverter();
  ASSERT_FALSE(converter.empty());
  StartInto(converter, out);
  const pid_t program = m_session.ProgramPid();
  pid_t ffmpeg = 0;
  ASSERT_TRUE(X11Session::WaitFor(
      [&] {
        for (const pid_t pid : ProcessesBelow(program))
          if (CommandNameOf(pid) == "ffmpeg") ffmpeg = pid;
        return ffmpeg > 0;
      },
      60s))
      << "no FFmpeg ran\n"
      << m_session.ProgramLog();
  kill(ffmpeg, SIGSTOP);
  const std::set<pid_t> tools = ProcessesBelow(program);
  const std::vector<std::string> folders = tl::test::ListDir(cache + "/tesselink");
  ASSERT_EQ(folders.size(), 1u);

  kill(program, SIGKILL);
  ASSERT_TRUE(m_session.WaitForProgramEnd(10s).has_value());
  for (const pid_t tool : tools) {
    const std::string name = CommandNameOf(tool);
    EXPECT_TRUE(X11Session::WaitFor([&] { return ProcessGone(tool); }, 10s)) << name << " " << tool << " lives on";
    if (!ProcessGone(tool)) kill(tool, SIGKILL);
  }
  ASSERT_EQ(tl::test::ListDir(cache + "/tesselink"), folders) << "the folder went before the next start";

  Start();
  EXPECT_TRUE(X11Session::WaitFor([&] { return tl::test::ListDir(cache + "/tesselink").empty(); }, 10s))
      << "the killed program's working folder is still there";
  KillWithItsTools(m_session.ProgramPid());
}

}  // namespace

namespace {

// The list filled and emptied by keys alone (Insert, the chooser, Delete),
// Browse and Esc keeping the field, a batch of what is left, and the
// output folder shown again at the next start.
TEST_F(Journey, TheListByKeysAndTheFolderKeptForTheNextStart) {
  const std::string out = m_files / "out";
  std::filesystem::create_directories(out);
  tl::test::MakeSample(m_files / "a.avi", 1);
  tl::test::MakeSample(m_files / "b.avi", 1);
  Start();
  m_session.ClickControl(m_main, MainWindow::kConvertVideo);
  const std::string converter = ShowConverter();
  ASSERT_FALSE(converter.empty());

  // Insert on the list: the converter's chooser takes a typed name, twice.
  m_session.ClickControl(converter, Converter::kFiles);
  for (const char* name : {"a.avi", "b.avi"}) {
    m_session.Key("Insert");
    const auto chooser = m_session.WaitForWindow("^Add files to convert$", 10s);
    ASSERT_TRUE(chooser.has_value()) << "Insert opened no chooser\n" << m_session.ProgramLog();
    ASSERT_TRUE(X11Session::WaitFor([&] { return m_session.FocusedWindow() == *chooser; }, 5s))
        << "the chooser does not have the keyboard";
    if (std::string(name) == "a.avi") Photograph("add-files");
    m_session.Type(m_files / name);
    ASSERT_TRUE(EnterUntilGone("^Add files to convert$")) << "Enter did not take the file";
    ASSERT_TRUE(X11Session::WaitFor([&] { return m_session.FocusedWindow() == converter; }, 5s));
  }
  Photograph("two-files-listed");
  // The list's current entry, the first (a.avi): Delete takes it off.
  m_session.Key("Home");
  m_session.Key("Delete");
  Picture one;
  ASSERT_TRUE(m_session.Photograph(Screens() + "/journey-one-file-left.png", one));
  EXPECT_FALSE(ListLooksEmpty(one, m_session.WindowGeometry(converter))) << "Delete emptied the list";

  // The files set the folder; Browse and Esc keep it.
  EXPECT_EQ(TextOf(converter, Converter::kFolder), m_files.path() + "/");
  m_session.ClickControl(converter, Converter::kBrowse);
  const auto browser = m_session.WaitForWindow("^Find Directory$", 10s);
  ASSERT_TRUE(browser.has_value()) << "Browse opened no folder window";
  ASSERT_TRUE(X11Session::WaitFor([&] { return m_session.FocusedWindow() == *browser; }, 5s));
  m_session.Key("Escape");
  ASSERT_TRUE(m_session.WaitForWindowGone("^Find Directory$", 10s)) << "Esc did not close the folder window";
  EXPECT_EQ(TextOf(converter, Converter::kFolder), m_files.path() + "/");

  // Start converts what is left: b.avi alone.
  StartInto(converter, out);
  const std::string summary = BatchSummary("1 converted, 0 failed", out);
  std::string log;
  EXPECT_TRUE(m_session.WaitFor([&] { return (log = TextOf(converter, Converter::kLog)) == summary; }, 120s)) << log;
  EXPECT_EQ(tl::test::ListDir(out), std::vector<std::string>{"th_b.wmv"});
  EXPECT_EQ(tl::test::Probe(out + "/th_b.wmv").videoCodec, "wmv2");
  Exit();

  // The next start shows the batch's folder.
  Start();
  m_session.ClickControl(m_main, MainWindow::kConvertVideo);
  const std::string again = ShowConverter();
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(TextOf(again, Converter::kFolder), out);
  Photograph("folder-kept");
  Exit();
}

}  // namespace

namespace {

// How many windows are on the screen (a list's popup is one of its own).
size_t VisibleWindows(X11Session& session) {
  const std::string found = session.Run({"xdotool", "search", "--onlyvisible", "--name", ".*"}).output;
  return static_cast<size_t>(std::count(found.begin(), found.end(), '\n'));
}

}  // namespace

// Enter in the open format list takes the entry there and starts nothing,
// nor does Enter on the file list: the listed file is not converted, and the
// format taken is the one the converter keeps for its next start.
// A German desktop writes numbers "1,8": the C library's numeric rules
// follow the desktop's, and the program reads its own helpers' "1.800" and
// writes "1.0 s" as the tools and the logic expect, whatever the desktop.
// A clip from 1 s of a 1.8 s file, taken for a 1 s file, would be refused
// as starting past its end.
TEST_F(Journey, OnAGermanDesktopAClipOfAFileWithAFractionOfASecondIsCut) {
  const std::string locales = m_files / "locales";
  std::filesystem::create_directories(locales);
  if (const std::string why = tl::test::GenerateLocale(locales, "de_DE"); !why.empty()) TL_MISSING_TOOL(why);
  tl::test::ScopedEnv lang("LANG", "de_DE.UTF-8"), path("LOCPATH", locales.c_str()), language("LANGUAGE", nullptr),
      all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), numbers("LC_NUMERIC", nullptr);
  const std::string out = m_files / "out";
  std::filesystem::create_directories(out);
  tl::test::MakeSample(m_files / "short.avi", 1.8);

  Start({m_files / "short.avi"});
  const auto converter = m_session.WaitForWindow("^Videodatei-Konverter$");
  ASSERT_TRUE(converter.has_value()) << "the converter did not open in German\n" << m_session.ProgramLog();
  m_session.Run({"xdotool", "windowmove", "--sync", *converter, "0", "0"});
  m_session.ClickControl(*converter, Converter::kPartCheck);
  for (const DluRect field : {Converter::kClipStart, Converter::kClipDuration}) {
    m_session.ClickControl(*converter, field);
    m_session.Key("ctrl+a");
    m_session.Type("1");
  }
  StartInto(*converter, out);

  const std::string summary = BatchSummary("1 konvertiert, 0 fehlgeschlagen", out);
  std::string log;
  EXPECT_TRUE(m_session.WaitFor([&] { return (log = TextOf(*converter, Converter::kLog)) == summary; }, 60s)) << log;
  ASSERT_EQ(tl::test::ListDir(out), std::vector<std::string>{"th_short.wmv"});
  const tl::test::ProbeInfo info = tl::test::Probe(out + "/th_short.wmv");
  ASSERT_TRUE(info.ok);
  // From 1 s to the end of the 1.8 s file.
  EXPECT_GT(info.duration, 0.5);
  EXPECT_LT(info.duration, 1.2);
  Photograph("german-clip-done");
  Exit();
}

TEST_F(Journey, EnterInTheOpenFormatListChoosesOnlyTheFormat) {
  const std::string input = m_files / "a.avi";
  tl::test::MakeSample(input, 1);
  Start({input});
  const std::string converter = ShowConverter();
  ASSERT_FALSE(converter.empty());
  const std::string config = m_home.Config() + "/Tesselink/Tesselink.conf";

  const size_t before = VisibleWindows(m_session);
  m_session.ClickControl(converter, DluRect{97, 168, 143, 12});
  ASSERT_TRUE(X11Session::WaitFor([&] { return VisibleWindows(m_session) > before; }, 10s))
      << "a click on the format list did not open it";
  m_session.Key("Down");
  m_session.Key("Return");
  ASSERT_TRUE(X11Session::WaitFor([&] { return VisibleWindows(m_session) == before; }, 10s))
      << "Return did not close the open list";
  EXPECT_TRUE(
      X11Session::WaitFor([&] { return tl::test::ReadFile(config).find("videoFormat=1\n") != std::string::npos; }, 10s))
      << "the format below WMV was not taken: " << tl::test::ReadFile(config);
  EXPECT_EQ(TextOf(converter, Converter::kLog), "") << "Return in the format list started the batch";
  // Nor does Return on the file list.
  m_session.ClickControl(converter, Converter::kFiles);
  m_session.Key("Return");
  EXPECT_EQ(TextOf(converter, Converter::kLog), "") << "Return on the file list started the batch";
  Exit();
  EXPECT_EQ(tl::test::ListDir(m_files.path()), std::vector<std::string>{"a.avi"});
}
