// The probe's own cost: the whole probe (relay, identify parsing, log
// texts, list refill, scratch-file removal) against running the same
// identify command directly with its output drained and thrown away, on a
// DVD-Video folder made here with dvdauthor. Also shown: the same identify
// run with the real mencoder, bypassing the adapter. Runs alternate so that
// load on the machine falls on both sides alike; medians are compared.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "dvd/DvdDiscLists.h"
#include "dvd/DvdProbe.h"
#include "platform/CommandLine.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "tests/dvd/DvdFixture.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class CDiscardLog : public tl::ILogWindow {
 public:
  void SetText(const std::string& text) override { m_text = text; }

 private:
  std::string m_text;
};

// Spawns the command's words in folder, drains its output, waits.
void RunDirect(const std::vector<std::string>& words, const std::string& folder) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<std::string> copy = words;
  std::vector<char*> argv;
  for (auto& w : copy) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  char buffer[4095];
  while (rc == 0 && read(fds[0], buffer, sizeof buffer) > 0) {
  }
  close(fds[0]);
  if (rc == 0) waitpid(pid, nullptr, 0);
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
  const std::string device = tl::test::DvdFixture::Get().Device();
  tl::test::TempDir app;
  tl::test::PopulateAppDir(app.path());
  g_strAppDir = app.path();
  CDiscardLog log;
  // The lists a dialog would fill from each probe's result.
  tl::MemoryList titles, chapters, audio, subtitles;
  const CDvdDiscLists lists{&titles, &chapters, &audio, &subtitles};
  const DvdProbeReport fillLists = [&](const DvdProbeResult& result) { OnDvdInfoReady(lists, result.disc); };

  const std::string command = BuildDvdProbeCommand(device);
  std::vector<std::string> adapterWords = tl::SplitCommandLine(command);
  adapterWords[0] = app / "excodec.dll";
  std::vector<std::string> mencoderWords = adapterWords;
  mencoderWords[0] = "mencoder";

  std::vector<double> probe, direct, mencoder;
  bool allRead = true;
  auto runProbe = [&] {
    const auto start = Clock::now();
    DvdRunContext run(&log);
    allRead = DvdProbeThread(command, run, fillLists).read && allRead;
    probe.push_back(Seconds(Clock::now() - start));
  };
  auto runDirect = [&](const std::vector<std::string>& words, std::vector<double>& times) {
    const auto start = Clock::now();
    RunDirect(words, app.path());
    times.push_back(Seconds(Clock::now() - start));
  };
  for (int round = 0; round < rounds; ++round) {
    // Each side goes first in turn.
    if (round % 2 == 0) {
      runProbe();
      runDirect(adapterWords, direct);
    } else {
      runDirect(adapterWords, direct);
      runProbe();
    }
    runDirect(mencoderWords, mencoder);
  }

  const double p = Median(probe), d = Median(direct), m = Median(mencoder);
  std::printf("dvd probe, %d rounds, medians: probe %.1f ms, same command direct %.1f ms, mencoder direct %.1f ms\n",
              rounds, p * 1000, d * 1000, m * 1000);
  std::printf("probe / same command run directly: %.3fx (goal <= 1.05x)\n", p / d);
  std::printf("probe / mencoder run directly (adapter included): %.3fx\n", p / m);
  if (!allRead) std::printf("warning: a probe did not read the disc\n");
  return allRead ? 0 : 1;
}
