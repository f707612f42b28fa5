// What tesselink-cli shows while it works: under a pseudo-terminal one line
// per file that updates in place and then stays as the file's result;
// through a pipe only the result lines and the summary.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/dvd/DvdFixture.h"
#include "tests/support/BackgroundRun.h"
#include "tests/support/E2eHome.h"
#include "tests/support/HeldInput.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using tl::test::CommandResult;
using tl::test::DvdFixture;
using tl::test::HeldInput;
using tl::test::MakeSample;
using Lines = std::vector<std::string>;

// Called with all the terminal was given so far, as it comes and at least
// every 50 ms.
using Watch = std::function<void(const std::string&)>;

// Runs argv on a new pseudo-terminal (120 columns) in cwd under PATH path,
// feeding the held inputs as their tools read them, and returns all the
// terminal was given, as it came, and the exit code.
CommandResult RunOnTerminal(const Lines& argv, const std::string& cwd, const std::string& path,
                            const std::vector<HeldInput*>& inputs, const Watch& watch) {
  winsize size{};
  size.ws_col = 120;
  size.ws_row = 40;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(127);
    setenv("PATH", path.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  CommandResult result;
  if (pid < 0) return result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  char buffer[4096];
  for (;;) {
    std::vector<pollfd> fds{{master, POLLIN, 0}};
    for (const HeldInput* input : inputs)
      if (input->HasBytesReady()) fds.push_back({input->Fd(), POLLOUT, 0});
    if (poll(fds.data(), fds.size(), 50) < 0 && errno != EINTR) break;
    if (watch) watch(result.output);
    for (HeldInput* input : inputs) input->Pump();
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      break;
    }
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      continue;
    } else {
      break;  // EIO: the terminal's other side has closed
    }
  }
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// What the terminal showed, one entry per \r or \n, without the erase codes.
Lines Screens(const std::string& output) {
  Lines screens;
  std::string current;
  for (const char c : output) {
    if (c == '\r' || c == '\n') {
      if (!current.empty()) screens.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) screens.push_back(current);
  for (std::string& s : screens) {
    for (size_t at; (at = s.find("\033[K")) != std::string::npos;) s.erase(at, 3);
  }
  std::erase_if(screens, [](const std::string& s) { return s.empty(); });
  return screens;
}

// The percentages shown on the lines that begin with head (and, when step
// is given, name that step), in order.
std::vector<int> Percentages(const Lines& screens, const std::string& head, const std::string& step = {}) {
  static const std::regex percent(R"(\s(\d{1,3})%)");
  std::vector<int> values;
  for (const std::string& s : screens) {
    if (s.rfind(head, 0) != 0 || (!step.empty() && s.find("  " + step + " ") == std::string::npos)) continue;
    std::smatch m;
    if (std::regex_search(s, m, percent)) values.push_back(std::stoi(m[1]));
  }
  return values;
}

// The lines of a parallel batch of two that count the files.
Lines BatchLines(Lines screens) {
  std::erase_if(
      screens, [](const std::string& s) { return !std::regex_search(s, std::regex(R"(^\[\d/2 done, \d running\])")); });
  return screens;
}

// The lines that stay: each file's result and the summary.
Lines ResultLines(Lines screens) {
  std::erase_if(screens, [](const std::string& s) {
    return s.find(" -> ") == std::string::npos && s.find(" failed") == std::string::npos;
  });
  return screens;
}

std::string Join(const std::vector<int>& values) {
  std::string text;
  for (const int v : values) text += std::to_string(v) + " ";
  return text;
}

void ExpectRisesFromTheStart(const std::vector<int>& values, const std::string& what) {
  SCOPED_TRACE(what + ": " + Join(values));
  std::printf("%s: %s\n", what.c_str(), Join(values).c_str());
  ASSERT_GE(values.size(), 3u);
  EXPECT_LT(values.front(), 10);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

void ExpectRisesFromTheStartToTheEnd(const std::vector<int>& values, const std::string& what) {
  ExpectRisesFromTheStart(values, what);
  if (!values.empty()) EXPECT_EQ(values.back(), 100) << what << ": " << Join(values);
}

// Lets the held inputs go once the terminal has shown a line that begins
// with head and whose percentage is from low to high, which only a line from
// mid-run can show while they are held, or once a minute and a half has
// passed without one.
struct MidRunRelease {
  std::vector<HeldInput*> inputs;
  std::string head;
  int low = 10, high = 90;
  std::string with;  // a text the line must hold too (" left", once the estimate has settled)
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  bool seen = false;

  void operator()(const std::string& output) {
    if (inputs.front()->Released()) return;
    Lines screens = Screens(output);
    std::erase_if(screens, [this](const std::string& s) { return s.find(with) == std::string::npos; });
    const std::vector<int> values = Percentages(screens, head);
    seen = std::any_of(values.begin(), values.end(), [this](int v) { return v >= low && v <= high; });
    if (seen || std::chrono::steady_clock::now() > deadline)
      for (HeldInput* input : inputs) input->Release();
  }
};

class CliProgressTest : public tl::test::E2eTest {
 protected:
  void SetUp() override {
    tl::test::PopulateAppDir(m_app.path(), /*copy=*/true);
    fs::create_directories(m_work / "out");
    m_path = HeldInput::ToolPath(m_tools.path());
  }
  Lines Cli(Lines args) const {
    args.insert(args.begin(), m_app / "tesselink-cli");
    return args;
  }
  CommandResult OnTerminal(const Lines& args, const std::vector<HeldInput*>& inputs = {},
                           const Watch& watch = {}) const {
    return RunOnTerminal(Cli(args), m_work.path(), m_path, inputs, watch);
  }
  // Through a pipe, standard output alone.
  CommandResult ThroughPipe(const Lines& args) const {
    Lines argv = {"sh", "-c", "exec \"$0\" \"$@\" 2>/dev/null"};
    for (const std::string& a : Cli(args)) argv.push_back(a);
    return tl::test::RunProgram(argv, m_work.path());
  }
  tl::test::TempDir m_app, m_work, m_samples, m_tools;
  std::string m_path;  // finds the held inputs' ffmpeg first
};

// A real 20-second conversion on a terminal, its input held half-way: its
// line rises from the start through the middle to 100 %, with speed and
// time left, and gives way to the result line.
TEST_F(CliProgressTest, TerminalLineUpdatesInPlaceThenShowsTheResult) {
  MakeSample(m_work / "a.avi", 1, "160x120");
  MakeSample(m_samples / "long.avi", 20, "640x480");
  HeldInput input(m_work / "long.avi", tl::test::ReadFile(m_samples / "long.avi"));
  MidRunRelease midRun{{&input}, "[2/2] long.avi  ", 10, 90, " left"};
  const CommandResult r = OnTerminal({"convert", "--format", "8", "--out", "out", "--jobs", "1", "a.avi", "long.avi"},
                                     {&input}, std::ref(midRun));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(midRun.seen) << "no line from mid-run\n" << r.output;
  EXPECT_NE(r.output.find("\r[2/2] long.avi "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\033[K"), std::string::npos);
  EXPECT_EQ(r.output.find("Duration:"), std::string::npos) << "the tool's text is shown only with --verbose";
  const Lines screens = Screens(r.output);
  ExpectRisesFromTheStartToTheEnd(Percentages(screens, "[2/2] long.avi  "), "20 s conversion");
  EXPECT_TRUE(std::any_of(screens.begin(), screens.end(), [](const std::string& s) {
    return std::regex_search(s, std::regex(R"(^\[2/2\] long\.avi +\d+%  \d+\.\d\dx  0:\d\d left$)"));
  })) << r.output;
  EXPECT_EQ(ResultLines(screens), (Lines{"[1/2] a.avi -> " + m_work / "out/th_a.mp4",
                                         "[2/2] long.avi -> " + m_work / "out/th_long.mp4", "2 converted, 0 failed"}))
      << r.output;
}

// A one-minute test rip of a 20-second title, then its conversion: the rip
// rises to 100 % by the end of the title, then the conversion does.
TEST_F(CliProgressTest, TerminalLineOfATestRipShowsBothSteps) {
  const CommandResult r = OnTerminal(
      {"dvd", "rip", DvdFixture::Get().Device(), "--format", "6", "--out", "rips", "--title", "3", "--test"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Lines screens = Screens(r.output);
  ExpectRisesFromTheStartToTheEnd(Percentages(screens, "[1/1] DVD title 3  rip"), "test rip");
  EXPECT_FALSE(Percentages(screens, "[1/1] DVD title 3  convert").empty()) << r.output;
  const Lines files = tl::test::ListDir(m_work / "rips");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(ResultLines(screens),
            (Lines{"[1/1] DVD title 3 -> " + m_work / "rips" + "/" + files[0], "1 converted, 0 failed"}));
}

// Both files are held half-way until the line has counted them running, so
// that neither can end before a line is drawn. Once the last result is
// written, the line is not drawn again.
TEST_F(CliProgressTest, TerminalLineOfAParallelBatchCountsTheFilesDone) {
  MakeSample(m_samples / "a.avi", 1, "160x120");
  MakeSample(m_samples / "b.avi", 1, "160x120");
  HeldInput a(m_work / "a.avi", tl::test::ReadFile(m_samples / "a.avi"));
  HeldInput b(m_work / "b.avi", tl::test::ReadFile(m_samples / "b.avi"));
  const std::string bothRunning = "\r[0/2 done, 2 running]";
  const Watch release = [&](const std::string& output) {
    if (output.find(bothRunning) == std::string::npos) return;
    a.Release();
    b.Release();
  };
  const CommandResult r =
      OnTerminal({"convert", "--format", "0", "--out", "out", "--jobs", "2", "a.avi", "b.avi"}, {&a, &b}, release);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(bothRunning), std::string::npos) << r.output;
  // Between the last result and the summary, no line is drawn.
  const std::size_t lastResult = r.output.rfind(" -> ");
  const std::size_t summary = r.output.find("2 converted, 0 failed");
  ASSERT_NE(lastResult, std::string::npos) << r.output;
  ASSERT_NE(summary, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("running]", lastResult), std::string::npos) << r.output;
  Lines screens = ResultLines(Screens(r.output));
  ASSERT_EQ(screens.size(), 3u) << r.output;
  std::sort(screens.begin(), screens.end() - 1);
  EXPECT_EQ(screens, (Lines{"[1/2] a.avi -> " + m_work / "out/th_a.wmv", "[2/2] b.avi -> " + m_work / "out/th_b.wmv",
                            "2 converted, 0 failed"}))
      << r.output;
}

// The default --jobs on two 20-second files, the second held half-way: the
// line counts the files and shows the whole batch's percentage, rising
// through the middle to 100, with speed and time left.
TEST_F(CliProgressTest, TerminalLineOfAParallelBatchShowsTheWholeBatchsProgress) {
  MakeSample(m_work / "a.avi", 20, "640x480");
  MakeSample(m_samples / "b.avi", 20, "640x480");
  HeldInput b(m_work / "b.avi", tl::test::ReadFile(m_samples / "b.avi"));
  // Half the batch is the first file, done; the rest is the second, held.
  MidRunRelease midRun{{&b}, "[1/2 done, 1 running]", 55, 95, " left"};
  const CommandResult r =
      OnTerminal({"convert", "--format", "8", "--out", "out", "a.avi", "b.avi"}, {&b}, std::ref(midRun));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(midRun.seen) << "no line from mid-run\n" << r.output;
  const Lines screens = Screens(r.output);
  const Lines batchLines = BatchLines(screens);
  // The line goes as the last file ends, so it need not have shown 100 %:
  // the last file's result says it.
  const std::vector<int> batch = Percentages(batchLines, "[");
  ExpectRisesFromTheStart(batch, "parallel batch");
  EXPECT_GT(batch.back(), 55) << r.output;
  EXPECT_TRUE(std::any_of(batchLines.begin(), batchLines.end(), [](const std::string& s) {
    return std::regex_search(s, std::regex(R"(^\[[01]/2 done, [12] running\]  \d+%  \d+\.\dx  0:\d\d left$)"));
  })) << r.output;
  Lines results = ResultLines(screens);
  ASSERT_EQ(results.size(), 3u) << r.output;
  std::sort(results.begin(), results.end() - 1);
  EXPECT_EQ(results, (Lines{"[1/2] a.avi -> " + m_work / "out/th_a.mp4", "[2/2] b.avi -> " + m_work / "out/th_b.mp4",
                            "2 converted, 0 failed"}))
      << r.output;
}

// Through a pipe: no carriage returns, one line per file with its result,
// the same for one file at a time and several at once, and a summary.
TEST_F(CliProgressTest, PipeGetsOneLinePerFileAndASummary) {
  MakeSample(m_work / "good.avi", 1, "160x120");
  tl::test::WriteFile(m_work / "broken.avi", std::string(4000, 'x'));
  struct Case {
    Lines args;
    int exitCode;
    Lines lines;  // sorted, the summary last
  };
  const std::string rips = m_work / "rips";
  const std::vector<Case> cases = {
      {{"convert", "--format", "0", "--out", "out", "--jobs", "1", "broken.avi", "good.avi"},
       1,
       {"[1/2] broken.avi failed: " + m_work / "broken.avi" + ": Invalid data found when processing input",
        "[2/2] good.avi -> " + m_work / "out/th_good.wmv", "1 converted, 1 failed"}},
      {{"convert", "--format", "0", "--out", "out2", "--jobs", "2", "broken.avi", "good.avi"},
       1,
       {"[1/2] broken.avi failed: " + m_work / "broken.avi" + ": Invalid data found when processing input",
        "[2/2] good.avi -> " + m_work / "out2/th_good.wmv", "1 converted, 1 failed"}},
      {{"dvd", "rip", DvdFixture::Get().Device(), "--format", "0", "--out", "rips", "--title", "2"},
       0,
       {"[1/1] DVD title 2 -> ", "1 converted, 0 failed"}},
  };
  fs::create_directories(m_work / "out2");
  fs::create_directories(rips);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const CommandResult r = ThroughPipe(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_EQ(r.output.find('\r'), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find('\033'), std::string::npos) << r.output;
    Lines lines;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), c.lines.size()) << r.output;
    std::sort(lines.begin(), lines.end() - 1);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
  }
  // The rip's line names the file it wrote.
  const Lines ripped = tl::test::ListDir(rips);
  ASSERT_EQ(ripped.size(), 1u);
}

// A parallel batch stopped by SIGTERM while both files run: one result line
// per file, one word of the stop for the whole run, and no status line
// drawn after the last result.
TEST_F(CliProgressTest, AStoppedParallelBatchSaysSoOnceAndDrawsNoLineAfterItsResults) {
  MakeSample(m_samples / "a.avi", 1, "160x120");
  MakeSample(m_samples / "b.avi", 1, "160x120");
  HeldInput a(m_work / "a.avi", tl::test::ReadFile(m_samples / "a.avi"));
  HeldInput b(m_work / "b.avi", tl::test::ReadFile(m_samples / "b.avi"));
  bool sent = false;
  const Watch stop = [&](const std::string& output) {
    if (sent || output.find("\r[0/2 done, 2 running]") == std::string::npos) return;
    for (const pid_t child : tl::test::ChildrenOf(getpid()))
      if (tl::test::CommandLineOf(child).find("tesselink-cli convert") != std::string::npos)
        sent = kill(child, SIGTERM) == 0;
  };
  const CommandResult r =
      OnTerminal({"convert", "--format", "0", "--out", "out", "--jobs", "2", "a.avi", "b.avi"}, {&a, &b}, stop);
  ASSERT_TRUE(sent) << r.output;
  const Lines screens = Screens(r.output);
  Lines stopped;
  std::copy_if(screens.begin(), screens.end(), std::back_inserter(stopped),
               [](const std::string& s) { return s.ends_with(" stopped"); });
  std::sort(stopped.begin(), stopped.end());
  EXPECT_EQ(stopped, (Lines{"[1/2] a.avi stopped", "[2/2] b.avi stopped"})) << r.output;
  const std::string word = "stopped by Terminated";
  const std::size_t first = r.output.find(word);
  ASSERT_NE(first, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find(word, first + 1), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("running]", r.output.rfind(" stopped\r")), std::string::npos) << r.output;
}

}  // namespace
