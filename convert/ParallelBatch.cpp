#include "convert/ParallelBatch.h"

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "convert/BatchChild.h"
#include "convert/BatchPlan.h"
#include "convert/ConvertWorker.h"
#include "itunes/ITunesImport.h"
#include "platform/CliProgress.h"
#include "platform/CommandLine.h"
#include "platform/Paths.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitRunFailed = 1;
constexpr int kExitBadEntry = 2;

enum class FileState : unsigned char { Waiting, Running, Converted, Failed };

std::string OwnProgram() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? tl::AppProgram("tesselink-cli") : exe.string();
}

// The worker announces and makes a missing folder for its first file; here
// it is done once before the children start, or each would say it.
void EnsureOutputFolder(const std::string& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return;
  std::cerr << MissingFolderText(folder) << std::flush;
  std::filesystem::create_directories(folder, ec);
}

// The children a stop must reach. The run's signal watch keeps it (with
// the stop) after the batch has ended, when a stop reaches nobody.
class CStopList {
 public:
  // Runs start (which returns the started child's pid, or 0) unless a stop
  // came first, and lists the child under the same lock: a stop reaches
  // every child that starts. Returns the pid, or 0.
  pid_t StartUnlessStopped(const std::function<pid_t()>& start) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped) return 0;
    const pid_t pid = start();
    if (pid > 0) m_pids.insert(pid);
    return pid;
  }
  // Before the child is reaped, so that its pid is never reused while listed.
  void Forget(pid_t pid) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pids.erase(pid);
  }
  // Any thread: each child gets the signal that stopped this program and
  // ends as a stopped run of its own would; no further child starts.
  void StopAll(int signal) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = true;
    for (const pid_t pid : m_pids) kill(pid, signal > 0 ? signal : SIGTERM);
  }
  bool Stopped() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopped;
  }

 private:
  std::mutex m_mutex;
  std::set<pid_t> m_pids;  // guarded by m_mutex
  bool m_stopped = false;  // guarded by m_mutex
};

class CParallelBatch {
 public:
  CParallelBatch(const ParallelBatchRequest& request, tl::CCliInterrupt& interrupt)
      : m_request(request),
        m_interrupt(interrupt),
        m_plan(PlanBatch(request.files, request.outDir, request.format)),
        m_states(m_plan.size(), FileState::Waiting),
        m_program(OwnProgram()),
        m_jobs(std::clamp<size_t>(static_cast<size_t>(std::max(request.jobs, 1)), 1, m_plan.size())) {}

  // Main thread only: the children are spawned and reaped from it (a child
  // learns of its parent's end through the thread that started it).
  int Run() {
    assert(std::this_thread::get_id() == m_owner);
    EnsureOutputFolder(OutputFolderWithSeparator(m_request.outDir));
    if (!m_interrupt.StartStoppable([] { return true; },
                                    [stops = m_stops, &interrupt = m_interrupt] { stops->StopAll(interrupt.Signal()); }))
      return tl::EndInterruptedRun(m_interrupt.Signal());
    while (StartWhileRoom() > 0) {
      ShowCounts();
      TakeEndedChild();
      ImportInOrder();
    }
    ImportInOrder();  // after files that could not even start
    m_view.ShowStatus({});
    if (const int signal = m_interrupt.Signal()) return tl::EndInterruptedRun(signal);
    PrintSummary();
    if (m_badEntry) return kExitBadEntry;
    return m_failed ? kExitRunFailed : kExitDone;
  }

 private:
  struct Running {
    std::unique_ptr<CBatchChild> child;
    size_t index = 0;
  };

  // Main thread.
  void ShowCounts() {
    const auto done = std::count_if(m_states.begin(), m_states.end(),
                                    [](FileState s) { return s == FileState::Converted || s == FileState::Failed; });
    m_view.ShowStatus("[" + std::to_string(done) + "/" + std::to_string(m_plan.size()) + " done, " +
                      std::to_string(m_running.size()) + " running]");
  }

  // Main thread.
  void PrintSummary() {
    const auto count = [&](FileState state) {
      return static_cast<int>(std::count(m_states.begin(), m_states.end(), state));
    };
    m_view.PrintSummary(count(FileState::Converted), count(FileState::Failed));
  }

  std::vector<std::string> ChildArgs(const PlannedFile& file, size_t index) const {
    std::vector<std::string> args = {m_program, "convert", "--format", std::to_string(m_request.format),
                                     "--out", m_request.outDir};
    if (m_request.clip) args.insert(args.end(), {"--clip", m_request.clipStart, m_request.clipDuration});
    if (m_request.verbose) args.push_back("--verbose");
    args.insert(args.end(),
                {kBatchPositionOption, std::to_string(index + 1) + "/" + std::to_string(m_plan.size())});
    args.insert(args.end(), {kOutputPathOption, file.output, "--jobs", "1", "--", file.input});
    return args;
  }

  // Main thread. Returns how many children run.
  size_t StartWhileRoom() {
    while (!m_badEntry && m_running.size() < m_jobs && m_next < m_plan.size() && !m_stops->Stopped()) {
      auto child = std::make_unique<CBatchChild>();
      int error = 0;
      const pid_t pid = m_stops->StartUnlessStopped([&] {
        error = child->Start(m_program, ChildArgs(m_plan[m_next], m_next), tl::WorkDir());
        return error == 0 ? child->Pid() : 0;
      });
      if (pid == 0 && error == 0) break;  // stopped meanwhile
      const size_t index = m_next++;
      if (error != 0) {
        m_view.Interject([&] {
          std::cerr << "tesselink-cli convert: cannot start the conversion of " << m_plan[index].input << ": "
                    << std::strerror(error) << '\n' << std::flush;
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
  void TakeEndedChild() {
    siginfo_t info{};
    if (waitid(P_ALL, 0, &info, WEXITED | WNOWAIT) != 0) {
      if (errno == ECHILD) AbandonRunning();
      return;
    }
    Running ended;
    m_stops->Forget(info.si_pid);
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
      m_stops->Forget(pid);
      m_states[running.index] = FileState::Failed;
    }
    m_running.clear();
    m_failed = true;
  }

  void Record(size_t index, int status) {
    const bool exited = WIFEXITED(status);
    const int code = exited ? WEXITSTATUS(status) : -1;
    m_states[index] = exited && code == kExitDone ? FileState::Converted : FileState::Failed;
    if (exited && code == kExitBadEntry) {
      // The one-at-a-time batch stops at such an entry: take no further file.
      m_badEntry = true;
    } else if (code != kExitDone && !m_interrupt.Signal()) {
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
  std::vector<FileState> m_states;  // main thread
  const std::string m_program;
  const size_t m_jobs;
  const std::thread::id m_owner = std::this_thread::get_id();
  tl::CCliProgress m_view{stdout, tl::ChooseCliOutput(m_request.verbose, STDOUT_FILENO), {}, kImportingText};
  size_t m_next = 0;        // main thread: the next file to start
  size_t m_nextImport = 0;  // main thread
  bool m_failed = false;    // main thread
  bool m_badEntry = false;  // main thread
  std::map<pid_t, Running> m_running;  // main thread
  const std::shared_ptr<CStopList> m_stops = std::make_shared<CStopList>();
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
  if (request.files.empty()) return kExitDone;
  CParallelBatch batch(request, interrupt);
  return batch.Run();
}

void FollowParentProcess() { prctl(PR_SET_PDEATHSIG, SIGTERM); }
