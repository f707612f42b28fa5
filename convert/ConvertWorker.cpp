#include "convert/ConvertWorker.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>
#include <utility>

#include "convert/ConversionCheck.h"
#include "convert/ConvertJobContext.h"
#include "convert/ConvertPipelines.h"
#include "convert/ConvertProfiles.h"
#include "convert/FileLog.h"
#include "convert/FlvAudio.h"
#include "convert/ToolRunner.h"
#include "itunes/ITunesImport.h"
#include "platform/CommandLine.h"
#include "platform/Files.h"
#include "platform/OutputLedger.h"
#include "platform/Paths.h"
#include "platform/WorkFolder.h"

namespace {

// The batches alive in this program, for StopConvertBatches.
struct LiveWorkers {
  std::mutex mutex;
  std::condition_variable ended;
  std::set<ConvertWorker*> workers;
  int running = 0;
};
LiveWorkers& Live() {
  static LiveWorkers* live = new LiveWorkers;  // outlives every worker
  return *live;
}

// The FLV pipeline's first run writes video without sound; for a target that
// holds sound only it has nothing to write and fails (for mp3 targets its
// output would even take the side file's name). FFmpeg reads the FLV's own
// audio, so such targets take the plain pipeline.
bool WantsFlvPipeline(const ConvertFileRequest& request, const std::string& inputExt, const std::string& workDir) {
  if (inputExt != ".flv" || IsAudioOnlyExtension(request.outputExt)) return false;
  return ExtractFlvAudio(request.inputPath, SideAudioPathIn(workDir)) == kFlvSideAudio;
}

ConvertJobValues PrepareJob(const ConvertFileRequest& request, const std::string& inputExt,
                            const std::string& workDir) {
  if (WantsFlvPipeline(request, inputExt, workDir)) return PrepareFlvJob(request);
  if (inputExt == ".aac") return PrepareAacJob(request);
  return PreparePlainJob(request);
}

// The pre-pass replaces the input by the AVI it writes into the job's
// working folder, which goes with it. Empty when the pre-pass failed or was
// stopped (a full disk cuts the AVI short): its end ends the file, since a
// cut AVI would convert into a cut output.
std::string RunMovPrePass(ConvertJobContext& job, const std::string& input, tl::RunOutcome* outcome) {
  const std::string avi = MovPrePassOutput(job.workDir);
  tl::TellRunBegan(job.log, tl::RunKind::PrePass, avi);
  ShowInLog(job, kMovProcessingText);
  *outcome = ConvertMovToAvi(job, input, avi);
  std::error_code ec;
  const bool written = outcome->kind == tl::RunOutcome::Clean && std::filesystem::is_regular_file(avi, ec);
  if (outcome->kind == tl::RunOutcome::Clean && !written) {
    outcome->kind = tl::RunOutcome::Failed;
    outcome->lastLine = tl::Format(tl::Tr("Messages", "MEncoder wrote no file %1"), avi);
  }
  // The log hears the end once it is known, so it gives the reason that
  // the file's line gives.
  tl::TellRunEnded(job.log, tl::RunKind::PrePass, *outcome);
  if (written) return avi;
  if (outcome->kind == tl::RunOutcome::Failed) ShowInLog(job, tl::FailureBanner(*outcome));
  return {};
}

// A QuickTime film goes through MEncoder first. MEncoder takes no file
// without picture ("Video stream is mandatory!"); FFmpeg reads such a file
// as it reads any other sound file, so a MOV that holds sound only skips it.
bool NeedsMovPrePass(ConvertJobContext& job, const std::string& input) {
  if (!tl::EndsWithNoCase(input, ".mov")) return false;
  if (job.checker == nullptr) return true;
  const tl::MediaFacts facts = job.checker->Look(input, tl::MediaLook::Header);
  return !facts.opened || facts.hasVideo;
}

// Inside the run's own working folder when it has one (the command line's,
// which goes with the run even when it is killed), else beside the others
// in the cache.
bool CreateJobFolder(tl::CWorkFolder& folder, std::string* error) {
  if (!g_strWorkDir.empty()) return folder.CreateIn(g_strWorkDir, error);
  return folder.Create(error);
}

// A name too short to be a file's, with no output folder to speak of: the
// batch cannot plan it.
bool IsUnplannableEntry(const std::string& input, const std::string& outDir) {
  return input.size() < 4 && outDir.size() < 2;
}

ConvertFileOutcome PrePassEnd(const tl::RunOutcome& run) {
  ConvertFileOutcome file;
  file.kind = run.kind == tl::RunOutcome::Cancelled ? ConvertFileOutcome::Stopped : ConvertFileOutcome::Failed;
  file.failedRuns = run.kind == tl::RunOutcome::Failed ? 1 : 0;
  file.why = run.lastLine;
  return file;
}

// A file refused before any tool ran: it fails, and its log says why.
ConvertFileOutcome Refused(ConvertJobContext& job, const std::string& why) {
  ConvertFileOutcome file;
  file.kind = ConvertFileOutcome::Failed;
  file.why = why;
  ShowInLog(job, tl::FailureBanner("Failed !", why));
  return file;
}

FileEnd EndOf(ConvertFileOutcome::Kind kind) {
  switch (kind) {
    case ConvertFileOutcome::Converted:
      return FileEnd::Converted;
    case ConvertFileOutcome::Failed:
      return FileEnd::Failed;
    case ConvertFileOutcome::Stopped:
      break;
  }
  return FileEnd::Stopped;
}

void Count(ConvertBatchResult& result, const ConvertFileEnded& ended) {
  result.failedRuns += ended.failedRuns;
  switch (ended.end) {
    case FileEnd::Converted:
      ++result.convertedFiles;
      break;
    case FileEnd::Failed:
    case FileEnd::NotConvertible:
      ++result.failedFiles;
      break;
    case FileEnd::AlreadyDone:
      ++result.alreadyDone;
      break;
    case FileEnd::Stopped:
      break;
  }
}

}  // namespace

