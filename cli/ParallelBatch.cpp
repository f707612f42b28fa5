#include "cli/ParallelBatch.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <thread>

#include "cli/BatchChild.h"
#include "cli/CliProgress.h"
#include "cli/ExitCodes.h"
#include "cli/SteadyClock.h"
#include "convert/BatchPlan.h"
#include "convert/ConvertWorker.h"
#include "itunes/ITunesImport.h"
#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "platform/StopRegistry.h"

namespace {

enum class FileState : unsigned char { Waiting, Running, Converted, Failed, AlreadyDone };

// How often the batch looks for ended children while it reads their
// progress, and redraws the line when only speed and time left changed.
constexpr int kPollMs = 100;

// What a child last reported of its file; the fraction never goes back (a
// file's second run starts its own count over).
struct FileProgress {
  double fraction = 0;
  std::optional<double> speed, length;
  double bytes = 0;  // the input's size, to guess the length of a file not yet measured
};

std::string OwnProgram() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? tl::AppProgram("tesselink-cli") : exe.string();
}

class CParallelBatch {
 public:
  CParallelBatch(const ParallelBatchRequest& request, tl::CCliInterrupt& interrupt)
      : m_request(request),
        m_interrupt(interrupt),
        m_plan(PlanBatch(request.files, request.outDir, request.format)),
        m_states(m_plan.size(), FileState::Waiting),
        m_progress(m_plan.size()),
        m_program(OwnProgram()),
        m_jobs(std::clamp<size_t>(static_cast<size_t>(std::max(request.jobs, 1)), 1, m_plan.size())) {}

  // Main thread only: the children are spawned and reaped from it (a child
  // learns of its parent's end through the thread that started it).
  int Run() {
    assert(std::this_thread::get_id() == m_owner);
    // The worker announces and makes a missing folder for its first file;
    // here it is done once before the children start, or each would say it.
    EnsureOutputFolder(OutputFolderWithSeparator(m_request.outDir),
                       [](const std::string& text) { std::cerr << text << std::flush; });
    if (m_request.resume) SkipConvertedFiles();
    MeasureInputs();
    if (!m_interrupt.StartStoppable([] { return true; })) return tl::EndInterruptedRun(m_interrupt.Signal());
    while (StartWhileRoom() > 0) {
      ReadProgress();
      ShowCounts();
      TakeEndedChild();
      ImportInOrder();
    }
    ImportInOrder();  // after files that could not even start
    m_view.ShowStatus({});
    if (const int signal = m_interrupt.Signal()) return tl::EndInterruptedRun(signal);
    PrintSummary();
    if (m_badEntry) return tl::kExitBadEntry;
    return m_failed ? tl::kExitRunFailed : tl::kExitDone;
  }

 private:
  struct Running {
    std::unique_ptr<CBatchChild> child;
    size_t index = 0;
  };

  // Main thread: files whose output a run before this one has made.
  void SkipConvertedFiles() {
    for (size_t i = 0; i < m_plan.size(); ++i) {
      std::error_code ec;
      if (!std::filesystem::exists(m_plan[i].output, ec)) continue;
      m_states[i] = FileState::AlreadyDone;
      m_view.SkipFile(Label(i), m_plan[i].output);
    }
  }

  void MeasureInputs() {
    for (size_t i = 0; i < m_plan.size(); ++i) {
      std::error_code ec;
      const auto bytes = std::filesystem::file_size(m_plan[i].input, ec);
      m_progress[i].bytes = ec ? 0 : static_cast<double>(bytes);
    }
  }

  std::string Label(size_t index) const {
    return "[" + std::to_string(index + 1) + "/" + std::to_string(m_plan.size()) + "] " +
           std::filesystem::path(m_plan[index].input).filename().string();
  }

  // Main thread: waits up to kPollMs for a report of any running child and
  // takes every complete line reported so far.
  void ReadProgress() {
    std::vector<pollfd> fds;
    for (const auto& [pid, running] : m_running)
      if (running.child->ProgressFd() >= 0) fds.push_back({running.child->ProgressFd(), POLLIN, 0});
    if (fds.empty()) return;
    if (poll(fds.data(), fds.size(), kPollMs) <= 0) return;
    for (auto& [pid, running] : m_running) {
      FileProgress& file = m_progress[running.index];
      for (const std::string& line : running.child->TakeProgressLines()) {
        tl::ProgressReport report;
        if (!tl::ReadProgressReport(line, &report)) continue;
        if (report.fraction) file.fraction = std::max(file.fraction, std::min(*report.fraction, 1.0));
        file.speed = report.speed;
        if (report.length) file.length = report.length;
      }
    }
  }

