#include "cli/CliInterrupt.h"

#include <signal.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/OutputLedger.h"

namespace tl {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

bool IgnoredNow(int signal) {
  struct sigaction action {};
  return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

// Read once, before anything is blocked: a blocked signal is queued even
// while it is ignored, so one ignored at start must never join the set.
// The dispositions are never changed afterwards (until DieBySignal), so the
// set stays the same for every thread.
sigset_t StopSignals() {
  static const sigset_t set = [] {
    sigset_t s;
    sigemptyset(&s);
    for (const int signal : kStopSignals)
      if (!IgnoredNow(signal)) sigaddset(&s, signal);
    return s;
  }();
  return set;
}

}  // namespace

void BlockStopSignals() {
  const sigset_t set = StopSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int EndInterruptedRun(int signal) {
  std::fprintf(stderr, "\ntesselink-cli: stopped by %s\n", strsignal(signal));
  for (const std::string& path : RemoveInterruptedOutputs())
    std::fprintf(stderr, "tesselink-cli: %s was not finished; nothing was written under that name\n", path.c_str());
  std::fflush(stderr);
  return InterruptExitCode(signal);
}

void DieBySignal(int signal) {
  std::fflush(stdout);
  std::fflush(stderr);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  // Only this signal: another one pending on this thread (a SIGPIPE from a
  // write) must not end the program in its stead.
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  _exit(InterruptExitCode(signal));  // a signal whose default is to go on
}

void StopIfReaderGone(std::FILE* stream) {
  if (!std::ferror(stream) || errno != EPIPE) return;
  std::clearerr(stream);
  static std::atomic<bool> sent{false};
  const sigset_t taken = StopSignals();
  if (sigismember(&taken, SIGPIPE) == 1 && !sent.exchange(true)) kill(getpid(), SIGPIPE);
}

CCliInterrupt::CCliInterrupt(std::function<void(int)> onIdle) : m_onIdle(std::move(onIdle)) {
  BlockStopSignals();
  m_watcher = std::thread([this] { Watch(); });
}

// Runs on the watcher thread only. The short timeout lets Finish end it
// without a signal of its own.
void CCliInterrupt::Watch() {
  const sigset_t set = StopSignals();
  while (!m_quit.load()) {
    const timespec timeout{0, 50 * 1000 * 1000};
    const int signal = sigtimedwait(&set, nullptr, &timeout);
    if (signal > 0) Take(signal);
  }
}

// Runs on the watcher thread only. Only the first signal counts: a second
// Ctrl-C while the work stops changes nothing.
void CCliInterrupt::Take(int signal) {
  bool stoppable = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_signal.load() != 0) return;
    m_signal = signal;
    stoppable = m_stoppable;
  }
  if (stoppable)
    CStopRegistry::StopEverything();
  else if (m_onIdle)
    m_onIdle(signal);
}

bool CCliInterrupt::StartStoppable(const std::function<bool()>& start) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_signal.load() != 0) return false;
  // Marked together with the start under the lock: a signal is taken either
  // before the start (nothing starts) or after it (the registry stops it).
  const bool started = start();
  m_stoppable = true;
  return started;
}

int CCliInterrupt::Finish() {
  if (m_watcher.joinable()) {
    assert(m_watcher.get_id() != std::this_thread::get_id());
    m_quit = true;
    m_watcher.join();
  }
  return Signal();
}

}  // namespace tl
