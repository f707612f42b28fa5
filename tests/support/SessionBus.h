#pragma once
// A D-Bus session bus of the test's own ("dbus-daemon --session"), so that
// what the program says on the bus (its accessible windows) stays between it
// and the test. Services the program asks for are started by the bus on
// demand, as on a desktop: the accessibility bus (at-spi-bus-launcher, which
// runs a bus of its own, and the registry, at-spi2-registryd). They inherit
// the bus's environment at that moment, so start the bus only once DISPLAY,
// HOME and the XDG folders are the test's. They stay in the bus's process
// group, which the destructor ends whole. Header-only.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace tl::test {

class SessionBus {
 public:
  SessionBus() = default;
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;
  ~SessionBus() { Stop(); }

  // Ends the bus and every service it started.
  void Stop() {
    if (m_bus.Pid() <= 0 || m_stopped) return;
    m_stopped = true;
    const pid_t group = m_bus.Pid();
    kill(-group, SIGTERM);
    // Services the bus started are not its children once it is gone: wait
    // for the whole group, not only the bus, and kill what stays.
    if (!WaitUntilGroupEnded(group, std::chrono::seconds(10))) {
      kill(-group, SIGKILL);
      WaitUntilGroupEnded(group, std::chrono::seconds(10));
    }
    if (m_drain.joinable()) m_drain.join();
    m_bus.WaitForEnd();
    m_bus.Reap();
  }

  // Starts the bus and returns its address, or "" with the reason in *why.
  // The address is also put in DBUS_SESSION_BUS_ADDRESS, for every program
  // the test starts afterwards.
  std::string Start(std::string* why) {
    if (!m_bus.Start("dbus-daemon --session --nofork --print-address=1", true, why)) return "";
    std::string out;
    char buffer[256];
    while (out.find('\n') == std::string::npos) {
      if (!m_bus.WaitForOutput(10000)) {
        *why = "dbus-daemon named no address within 10 s: " + out;
        return "";
      }
      const long n = m_bus.Read(buffer, sizeof buffer);
      if (n <= 0) {
        *why = "dbus-daemon ended: " + out;
        return "";
      }
      out.append(buffer, static_cast<size_t>(n));
    }
    const std::string address = out.substr(0, out.find('\n'));
    // The services' messages come on the same pipe: keep reading it, so that
    // nobody waits on a full pipe.
    m_drain = std::thread([this] {
      char sink[4096];
      while (m_bus.Read(sink, sizeof sink) > 0) {
      }
    });
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    return address;
  }

  pid_t Group() const { return m_bus.Pid(); }

  // Whether a process of the group other than zombies runs.
  static bool GroupRuns(pid_t group) {
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return false;
    bool runs = false;
    while (dirent* entry = readdir(proc)) {
      if (std::atoi(entry->d_name) <= 0) continue;
      // /proc/<pid>/stat: pid (comm) state ppid pgrp ...; comm may hold spaces.
      const std::string stat = ReadFile(std::string("/proc/") + entry->d_name + "/stat");
      const size_t close = stat.rfind(')');
      if (close == std::string::npos) continue;
      char state = 0;
      int parent = 0, pgrp = 0;
      if (sscanf(stat.c_str() + close + 1, " %c %d %d", &state, &parent, &pgrp) == 3 && pgrp == group && state != 'Z') {
        runs = true;
        break;
      }
    }
    closedir(proc);
    return runs;
  }

 private:
  static bool WaitUntilGroupEnded(pid_t group, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (GroupRuns(group)) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  ChildProcess m_bus;
  bool m_stopped = false;
  std::thread m_drain;  // reads what the bus and its services say
};

}  // namespace tl::test