  // Main thread: the count, and on a terminal the whole batch's percentage,
  // speed and time left. Files weigh by their length; one whose child has
  // not told it yet is guessed from its size at the seconds per byte of the
  // files measured (by its size alone while none is). Files done by an
  // earlier run are no part of this run's work.
  void ShowCounts() {
    const auto done = std::count_if(m_states.begin(), m_states.end(), [](FileState s) {
      return s == FileState::Converted || s == FileState::Failed || s == FileState::AlreadyDone;
    });
    std::string text = "[" + std::to_string(done) + "/" + std::to_string(m_plan.size()) + " done, " +
                       std::to_string(m_running.size()) + " running]";
    double knownSeconds = 0, knownBytes = 0, speed = 0;
    bool reported = false;
    for (size_t i = 0; i < m_plan.size(); ++i) {
      if (m_states[i] == FileState::AlreadyDone) continue;
      const FileProgress& file = m_progress[i];
      if (file.length) {
        knownSeconds += *file.length;
        knownBytes += file.bytes;
      }
      if (m_states[i] == FileState::Running && file.speed) speed += *file.speed;
      reported |= file.fraction > 0 || m_states[i] == FileState::Converted || m_states[i] == FileState::Failed;
    }
    const bool inSeconds = knownSeconds > 0 && knownBytes > 0;
    double whole = 0, left = 0;
    for (size_t i = 0; i < m_plan.size(); ++i) {
      if (m_states[i] == FileState::AlreadyDone) continue;
      const FileProgress& file = m_progress[i];
      const double weight = file.length ? *file.length
                            : inSeconds ? file.bytes * knownSeconds / knownBytes
                                        : file.bytes;
      const bool ended = m_states[i] == FileState::Converted || m_states[i] == FileState::Failed;
      whole += weight;
      left += weight * (ended ? 0.0 : 1.0 - file.fraction);
    }
    int percent = -1;
    if (reported && whole > 0) {
      percent = static_cast<int>(std::floor((whole - left) / whole * 100 + 1e-9));
      char part[64];
      std::snprintf(part, sizeof part, "  %d%%", percent);
      text += part;
      if (speed > 0) {
        std::snprintf(part, sizeof part, "  %.1fx", speed);
        text += part;
        if (inSeconds) text += "  " + tl::ClockText(left / speed) + " left";
      }
    }
    // Each new percentage and count is shown; speed and time left, which
    // change with every report, at most every kPollMs.
    const long long now = tl::SteadyNowMs();
    if (text == m_shownStatus) return;
    const bool sameHead = percent == m_shownPercent && done == m_shownDone;
    if (sameHead && now - m_shownAtMs < kPollMs) return;
    m_view.ShowStatus(text);
    m_shownStatus = text;
    m_shownPercent = percent;
    m_shownDone = done;
    m_shownAtMs = now;
  }

  // Main thread.
  void PrintSummary() {
    const auto count = [&](FileState state) {
      return static_cast<int>(std::count(m_states.begin(), m_states.end(), state));
    };
    m_view.PrintSummary(count(FileState::Converted), count(FileState::Failed));
  }

  std::vector<std::string> ChildArgs(const PlannedFile& file, size_t index) const {
    std::vector<std::string> args = {m_program, "convert",       "--format", std::to_string(m_request.format),
                                     "--out",   m_request.outDir};
    if (m_request.clip) args.insert(args.end(), {"--clip", m_request.clipStart, m_request.clipDuration});
    if (m_request.verbose) args.push_back("--verbose");
    args.insert(args.end(), {kBatchPositionOption, std::to_string(index + 1) + "/" + std::to_string(m_plan.size())});
    args.insert(args.end(), {kProgressFdOption, std::to_string(kChildProgressFd)});
    args.insert(args.end(), {kOutputPathOption, file.output, "--jobs", "1", "--", file.input});
    return args;
  }

  // Main thread. Returns how many children run.
  size_t StartWhileRoom() {
    for (;;) {
      while (m_next < m_plan.size() && m_states[m_next] == FileState::AlreadyDone) ++m_next;
      if (m_badEntry || m_running.size() >= m_jobs || m_next >= m_plan.size() || m_children.Stopped()) break;
      auto child = std::make_unique<CBatchChild>();
      int error = 0;
      // Started and registered in one step: a stop reaches every child that starts.
      const pid_t pid = tl::CStopRegistry::RunUnlessStopped(m_children, [&] {
        error = child->Start(m_program, ChildArgs(m_plan[m_next], m_next), tl::WorkDir());
        return error == 0 ? child->Pid() : 0;
      });
      if (pid == 0 && error == 0) break;  // stopped meanwhile
      const size_t index = m_next++;
      if (error != 0) {
        m_view.Interject([&] {
          std::cerr << "tesselink-cli convert: cannot start the conversion of " << m_plan[index].input << ": "
                    << std::strerror(error) << '\n'
                    << std::flush;
        });
        m_states[index] = FileState::Failed;
        m_failed = true;
        continue;
      }
      m_states[index] = FileState::Running;
      m_running.emplace(pid, Running{std::move(child), index});
    }
    return m_running.size();
  }

