#pragma once
// An Xvfb server on a free display, for tests that drive real X11 windows.
// Header-only. Tests that use it skip under TSan (TL_TSAN_BUILD): Qt and
// its X connection are not built for it.
#include <signal.h>
#include <unistd.h>

#include <random>
#include <string>
#include <thread>

#include "platform/ChildProcess.h"

#if defined(__SANITIZE_THREAD__)
#define TL_TSAN_BUILD 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TL_TSAN_BUILD 1
#endif
#endif

namespace tl::test {

class XvfbServer {
 public:
  XvfbServer() = default;
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  ~XvfbServer() {
    if (m_server.Pid() > 0 && kill(m_server.Pid(), 0) == 0) {
      kill(m_server.Pid(), SIGTERM);
      if (m_drain.joinable()) m_drain.join();
      m_server.WaitForEnd();
      m_server.Reap();
    }
    if (m_drain.joinable()) m_drain.join();
  }

  // Starts "Xvfb :N -displayfd 1 -nolisten tcp -noreset <options>" and
  // returns the display (":N") once the server takes connections, or "" with
  // the reason in *why.
  // The display number is picked at random from a wide range rather than
  // by the server's own scan from :0 up: tests start servers side by side,
  // and servers scanning the same low numbers at the same moment (or one
  // taking the number a server still shutting down gives up) were seen to
  // leave a display nobody could connect to. A taken number makes the
  // server end at once; another is tried.
  // -noreset: by default the server resets whenever its last client leaves,
  // and drops every connection still in its handshake as it does. A test
  // polls with xdotool while the program starts, so the program's first
  // connection could meet such a reset and fail ("could not connect to
  // display"), the more often the busier the machine.
  std::string Start(const std::string& options, std::string* why) {
    std::mt19937 pick(std::random_device{}() ^ static_cast<unsigned>(getpid()));
    for (int attempt = 0; attempt < 8; ++attempt) {
      const std::string display = ":" + std::to_string(std::uniform_int_distribution<int>(100, 29999)(pick));
      if (!m_server.Start("Xvfb " + display + " -displayfd 1 -nolisten tcp -noreset " + options, true, why)) return "";
      if (WaitUntilNamed(why)) {
        // Keep reading what the server says, so that it never waits on a full pipe.
        m_drain = std::thread([this] {
          char sink[4096];
          while (m_server.Read(sink, sizeof sink) > 0) {
          }
        });
        return display;
      }
      m_server.WaitForEnd();
      m_server.Reap();
    }
    return "";
  }

 private:
  // Reads the server's output until it names its display, which it does once
  // it takes connections; false when it ended first (the number was taken).
  bool WaitUntilNamed(std::string* why) {
    std::string out;
    char buffer[256];
    for (;;) {
      const long n = m_server.Read(buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
      for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = out.substr(start, end - start);
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) return true;
      }
    }
    *why = "Xvfb did not name its display: " + out;
    return false;
  }

  ChildProcess m_server;
  std::thread m_drain;  // reads the server's output until it ends
};

}  // namespace tl::test