tl::RunOutcome ConvertMovToAvi(ConvertJobContext& job, const std::string& inputPath, const std::string& aviPath) {
  return RunHidden(job, BuildMovToAviCommand(inputPath, aviPath));
}

std::string MovPrePassOutput(const std::string& workDir) { return workDir + tl::kSep + kMovPrePassName; }

ConvertWorker::ConvertWorker(ConvertBatch batch, IConvertBatchEvents& events)
    : m_batch(std::move(batch)),
      m_events(events),
      m_files(m_batch.files),
      m_names(m_batch.outDir, std::string(".").append(GetConvertExtension(m_batch.format))) {
  for (const ConvertBatchFile& file : m_files) {
    m_names.AddInput(file.input);
    m_names.Reserve(file.output);
  }
  LiveWorkers& live = Live();
  std::lock_guard<std::mutex> lock(live.mutex);
  live.workers.insert(this);
}

ConvertWorker::~ConvertWorker() {
  {
    LiveWorkers& live = Live();
    std::lock_guard<std::mutex> lock(live.mutex);
    live.workers.erase(this);
  }
  Stop();
  m_slot.Wait();
}

bool ConvertWorker::Start() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bBatchRunning) return false;
    m_bBatchRunning = true;
  }
  {
    LiveWorkers& live = Live();
    std::lock_guard<std::mutex> lock(live.mutex);
    ++live.running;
  }
  const bool started = m_slot.TryStart([this] {
    Work();
    return true;
  });
  if (!started) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bBatchRunning = false;
    m_closed = true;
    LiveWorkers& live = Live();
    std::lock_guard<std::mutex> liveLock(live.mutex);
    --live.running;
    live.ended.notify_all();
  }
  return started;
}

bool ConvertWorker::Append(const std::vector<std::string>& files) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_closed || m_stopped) return false;
  for (const std::string& file : files) m_names.AddInput(file);
  for (const std::string& file : files) m_files.push_back({file, m_names.Claim(GetBaseName(file))});
  m_changed.notify_all();
  return true;
}

void ConvertWorker::StopRunningFiles() {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto& [index, job] : m_running) StopJobRuns(*job);
}

void ConvertWorker::Stop() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_stopped = true;
  for (auto& [index, job] : m_running) StopJobRuns(*job);
  m_changed.notify_all();
}

bool ConvertWorker::IsRunning() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bBatchRunning;
}

bool ConvertWorker::IsClosed() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_closed || m_stopped;
}

ConvertBatchResult ConvertWorker::Wait() {
  m_slot.Wait();
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_result;
}

std::vector<ConvertBatchFile> ConvertWorker::Files() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_files;
}

std::vector<int> ConvertWorker::RunningFiles() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<int> running;
  for (const auto& entry : m_running) running.push_back(entry.first);
  return running;
}

std::vector<pid_t> ConvertWorker::RunningTools() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<pid_t> tools;
  for (const auto& entry : m_running) tools.push_back(entry.second->tool.load());
  return tools;
}

