// Start and end of a batch: one worker at a time.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "convert/BusyFlag.h"
#include "convert/ConvertPipelines.h"
#include "convert/ConvertWorker.h"

namespace {

struct BatchState {
  std::mutex mutex;
  std::condition_variable ended;
  bool running = false;
  ConvertBatchResult last;
};

// Never destroyed: a worker may still run while the program exits.
BatchState& Batch() {
  static BatchState* state = new BatchState;
  return *state;
}

void RunBatch() {
  const int result = ConvertWorker();
  BatchState& batch = Batch();
  std::lock_guard<std::mutex> lock(batch.mutex);
  batch.last.workerResult = result;
  batch.last.failedRuns = g_nFailedRuns.load();
  batch.running = false;
  batch.ended.notify_all();
}

}  // namespace

bool StartConvertBatch(const std::string& outDir, const std::string& clipStart, const std::string& clipDuration) {
  BatchState& batch = Batch();
  {
    std::lock_guard<std::mutex> lock(batch.mutex);
    if (batch.running) return false;
    batch.running = true;
  }
  g_bFirstRound = true;
  ClearBusyFlag();
  g_strOutDirField = outDir;
  g_strClipStart = clipStart.empty() ? "0" : clipStart;
  g_strClipDuration = clipDuration.empty() ? "30" : clipDuration;
  g_nFailedRuns = 0;
  std::thread(RunBatch).detach();
  return true;
}

bool IsConvertBatchRunning() {
  BatchState& batch = Batch();
  std::lock_guard<std::mutex> lock(batch.mutex);
  return batch.running;
}

ConvertBatchResult WaitConvertBatch() {
  BatchState& batch = Batch();
  std::unique_lock<std::mutex> lock(batch.mutex);
  batch.ended.wait(lock, [&] { return !batch.running; });
  return batch.last;
}
