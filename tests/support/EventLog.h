#pragma once
// A log window that keeps what it is told, texts and events alike, in the
// order it came, one line each: "text: ...", "began conversion FILE",
// "ended conversion failed: WHY", "import began FILE", "import ended ok FILE".
#include <mutex>
#include <string>
#include <vector>

#include "platform/Controls.h"

namespace tl::test {

inline const char* RunKindName(RunKind kind) {
  switch (kind) {
    case RunKind::Conversion:
      return "conversion";
    case RunKind::PrePass:
      return "pre-pass";
    case RunKind::Decode:
      return "decode";
    case RunKind::Rip:
      return "rip";
    case RunKind::PostConversion:
      return "post-conversion";
  }
  return "?";
}

class EventLog : public ILogWindow {
 public:
  void SetText(const std::string& text) override { Add("text: " + text); }
  void RunBegan(RunKind kind, const std::string& file) override {
    Add(std::string("began ") + RunKindName(kind) + " " + file);
  }
  void RunEnded(RunKind kind, RunEnd end, const std::string& why) override {
    const char* how = end == RunEnd::Done ? "done" : end == RunEnd::Failed ? "failed" : "stopped";
    Add(std::string("ended ") + RunKindName(kind) + " " + how + (why.empty() ? "" : ": " + why));
  }
  void ImportBegan(const std::string& file) override { Add("import began " + file); }
  void ImportEnded(const std::string& file, bool ok, const std::string& why) override {
    Add(std::string("import ended ") + (ok ? "ok " : "failed ") + file + (why.empty() ? "" : ": " + why));
  }
  std::vector<std::string> Lines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
  }
  // The event lines only.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const std::string& line : Lines())
      if (line.rfind("text: ", 0) != 0) events.push_back(line);
    return events;
  }

 private:
  void Add(std::string line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(std::move(line));
  }
  mutable std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

}  // namespace tl::test
