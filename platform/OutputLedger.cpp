#include "platform/OutputLedger.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace tl {
namespace {

enum class Writing { Running, CutShort };

struct Ledger {
  std::mutex mutex;
  std::map<std::string, Writing> files;
  bool stopping = false;
};

// Never destroyed: a job thread of the windows may note a file while the
// program ends.
Ledger& TheLedger() {
  static Ledger* ledger = new Ledger;
  return *ledger;
}

}  // namespace

void NoteOutputStarted(const std::string& path) {
  Ledger& ledger = TheLedger();
  std::lock_guard<std::mutex> lock(ledger.mutex);
  ledger.files[path] = Writing::Running;
}

void NoteOutputEnded(const std::string& path, const RunOutcome& outcome) {
  Ledger& ledger = TheLedger();
  std::lock_guard<std::mutex> lock(ledger.mutex);
  if (outcome.kind == RunOutcome::Clean || !ledger.stopping)
    ledger.files.erase(path);
  else
    ledger.files[path] = Writing::CutShort;
}

void MarkOutputsStopping() {
  Ledger& ledger = TheLedger();
  std::lock_guard<std::mutex> lock(ledger.mutex);
  ledger.stopping = true;
}

std::vector<std::string> InterruptedOutputs() {
  Ledger& ledger = TheLedger();
  std::lock_guard<std::mutex> lock(ledger.mutex);
  std::vector<std::string> paths;
  for (const auto& entry : ledger.files) paths.push_back(entry.first);
  return paths;
}

std::vector<std::string> RemoveInterruptedOutputs() {
  std::vector<std::string> removed;
  for (const std::string& path : InterruptedOutputs()) {
    std::error_code ec;
    if (std::filesystem::remove(path, ec)) removed.push_back(path);
  }
  Ledger& ledger = TheLedger();
  std::lock_guard<std::mutex> lock(ledger.mutex);
  ledger.files.clear();
  return removed;
}

}  // namespace tl
