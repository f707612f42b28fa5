#pragma once
// The conversion worker: works off the converter's file list one file at a
// time, on a thread of its own, reaching the windows only through the
// control interfaces. One batch at a time.
//
// A batch is fixed at Start, and that is deliberate: the folder and clip are
// captured by StartConvertBatch, the format and the part flag are read once
// when the worker begins, and the converter window publishes in-memory
// copies of its list, format and part check box for the batch's whole run
// (convert/BatchControls.h), never its live widgets. An earlier design read
// the live window for every file; a drop or a mode button during a batch
// then re-sorted the list under the worker and switched the remaining
// files' format, which converted one file twice and another never. Files
// that come during a batch join the end of its list.
#include <atomic>
#include <functional>
#include <set>
#include <string>

#include "platform/Controls.h"
#include "platform/ToolRelay.h"

// Captured by Start before the worker starts; read by the worker only.
extern std::string g_strOutDirField;
extern std::string g_strClipStart;
extern std::string g_strClipDuration;
// The output of a batch of one file whose name was chosen beforehand, among
// the names of a larger batch (tesselink-cli --jobs); empty: the worker
// names each output with ClaimOutputPath. Set before Start.
extern std::string g_strFixedOutputPath;
// Output names the batch leaves to files that an earlier run converted
// (tesselink-cli --resume skips them), so the others keep the names an
// uninterrupted batch gives them. Set before Start.
extern std::set<std::string> g_reservedOutputPaths;
// Set by Start: no list entry has been finished yet.
extern std::atomic<bool> g_bFirstRound;

// The converter's controls as the worker reaches them (the window's or the
// command line's); null means none.
extern std::atomic<tl::IListControl*> g_pFileList;     // inputs, sorted
extern std::atomic<tl::IListControl*> g_pFormatCombo;  // selection = profile index
extern std::atomic<tl::ICheckControl*> g_pPartCheck;   // 1 = make a clip
extern std::atomic<tl::IMessageBox*> g_pMessageBox;    // the worker waits for it

inline constexpr const char* kMovProcessingText = "Processing MOV ...\nThis may take several minutes.";
inline constexpr int kWorkerListDone = 0;  // the list has been worked off
inline constexpr int kWorkerBadEntry = 2;  // stopped at an unusable entry
inline constexpr int kWorkerNoFormat = 3;  // stopped: no format selected, nothing done
inline constexpr const char* kNoFormatText = "No output format is selected.\nChoose a format and press Start again.";
// What the converter window says when Start finds nothing to start, and
// when a mode button is pressed while a batch runs.
inline constexpr const char* kNoFilesText =
    "There are no files to convert.\nDrop files into the list, then press Start.";
inline constexpr const char* kBatchRunningText =
    "A conversion is already running.\nFiles dropped now are converted after it, with its settings.";
inline constexpr const char* kBatchKeepsItsSettingsText =
    "A conversion is running; its format and clip stay as they are until it ends.";

// The file name without folder and without its last extension.
std::string GetBaseName(const std::string& path);
// From the last "." after the first character to the end, lower case; or "".
std::string GetInputExtension(const std::string& path);
// The message shown before a missing output folder is created.
std::string MissingFolderText(const std::string& folder);
// Announces (announce gets MissingFolderText) and creates a missing output
// folder, with any missing parents: the message promises the folder. One
// that cannot be made is not reported here: the tool's run then fails and
// says so.
void EnsureOutputFolder(const std::string& folder, const std::function<void(const std::string&)>& announce);

// folder + "th_" + base + ext, unless this batch has already written that
// name: then the first free folder + "th_" + base + " (N)" + ext, N >= 2.
// Records the name it returns in claimed.
std::string ClaimOutputPath(const std::string& folder, const std::string& base, const std::string& ext,
                            std::set<std::string>& claimed);

// The MEncoder pre-pass for a QuickTime input, writing input + ".avi", or
// aviPath when one is given.
std::string BuildMovToAviCommand(const std::string& inputPath, const std::string& aviPath = {});
tl::RunOutcome ConvertMovToAvi(const std::string& inputPath, const std::string& aviPath = {});
// Where the pre-pass writes: input + ".avi" beside the source, where it stays
// for the user; where the source folder cannot be written (a camera card, a
// disc, a share), a fresh name in the working folder, removed after the
// conversion (*scratch is then true).
std::string MovPrePassOutput(const std::string& inputPath, bool* scratch);

// The worker thread procedure: kWorkerListDone or kWorkerBadEntry. Returns
// after every job thread of the batch has ended.
int ConvertWorker();

// The converter's Start: captures the folder and clip texts (empty clip
// fields become "0" and "30"), sets g_bFirstRound, clears g_bBusy and starts
// ConvertWorker on a thread of its own. Returns false, changing nothing,
// while a batch is still running: that press is ignored.
bool StartConvertBatch(const std::string& outDir, const std::string& clipStart, const std::string& clipDuration);

struct ConvertBatchResult {
  int workerResult = kWorkerListDone;
  int failedRuns = 0;      // tool runs and imports that failed
  int convertedFiles = 0;  // files delivered
  int failedFiles = 0;     // files whose runs failed, the unusable entry included
  bool stopped = false;    // StopConvertBatch ended it
};
bool IsConvertBatchRunning();
// Waits until no batch runs and its worker thread has ended; returns the
// result of the last one.
ConvertBatchResult WaitConvertBatch();
// The result of the last batch that ended, without waiting; UI thread
// callers use it once IsConvertBatchRunning() says false.
ConvertBatchResult LastConvertBatchResult();

// Any thread: the running batch takes no further file, and its running tool
// (FFmpeg, the MOV pre-pass, FAAD) is terminated; a job that was stopped
// imports nothing. Returns at once; WaitConvertBatch waits for the end.
void StopConvertBatch();
bool ConvertBatchStopped();
