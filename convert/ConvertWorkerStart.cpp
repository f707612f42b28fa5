// Start and end of a batch: one worker at a time.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "convert/BusyFlag.h"
#include "convert/ConvertPipelines.h"
#include "convert/ConvertWorker.h"
#include "convert/ToolRunner.h"

namespace {

struct BatchState {
  std::mutex mutex;
  std::condition_variable ended;
  bool running = false;
  ConvertBatchResult last;
  std::thread worker;  // joined by the next start or by a wait
};

// Never destroyed: the worker thread's end is awaited through it, so it must
// outlive every caller of WaitConvertBatch during the program's end.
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
  batch.last.convertedFiles = g_nConvertedFiles.load();
  batch.last.failedFiles = g_nFailedFiles.load() + (result == kWorkerBadEntry ? 1 : 0);
  batch.last.stopped = ConvertBatchStopped();
  batch.running = false;
  batch.ended.notify_all();
}

// Takes the finished worker's thread out of the state (under the lock) so
// that it is joined once, by whoever comes first.
std::thread TakeEndedWorker(BatchState& batch) { return std::move(batch.worker); }

void JoinIfAny(std::thread thread) {
  if (thread.joinable()) thread.join();
}

}  // namespace

bool StartConvertBatch(const std::string& outDir, const std::string& clipStart, const std::string& clipDuration) {
  BatchState& batch = Batch();
  std::thread previous;
  {
    std::lock_guard<std::mutex> lock(batch.mutex);
    if (batch.running) return false;
    batch.running = true;
    previous = TakeEndedWorker(batch);
  }
  JoinIfAny(std::move(previous));
  AllowCodecRuns();
  g_bFirstRound = true;
  ClearBusyFlag();
  g_strOutDirField = outDir;
  g_strClipStart = clipStart.empty() ? "0" : clipStart;
  g_strClipDuration = clipDuration.empty() ? "30" : clipDuration;
  g_nFailedRuns = 0;
  g_nConvertedFiles = 0;
  g_nFailedFiles = 0;
  std::thread worker(RunBatch);
  std::lock_guard<std::mutex> lock(batch.mutex);
  batch.worker = std::move(worker);
  return true;
}

bool IsConvertBatchRunning() {
  BatchState& batch = Batch();
  std::lock_guard<std::mutex> lock(batch.mutex);
  return batch.running;
}

ConvertBatchResult WaitConvertBatch() {
  BatchState& batch = Batch();
  std::thread ended;
  ConvertBatchResult last;
  {
    std::unique_lock<std::mutex> lock(batch.mutex);
    batch.ended.wait(lock, [&] { return !batch.running; });
    ended = TakeEndedWorker(batch);
    last = batch.last;
  }
  JoinIfAny(std::move(ended));
  return last;
}

ConvertBatchResult LastConvertBatchResult() {
  BatchState& batch = Batch();
  std::lock_guard<std::mutex> lock(batch.mutex);
  return batch.last;
}

void StopConvertBatch() {
  StopCodecRuns();
  // The worker may wait for the busy flag of a job that is ending now.
  NotifyBusyCleared();
}

bool ConvertBatchStopped() { return CodecRunsStopped(); }