// The worker's thread: checks what every file needs, runs the job threads
// and tells the batch's end once the last of them has ended.
void ConvertWorker::Work() {
  int result = kWorkerListDone;
  if (!GetConvertProfile(m_batch.format)) {
    // Without a format there is no output name and no command to build:
    // the batch stops before it touches an entry, and says why.
    m_events.BatchNotice(kNoFormatText);
    result = kWorkerNoFormat;
  } else {
    EnsureOutputFolder(m_batch.outDir, [this](const std::string& text) { m_events.BatchNotice(text); });
    // Loads its libraries while the first files convert.
    if (m_batch.lookAtFiles) m_checker.Prepare();
    const int jobs = std::max(1, m_batch.jobs);
    std::vector<std::thread> threads;
    for (int i = 0; i < jobs; ++i) threads.emplace_back([this] { JobLoop(); });
    for (std::thread& thread : threads) thread.join();
  }
  ConvertBatchResult ended;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = true;
    m_result.workerResult = m_badEntry ? kWorkerBadEntry : result;
    m_result.stopped = m_stopped;
    ended = m_result;
  }
  m_events.BatchEnded(ended);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bBatchRunning = false;
  }
  LiveWorkers& live = Live();
  std::lock_guard<std::mutex> lock(live.mutex);
  --live.running;
  live.ended.notify_all();
}

// A job's thread: the next file in the batch's order, registered as running
// with the context its job will own, or -1 once the batch takes no further
// file. A job that finds nothing to take waits while another file runs,
// since files may still join.
int ConvertWorker::TakeNextFile(std::shared_ptr<ConvertJobContext>* job) {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    if (m_stopped || m_badEntry || m_closed) break;
    if (m_next < m_files.size()) {
      const int index = static_cast<int>(m_next++);
      // An entry that names no file ends the batch: no file after it is
      // taken, however many jobs run, so the results never depend on them.
      if (IsUnplannableEntry(m_files[index].input, m_batch.outDir)) m_badEntry = true;
      *job = std::make_shared<ConvertJobContext>();
      m_running.emplace(index, *job);
      return index;
    }
    if (m_running.empty()) break;
    m_changed.wait(lock);
  }
  m_closed = true;
  m_changed.notify_all();
  return -1;
}

void ConvertWorker::JobLoop() {
  std::shared_ptr<ConvertJobContext> job;
  for (int index = TakeNextFile(&job); index >= 0; index = TakeNextFile(&job)) {
    ConvertFileEnded ended = ConvertFile(index, *job);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_running.erase(index);
      m_changed.notify_all();
    }
    job.reset();
    EndFile(index, std::move(ended));
  }
}

// A job's thread: one file from its pre-pass to its delivered output, in a
// working folder of its own that goes with everything in it.
ConvertFileEnded ConvertWorker::ConvertFile(int index, ConvertJobContext& job) {
  ConvertFileEnded ended;
  ended.index = index;
  bool alreadyDone = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ended.input = m_files[index].input;
    ended.output = m_files[index].output;
    alreadyDone = m_files[index].alreadyDone;
  }
  if (alreadyDone) {
    ended.end = FileEnd::AlreadyDone;
    return ended;
  }
  m_events.FileBegan(index, ended.input, ended.output);
  if (IsUnplannableEntry(ended.input, m_batch.outDir)) {
    ended.end = FileEnd::NotConvertible;
    ended.why = tl::Tr("Messages", "not a file that can be converted");
    return ended;
  }
  CFileLog log(m_events, index);
  job.log = &log;
  job.toLibrary = m_batch.toLibrary;
  job.checker = m_batch.lookAtFiles ? &m_checker : nullptr;
  job.verifyDecode = m_batch.verifyDecode;
  const ConvertFileOutcome outcome = ConvertInFolder(ended, job);
  job.log = nullptr;  // the log goes with this frame
  ended.end = EndOf(outcome.kind);
  ended.why = outcome.why;
  ended.failedRuns = outcome.failedRuns;
  return ended;
}

