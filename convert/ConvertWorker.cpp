#include "convert/ConvertWorker.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "convert/BusyFlag.h"
#include "convert/ConvertPipelines.h"
#include "convert/ConvertProfiles.h"
#include "convert/FlvAudio.h"
#include "convert/ToolRunner.h"
#include "platform/CommandLine.h"
#include "platform/OutputLedger.h"
#include "platform/Paths.h"

std::string g_strOutDirField;
std::string g_strClipStart;
std::string g_strClipDuration;
std::string g_strFixedOutputPath;
std::set<std::string> g_reservedOutputPaths;
std::atomic<bool> g_bFirstRound{false};

std::atomic<tl::IListControl*> g_pFileList{nullptr};
std::atomic<tl::IListControl*> g_pFormatCombo{nullptr};
std::atomic<tl::ICheckControl*> g_pPartCheck{nullptr};
std::atomic<tl::IMessageBox*> g_pMessageBox{nullptr};

namespace {

// The batch's job threads. A job may still import its output while the
// next file converts; the batch ends only when every job has ended.
class CJobThreads {
 public:
  ~CJobThreads() { JoinAll(); }
  void Start(ConvertJobValues job) {
    JoinFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([job = std::move(job), done]() mutable {
      RunConvertJob(std::move(job));
      *done = true;
    });
    m_jobs.emplace_back(std::move(thread), std::move(done));
  }
  void JoinAll() {
    for (auto& job : m_jobs) job.first.join();
    m_jobs.clear();
  }

 private:
  void JoinFinished() {
    std::erase_if(m_jobs, [](auto& job) {
      if (!*job.second) return false;
      job.first.join();
      return true;
    });
  }
  std::vector<std::pair<std::thread, std::shared_ptr<std::atomic<bool>>>> m_jobs;
};

int ListCount() {
  tl::IListControl* list = g_pFileList.load();
  return list ? list->GetCount() : 0;
}

// The pre-pass replaces the input by the AVI it writes. *scratch: the AVI
// is in the working folder and goes once its conversion has run. Empty when
// the pre-pass failed (a full disk cuts the AVI short): its failure, shown
// here, ends the file, since a cut AVI would convert into a cut output.
std::string RunMovPrePass(const std::string& input, std::string* scratch) {
  bool inWorkFolder = false;
  const std::string avi = MovPrePassOutput(input, &inWorkFolder);
  tl::TellRunBegan(g_hConvertLog.load(), tl::RunKind::PrePass, avi);
  ShowInLog(kMovProcessingText);
  if (inWorkFolder) *scratch = avi;
  // Next to the input the AVI may replace a file of the user's: it takes
  // that name only once complete.
  const std::string part = tl::PartFilePath(avi);
  tl::NoteOutputStarted(part, avi);
  const tl::RunOutcome outcome = ConvertMovToAvi(input, part);
  tl::TellRunEnded(g_hConvertLog.load(), tl::RunKind::PrePass, outcome);
  if (tl::NoteOutputEnded(part, outcome)) return avi;
  ++g_nFailedRuns;
  if (outcome.kind == tl::RunOutcome::Failed) ++g_nFailedFiles;
  // A failed pre-pass (a full card cuts the AVI short) leaves nothing worth
  // converting: its failure ends the file.
  if (outcome.kind == tl::RunOutcome::Failed) ShowInLog(tl::FailureBanner(outcome));
  return {};
}

void RemoveScratch(std::string& scratch) {
  if (scratch.empty()) return;
  std::error_code ec;
  std::filesystem::remove(scratch, ec);
  scratch.clear();
}

int SelectedFormat() {
  tl::IListControl* combo = g_pFormatCombo.load();
  return combo ? combo->GetCurSel() : -1;
}

void TellNoFormat() {
  if (tl::IMessageBox* box = g_pMessageBox.load())
    box->Show(kNoFormatText);
  else
    ShowInLog(kNoFormatText);
}

bool PartWanted() {
  tl::ICheckControl* check = g_pPartCheck.load();
  return check && check->GetCheck() == 1;
}

// The FLV pipeline's first run writes video without sound; for a target that
// holds sound only it has nothing to write and fails (for mp3 targets its
// output would even take the side file's name). FFmpeg reads the FLV's own
// audio, so such targets take the plain pipeline.
bool WantsFlvPipeline(const ConvertFileRequest& request, const std::string& inputExt) {
  if (inputExt != ".flv" || IsAudioOnlyExtension(request.outputExt)) return false;
  return ExtractFlvAudio(request.inputPath) == kFlvSideAudio;
}

ConvertJobValues PrepareJob(const ConvertFileRequest& request, const std::string& inputExt) {
  if (WantsFlvPipeline(request, inputExt)) return PrepareFlvJob(request);
  if (inputExt == ".aac") return PrepareAacJob(request);
  return PreparePlainJob(request);
}

}  // namespace

