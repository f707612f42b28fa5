#pragma once
// The conversion worker: converts a batch (a value it owns, see
// ConvertBatch.h) with up to batch.jobs files at once, each on a job thread
// of its own with its own working folder and tool handles, and tells what
// happens through the batch's events. Files that join the batch while it
// runs are taken by the next free job; once the last file has ended and
// nothing waits, the batch takes no further file and ends.
#include <sys/types.h>
#include "platform/Translatable.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "convert/BatchEvents.h"
#include "convert/ConversionCheck.h"
#include "convert/ConvertBatch.h"
#include "platform/MediaChecker.h"
#include "platform/ToolRelay.h"
#include "platform/WorkerSlot.h"

struct ConvertJobContext;
struct ConvertFileOutcome;

inline constexpr const char* kMovProcessingText =
    TL_TRANSLATE_NOOP("Messages", "Processing MOV ...\nThis may take several minutes.");
inline constexpr int kWorkerListDone = 0;  // the list has been worked off
inline constexpr int kWorkerBadEntry = 2;  // stopped at an unusable entry
inline constexpr int kWorkerNoFormat = 3;  // stopped: no format selected, nothing done
inline constexpr const char* kNoFormatText =
    TL_TRANSLATE_NOOP("Messages", "No output format is selected.\nChoose a format and press Start again.");
// What the converter window says when Start finds nothing to start, and
// when a mode button is pressed while a batch runs.
inline constexpr const char* kNoFilesText =
    TL_TRANSLATE_NOOP("Messages", "There are no files to convert.\nDrop files into the list, then press Start.");
// An empty output field would mean the root folder, where no file can be
// written.
inline constexpr const char* kNoOutputFolderText = TL_TRANSLATE_NOOP(
    "Messages", "There is no output folder.\nType one or choose one with the folder button, then press Start.");
inline constexpr const char* kBatchRunningText = TL_TRANSLATE_NOOP(
    "Messages", "A conversion is already running.\nFiles dropped now are converted after it, with its settings.");
inline constexpr const char* kBatchKeepsItsSettingsText =
    TL_TRANSLATE_NOOP("Messages", "A conversion is running; its format and clip stay as they are until it ends.");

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

// The MEncoder pre-pass for a QuickTime input, writing input + ".avi", or
// aviPath when one is given.
std::string BuildMovToAviCommand(const std::string& inputPath, const std::string& aviPath = {});
tl::RunOutcome ConvertMovToAvi(ConvertJobContext& job, const std::string& inputPath, const std::string& aviPath = {});
// Where the pre-pass writes: a fixed name in the job's working folder, which
// goes with the file. Beside the source it would replace a file of the
// user's of that name, or fail where the source folder cannot be written (a
// camera card, a disc, a share).
inline constexpr const char* kMovPrePassName = "_mov.avi";
std::string MovPrePassOutput(const std::string& workDir);

class ConvertWorker {
 public:
  // events must outlive the worker; its calls come on the worker's and the
  // jobs' threads.
  ConvertWorker(ConvertBatch batch, IConvertBatchEvents& events);
  // Stops the batch and waits for its end.
  ~ConvertWorker();
  ConvertWorker(const ConvertWorker&) = delete;
  ConvertWorker& operator=(const ConvertWorker&) = delete;

  // Starts the batch on a thread of its own; false when it could not start.
  // Once only.
  bool Start();
  // Any thread: the files join the end of the batch, named as they join, in
  // the order given; false, taking none, once the batch takes no further
  // file.
  bool Append(const std::vector<std::string>& files);
  // Any thread: the running files stop (their tools end, nothing is
  // delivered); the batch goes on with the files that wait (a window's
  // Close).
  void StopRunningFiles();
  // Any thread: the running files stop and no further file starts.
  void Stop();
  // Whether the batch still runs; false once BatchEnded has been told.
  bool IsRunning() const;
  // Whether files can still join.
  bool IsClosed() const;
  // Waits for the end and returns the batch's result.
  ConvertBatchResult Wait();
  // The batch's files so far (joined ones included), and the indexes of
  // those that run now, in order.
  std::vector<ConvertBatchFile> Files() const;
  std::vector<int> RunningFiles() const;
  // The FFmpeg runs of the running files, by the files' order; 0 for a file
  // whose FFmpeg run has not begun.
  std::vector<pid_t> RunningTools() const;
  const ConvertBatch& Settings() const { return m_batch; }

 private:
  void Work();
  int TakeNextFile(std::shared_ptr<ConvertJobContext>* job);
  void JobLoop();
  ConvertFileEnded ConvertFile(int index, ConvertJobContext& job);
  ConvertFileOutcome ConvertInFolder(const ConvertFileEnded& file, ConvertJobContext& job);
  ConversionExpectation ExpectConversionOf(const ConvertFileEnded& file, ConvertJobContext& job);
  void EndFile(int index, ConvertFileEnded ended);
  void EndFilesInOrder(std::unique_lock<std::mutex>& lock);
  void ImportAndTell(ConvertFileEnded ended);

  const ConvertBatch m_batch;  // the settings; its files are copied into m_files
  IConvertBatchEvents& m_events;
  tl::CMediaChecker m_checker;  // the jobs' look at their files; outlives their thread
  tl::CWorkerSlot m_slot;

  mutable std::mutex m_mutex;  // guards everything below
  std::condition_variable m_changed;
  std::vector<ConvertBatchFile> m_files;
  COutputNames m_names;
  std::size_t m_next = 0;
  std::map<int, std::shared_ptr<ConvertJobContext>> m_running;
  std::map<int, ConvertFileEnded> m_endedOutOfOrder;  // with the library: waiting for an earlier file
  int m_nextToEnd = 0;
  bool m_ending = false;  // a thread tells files' ends in order
  bool m_closed = false;
  bool m_stopped = false;
  bool m_badEntry = false;
  bool m_bBatchRunning = false;
  ConvertBatchResult m_result;
};

// Every batch that runs in this program: their running files stop and no
// further file starts (the main window's Exit, a signal).
void StopConvertBatches();
// Waits until no batch of this program runs.
void WaitConvertBatches();