  // Main thread. The ended child is looked at before it is reaped: until
  // then its pid cannot be reused, so a stop never signals a stranger.
  // Does not wait: ReadProgress does, while the children report.
  void TakeEndedChild() {
    siginfo_t info{};
    if (waitid(P_ALL, 0, &info, WEXITED | WNOWAIT | WNOHANG) != 0) {
      if (errno == ECHILD) AbandonRunning();
      return;
    }
    if (info.si_pid == 0) {
      // Without a progress pipe to wait on, ReadProgress did not wait.
      if (std::none_of(m_running.begin(), m_running.end(),
                       [](const auto& r) { return r.second.child->ProgressFd() >= 0; }))
        poll(nullptr, 0, kPollMs);
      return;
    }
    Running ended;
    tl::CStopRegistry::Unregister(m_children, info.si_pid);
    if (const auto found = m_running.find(info.si_pid); found != m_running.end()) {
      ended = std::move(found->second);
      m_running.erase(found);
    }
    int status = 0;
    while (waitpid(info.si_pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended.child) return;
    m_view.Interject([&] { ended.child->PrintLog(); });
    Record(ended.index, status);
  }

  // Cannot happen while the children are ours; kept so the loop always ends.
  void AbandonRunning() {
    for (auto& [pid, running] : m_running) {
      tl::CStopRegistry::Unregister(m_children, pid);
      m_states[running.index] = FileState::Failed;
    }
    m_running.clear();
    m_failed = true;
  }

  void Record(size_t index, int status) {
    const bool exited = WIFEXITED(status);
    const int code = exited ? WEXITSTATUS(status) : -1;
    m_states[index] = exited && code == tl::kExitDone ? FileState::Converted : FileState::Failed;
    if (exited && code == tl::kExitBadEntry) {
      // The one-at-a-time batch stops at such an entry: take no further file.
      m_badEntry = true;
    } else if (code != tl::kExitDone && !m_interrupt.Signal()) {
      m_failed = true;
    }
  }

  // Main thread. Imports follow the batch's order, as the one-at-a-time
  // batch makes them, so the library and its playlist come out the same.
  void ImportInOrder() {
    while (m_nextImport < m_next && m_states[m_nextImport] != FileState::Running) {
      const size_t index = m_nextImport++;
      if (!m_request.library || m_states[index] != FileState::Converted || m_interrupt.Signal()) continue;
      if (!ImportToITunes(tl::QuotePath(m_plan[index].output), &m_view).ok()) m_failed = true;
    }
  }

  const ParallelBatchRequest& m_request;
  tl::CCliInterrupt& m_interrupt;
  const std::vector<PlannedFile> m_plan;
  std::vector<FileState> m_states;       // main thread
  std::vector<FileProgress> m_progress;  // main thread
  const std::string m_program;
  const size_t m_jobs;
  const std::thread::id m_owner = std::this_thread::get_id();
  tl::CCliProgress m_view{stdout, tl::ChooseCliOutput(m_request.verbose, STDOUT_FILENO), {kImportingText}};
  size_t m_next = 0;                   // main thread: the next file to start
  size_t m_nextImport = 0;             // main thread
  bool m_failed = false;               // main thread
  bool m_badEntry = false;             // main thread
  std::map<pid_t, Running> m_running;  // main thread
  std::string m_shownStatus;           // main thread: the last ShowCounts line
  int m_shownPercent = -1;
  long m_shownDone = 0;
  long long m_shownAtMs = 0;
  // The children a stop must reach: each gets SIGTERM (at its default action
  // in every child, whatever this program was started with) and ends as a
  // stopped run of its own would.
  tl::ProcessHandle m_children{0, tl::StopBy::Terminate};
};

}  // namespace

int UsableCoreCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// One more than the cores: while one file's tool starts up, probes its input
// or waits on the disk, another keeps the core busy. bench_jobs measured it
// best overall across the WMV, MPEG-4, x264 and MP3 formats on two cores.
int DefaultConvertJobs() { return UsableCoreCount() + 1; }

int RunParallelBatch(const ParallelBatchRequest& request, tl::CCliInterrupt& interrupt) {
  if (request.files.empty()) return tl::kExitDone;
  CParallelBatch batch(request, interrupt);
  return batch.Run();
}

void FollowParentProcess(int progressFd) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (progressFd < 0) return;
  pollfd pipe{progressFd, 0, 0};
  if (poll(&pipe, 1, 0) == 1 && (pipe.revents & POLLERR)) kill(getpid(), SIGTERM);
}
