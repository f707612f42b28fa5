#pragma once
// An Xvfb server on a free display, for tests that drive real X11 windows.
// Header-only. Tests that use it skip under TSan (TL_TSAN_BUILD): Qt and
// its X connection are not built for it.
#include <signal.h>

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

  // Starts "Xvfb -displayfd 1 -nolisten tcp -noreset <options>"; the server
  // picks a free display and names it. Returns the display (":N"), or "" with
  // the reason in *why.
  // -noreset: by default the server resets whenever its last client leaves,
  // and drops every connection still in its handshake as it does. A test
  // polls with xdotool while the program starts, so the program's first
  // connection could meet such a reset and fail ("could not connect to
  // display"), the more often the busier the machine.
  std::string Start(const std::string& options, std::string* why) {
    if (!m_server.Start("Xvfb -displayfd 1 -nolisten tcp -noreset " + options, true, why)) return "";
    // The display number comes as a line of its own; anything the server
    // says on standard error shares the pipe.
    std::string out, number;
    char buffer[256];
    while (number.empty()) {
      const long n = m_server.Read(buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
      for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = out.substr(start, end - start);
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) number = line;
      }
    }
    if (number.empty()) {
      *why = "Xvfb did not name its display: " + out;
      return "";
    }
    // Keep reading what the server says, so that it never waits on a full pipe.
    m_drain = std::thread([this] {
      char sink[4096];
      while (m_server.Read(sink, sizeof sink) > 0) {
      }
    });
    return ":" + number;
  }

 private:
  ChildProcess m_server;
  std::thread m_drain;  // reads the server's output until it ends
};

}  // namespace tl::test