tl::RunOutcome ConvertMovToAvi(const std::string& inputPath, const std::string& aviPath) {
  return RunHidden(BuildMovToAviCommand(inputPath, aviPath));
}

std::string MovPrePassOutput(const std::string& inputPath, bool* scratch) {
  *scratch = false;
  const std::filesystem::path folder = std::filesystem::path(inputPath).parent_path();
  if (access(folder.empty() ? "." : folder.c_str(), W_OK) == 0) return inputPath + ".avi";
  static std::atomic<unsigned> s_counter{0};
  *scratch = true;
  return tl::WorkDir() + tl::kSep + "_mov" + std::to_string(++s_counter) + ".avi";
}

// Called on the worker thread only.
int ConvertWorker() {
  CJobThreads jobs;
  std::set<std::string> claimed = g_reservedOutputPaths;
  int result = kWorkerListDone;
  std::string scratchAvi;  // the previous file's pre-pass AVI in the working folder
  // Read once: every file of the batch, those that join it later included,
  // gets the format and clip it started with.
  const int format = SelectedFormat();
  const bool part = PartWanted();
  for (;;) {
    std::string outDir = g_strOutDirField;
    ClaimBusyFlag();
    // The flag is free again: the previous file's conversion has run.
    RemoveScratch(scratchAvi);
    // A stopped batch leaves the entry whose job was cut short in the list.
    if (ConvertBatchStopped()) break;
    if (!g_bFirstRound.exchange(false)) {
      if (tl::IListControl* list = g_pFileList.load()) list->DeleteString(0);
    }
    if (ListCount() == 0) break;
    // Without a format there is no output name and no command to build: the
    // batch stops before it touches an entry, and says why.
    if (!GetConvertProfile(format)) {
      TellNoFormat();
      result = kWorkerNoFormat;
      break;
    }

    std::string input = g_pFileList.load()->GetText(0);
    const std::string baseName = GetBaseName(input);
    if (tl::EndsWithNoCase(input, ".mov")) {
      input = RunMovPrePass(input, &scratchAvi);
      if (input.empty()) {
        ClearBusyFlag();
        continue;
      }
    }
    if (input.size() < 4 && outDir.size() < 2) {
      result = kWorkerBadEntry;
      break;
    }
    ConvertFileRequest request;
    request.format = format;
    request.outputExt = std::string(".").append(GetConvertExtension(request.format));
    const std::string inputExt = GetInputExtension(input);
    if (outDir.empty() || outDir.back() != tl::kPathSep) outDir += tl::kPathSep;
    EnsureOutputFolder(outDir, [](const std::string& text) {
      if (tl::IMessageBox* box = g_pMessageBox.load()) box->Show(text);
    });

    request.inputPath = input;
    request.quotedInput = tl::QuotePath(input);
    request.outputPath = g_strFixedOutputPath.empty() ? ClaimOutputPath(outDir, baseName, request.outputExt, claimed)
                                                      : g_strFixedOutputPath;
    request.quotedOutput = tl::QuotePath(tl::PartFilePath(request.outputPath));
    request.part = part;
    if (request.part) request.clipText = BuildClipText(g_strClipStart, g_strClipDuration);
    jobs.Start(PrepareJob(request, inputExt));
  }
  jobs.JoinAll();
  RemoveScratch(scratchAvi);
  return result;
}