// The job's tools run in a working folder of the job's own, which goes with
// everything in it once the file has ended.
ConvertFileOutcome ConvertWorker::ConvertInFolder(const ConvertFileEnded& file, ConvertJobContext& job) {
  // A pipe or a device would hold its tool (and the look at it) for ever.
  if (const std::string why = tl::WhyNotRegularFile(file.input); !why.empty())
    return Refused(job, file.input + " " + why);
  if (const std::string why = tl::WhyNameDoesNotFit(file.output); !why.empty()) return Refused(job, why);
  // Else only a clip can be refused before the run.
  const ConversionExpectation asked = m_batch.part ? ExpectConversionOf(file, job) : ConversionExpectation{};
  if (!asked.refusal.empty()) return Refused(job, asked.refusal);
  tl::CWorkFolder folder;
  std::string error;
  ConvertFileOutcome outcome;
  if (!CreateJobFolder(folder, &error)) {
    outcome.kind = ConvertFileOutcome::Failed;
    outcome.failedRuns = 1;
    outcome.why = tl::Format(tl::Tr("Messages", "no working folder: %1"), error);
    ShowInLog(job, tl::FailureBanner("Failed !", outcome.why));
    return outcome;
  }
  job.workDir = folder.Path();
  std::error_code ec;
  std::filesystem::create_directory(job.workDir + tl::kSep + "video", ec);
  std::string input = file.input;
  if (NeedsMovPrePass(job, input)) {
    tl::RunOutcome prePass;
    input = RunMovPrePass(job, input, &prePass);
    if (input.empty()) return PrePassEnd(prePass);
  }
  ConvertFileRequest request;
  request.format = m_batch.format;
  request.outputExt = std::string(".").append(GetConvertExtension(request.format));
  request.inputPath = input;
  request.quotedInput = tl::QuotePath(input);
  request.outputPath = file.output;
  request.quotedOutput = tl::QuotePath(tl::PartFilePath(request.outputPath));
  request.part = m_batch.part;
  if (request.part) request.clipText = BuildClipText(m_batch.clipStart, m_batch.clipDuration);
  request.expect = asked.expect;
  request.lookAtSourceLater = !m_batch.part;
  request.sourcePath = file.input;
  request.ask = AskOf(m_batch);
  return RunConvertJob(PrepareJob(request, GetInputExtension(input), job.workDir), job);
}

// What the file's output must hold, from a look at its source before any
// tool runs.
ConversionExpectation ConvertWorker::ExpectConversionOf(const ConvertFileEnded& file, ConvertJobContext& job) {
  if (job.checker == nullptr) return {};
  return ExpectConversion(job.checker->Look(file.input, tl::MediaLook::Header), AskOf(m_batch), file.output,
                          file.input);
}

// Without the library a file's end is told at once. With it, finished files
// are added in the batch's order (as one job at a time adds them, so the
// library and its playlist come out the same whatever the number of jobs),
// and each file's end is told after its import.
void ConvertWorker::EndFile(int index, ConvertFileEnded ended) {
  if (!m_batch.toLibrary) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      Count(m_result, ended);
    }
    m_events.FileEnded(ended);
    return;
  }
  std::unique_lock<std::mutex> lock(m_mutex);
  m_endedOutOfOrder.emplace(index, std::move(ended));
  EndFilesInOrder(lock);
}

// Called with the lock held; one thread at a time tells the ends.
void ConvertWorker::EndFilesInOrder(std::unique_lock<std::mutex>& lock) {
  if (m_ending) return;
  m_ending = true;
  for (auto next = m_endedOutOfOrder.find(m_nextToEnd); next != m_endedOutOfOrder.end();
       next = m_endedOutOfOrder.find(m_nextToEnd)) {
    ConvertFileEnded ended = std::move(next->second);
    m_endedOutOfOrder.erase(next);
    ++m_nextToEnd;
    lock.unlock();
    ImportAndTell(std::move(ended));
    lock.lock();
  }
  m_ending = false;
}

// A job's thread, without the lock.
void ConvertWorker::ImportAndTell(ConvertFileEnded ended) {
  bool stopped = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    stopped = m_stopped;
  }
  // A stopped batch adds nothing more; a failed import fails a run, not the
  // file, which stays converted.
  if (ended.end == FileEnd::Converted && !stopped) {
    CFileLog log(m_events, ended.index);
    if (ImportToITunes(tl::QuotePath(ended.output), &log).kind == tl::RunOutcome::Failed) ++ended.failedRuns;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    Count(m_result, ended);
  }
  m_events.FileEnded(ended);
}

void StopConvertBatches() {
  LiveWorkers& live = Live();
  std::lock_guard<std::mutex> lock(live.mutex);
  for (ConvertWorker* worker : live.workers) worker->Stop();
}

void WaitConvertBatches() {
  LiveWorkers& live = Live();
  std::unique_lock<std::mutex> lock(live.mutex);
  live.ended.wait(lock, [&] { return live.running == 0; });
}
