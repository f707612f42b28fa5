// tesselink-cli's "formats" and "convert": the converter's worker driven by
// in-memory controls, as the converter window's Start would drive it.
#include "cli/ConvertCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>

#include "cli/CliProgress.h"
#include "cli/ExitCodes.h"
#include "cli/ParallelBatch.h"
#include "convert/BatchPlan.h"
#include "convert/ConvertPipelines.h"
#include "convert/ConvertProfiles.h"
#include "convert/ConvertWorker.h"
#include "convert/ToolRunner.h"
#include "itunes/ITunesImport.h"
#include "platform/MemoryControls.h"
#include "platform/OutputLedger.h"
#include "platform/Paths.h"
#include "platform/StopRegistry.h"

namespace fs = std::filesystem;

namespace {

// Upper bound of --jobs. The parser accepts at most three digits before it calls std::stoi, so the
// comparison with this limit never sees a number that overflows.
constexpr int kMaxJobs = 256;

constexpr const char* kConvertUsage =
    "usage: tesselink-cli convert --format N --out FOLDER [--clip START DURATION] [--library] [--jobs J]\n"
    "                             [--resume] [--verbose] [--] FILE...\n"
    "  N: a format index from 'tesselink-cli formats' (0-27); START, DURATION: seconds\n"
    "  J: files converted at once (default: cores + 1); names, outputs, library and\n"
    "     exit code are those of --jobs 1. The x264 formats (iPad, PSP AVC, Zune AVC)\n"
    "     already spread one file over every core and gain least: lower J for them\n"
    "     when memory is short or the machine has other work\n"
    "  Output: one line per file, \"[2/5] name -> output\" or \"[2/5] name failed: why\",\n"
    "     and \"N converted, M failed\" at the end. On a terminal, with J at 1, the\n"
    "     line of the running file updates in place (percentage, speed, time left);\n"
    "     with J above 1 the line reads \"[k/N done, R running]\" and each file's\n"
    "     line comes when it ends. --verbose adds the tools' own text (with J above\n"
    "     1, each file's text printed whole when that file ends); with J above 1 the\n"
    "     terminal line also shows the whole batch's percentage, speed and time left\n"
    "  --resume: a file whose output name already exists is not converted again:\n"
    "     its line reads \"[3/8] name -> output (already done)\" (nor is it added to\n"
    "     the library again). Outputs are written under a temporary name and get\n"
    "     their own only when complete, so a batch that was stopped, run again with\n"
    "     the same files and --resume, converts only what is missing, under the\n"
    "     names an uninterrupted batch gives\n";

// Filled by ParseConvertOptions, after which CheckInputs makes the paths absolute in place. The
// format stays at -1 until --format is read, which is how a missing option is noticed. A non-empty
// outputPath is what marks the process as a parallel batch's child and keeps it from starting a
// parallel batch itself.
struct ConvertOptions {
  int format = -1;
  std::string outDir;
  bool clip = false;
  std::string clipStart, clipDuration;
  bool library = false;
  int jobs = 0;            // 0: DefaultConvertJobs()
  std::string outputPath;  // a parallel batch's child: its one file's output
  std::string position;    // a parallel batch's child: "K/N", its place in the batch
  int progressFd = -1;     // a parallel batch's child: where it reports its progress
  bool resume = false;
  bool verbose = false;
  std::vector<std::string> files;
};

// Refuses empty text, signs and spaces, so std::stoi can't fail to find a number in text that
// passed. Callers limit the length themselves to stay within int.
bool IsDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Seconds as the window's digit-only fields allow, with an optional fraction.
bool IsSeconds(const std::string& text) {
  // Both sides of the first dot must be non-empty digits: "12.5" passes, while ".5", "5." and
  // "1.2.3" are refused, the last because "2.3" still holds a dot.
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return IsDigits(text);
  return IsDigits(text.substr(0, dot)) && IsDigits(text.substr(dot + 1));
}

// Returns the exit code so that a caller can report and leave in one return statement.
int UsageError(const std::string& why) {
  std::cerr << "tesselink-cli convert: " << why << "\n" << kConvertUsage;
  return tl::kExitUsage;
}

// Returns 0 when the words are usable, else the exit code (after a message).
int ParseConvertOptions(const std::vector<std::string>& args, ConvertOptions& options) {
  bool optionsEnded = false;
  bool haveOut = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Looks ahead without consuming anything and gives null past the end of the words. Each branch
    // that takes values must therefore move i on itself, or its value would be read again as a
    // file or an option.
    const auto value = [&](size_t ahead) -> const std::string* {
      return i + ahead < args.size() ? &args[i + ahead] : nullptr;
    };
    // A lone "-" and an empty word count as file names. Once "--" was seen, every later word does,
    // which lets a name begin with a dash.
    if (optionsEnded || word.empty() || word[0] != '-' || word == "-") {
      options.files.push_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "--format") {
      const std::string* n = value(1);
      if (!n) return UsageError("--format needs a value");
      // The tests run in this order so that std::stoi gets only one to three digits: "1000" is
      // refused by its length, "-1" by its dash, and "007" is taken as 7.
      if (!IsDigits(*n) || n->size() > 3 || std::stoi(*n) >= kConvertProfileCount)
        return UsageError("unknown format '" + *n + "'");
      options.format = std::stoi(*n);
      ++i;
    } else if (word == "--out") {
      const std::string* folder = value(1);
      if (!folder || folder->empty()) return UsageError("--out needs a folder");
      options.outDir = *folder;
      haveOut = true;
      ++i;
    } else if (word == "--clip") {
      const std::string* start = value(1);
      const std::string* duration = value(2);
      if (!start || !duration) return UsageError("--clip needs START and DURATION");
      // The times stay text because StartConvertBatch takes them so; the check also lets
      // CWatchedFileList turn the duration into a number for the display.
      if (!IsSeconds(*start) || !IsSeconds(*duration)) return UsageError("--clip takes seconds");
      options.clip = true;
      options.clipStart = *start;
      options.clipDuration = *duration;
      i += 2;
    } else if (word == "--library") {
      options.library = true;
    } else if (word == "--verbose") {
      options.verbose = true;
    } else if (word == "--resume") {
      options.resume = true;
    } else if (word == "--jobs") {
      const std::string* n = value(1);
      // Zero is refused here because a jobs value of 0 means that the option was not given.
      if (!n || !IsDigits(*n) || n->size() > 3 || std::stoi(*n) < 1 || std::stoi(*n) > kMaxJobs)
        return UsageError("--jobs takes a number from 1 to " + std::to_string(kMaxJobs));
      options.jobs = std::stoi(*n);
      ++i;
    } else if (word == kOutputPathOption) {
      const std::string* path = value(1);
      if (!path || path->empty()) return UsageError(std::string(kOutputPathOption) + " needs a file name");
      options.outputPath = *path;
      ++i;
    } else if (word == kBatchPositionOption) {
      const std::string* position = value(1);
      // Only the slash is checked, since the position is shown as it stands in the file's label
      // and never calculated with.
      if (!position || position->find('/') == std::string::npos)
        return UsageError(std::string(kBatchPositionOption) + " takes K/N");
      options.position = *position;
      ++i;
    } else if (word == kProgressFdOption) {
      const std::string* fd = value(1);
      // Only the form is checked here. RunConvertCommand finds out whether the descriptor is open
      // before it uses it.
      if (!fd || !IsDigits(*fd) || fd->size() > 4)
        return UsageError(std::string(kProgressFdOption) + " takes a descriptor");
      options.progressFd = std::stoi(*fd);
      ++i;
    } else {
      return UsageError("unknown option '" + word + "'");
    }
  }
  if (options.format < 0) return UsageError("--format is required");
  if (!haveOut) return UsageError("--out is required");
  if (options.files.empty()) return UsageError("no input files");
  // One fixed path can't serve several inputs: they would all get the same output name.
  if (!options.outputPath.empty() && options.files.size() != 1)
    return UsageError(std::string(kOutputPathOption) + " names the output of one file");
  return 0;
}

// Must run before CWatchedFileList is built, because the plan and the --resume test use the
// resolved paths. The first missing input ends the command before anything is converted. The
// exists call with an error code reports a path it can't examine as missing instead of throwing.
int CheckInputs(ConvertOptions& options, const std::string& callerDir) {
  options.outDir = tl::ResolveCallerPath(options.outDir, callerDir);
  if (!options.outputPath.empty()) options.outputPath = tl::ResolveCallerPath(options.outputPath, callerDir);
  for (std::string& file : options.files) {
    file = tl::ResolveCallerPath(file, callerDir);
    std::error_code ec;
    if (!fs::exists(file, ec)) {
      std::cerr << "tesselink-cli convert: no such file: " << file << "\n";
      return tl::kExitNoInput;
    }
  }
  return 0;
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// The batch's file list as the worker walks it: the worker takes entry 0
// when it starts a file and deletes it once that file's conversion has run,
// which is when each file begins and ends on the display. With --resume the
// list holds only the files still to convert; those done before are
// reported in their place in the batch.
class CWatchedFileList : public tl::IListControl {
 public:
  // Plans all the files, even those already done, so numbers and output names match an
  // uninterrupted batch. With three files and the second one done, m_toConvert becomes {0, 2} and
  // the list gets two entries, still numbered 1/3 and 3/3. The list sorts its entries, so the plan
  // has to be in that same order for m_toConvert to match what the worker takes.
  CWatchedFileList(const ConvertOptions& options, tl::CCliProgress& view)
      : m_view(view),
        m_plan(PlanBatch(options.files, options.outDir, options.format)),
        m_fixedOutput(options.outputPath),
        m_position(options.position),
        m_knownLength(options.clip ? std::stod(options.clipDuration) : 0) {
    for (std::size_t i = 0; i < m_plan.size(); ++i) {
      std::error_code ec;
      // A fixed output path turns the skipping off, so a batch's child converts its file even when
      // the output exists.
      if (options.resume && options.outputPath.empty() && fs::exists(m_plan[i].output, ec)) {
        m_reserved.insert(m_plan[i].output);
        continue;
      }
      m_toConvert.push_back(i);
      m_list.AddString(m_plan[i].input);
    }
  }
  // The outputs of the files done before, which the worker must not claim.
  const std::set<std::string>& Reserved() const { return m_reserved; }
  // Reports the files done before that come before plan entry end.
  void ReportDoneBefore(std::size_t end) {
    // m_nextDone only moves forward, so a done file is reported once however often this is called.
    // With entries 0 and 2 of four done, announcing entry 1 first reports 0, and announcing entry
    // 3 then reports 2.
    for (; m_nextDone < std::min(end, m_plan.size()); ++m_nextDone)
      if (m_reserved.count(m_plan[m_nextDone].output) != 0)
        m_view.SkipFile(Label(m_nextDone, m_plan[m_nextDone].input), m_plan[m_nextDone].output);
  }
  void ReportAllDone() { ReportDoneBefore(m_plan.size()); }

  int GetCount() override { return m_list.GetCount(); }
  std::string GetText(int index) override {
    std::string text = m_list.GetText(index);
    // Reading entry 0 announces its file only once: m_taken equals m_ended until the entry is
    // deleted, so repeated reads of the same file leave the display alone.
    if (index == 0 && m_taken != m_ended) {
      m_taken = m_ended;
      Announce(m_ended, text);
    }
    return text;
  }
  void AddString(const std::string& text) override { m_list.AddString(text); }
  void DeleteString(int index) override {
    // Deleting entry 0 closes the file's line and raises m_ended, so the next read of entry 0
    // counts as a new file. Deleting another entry changes nothing on the display.
    if (index == 0) {
      m_view.EndFile();
      ++m_ended;
    }
    m_list.DeleteString(index);
  }
  void ResetContent() override { m_list.ResetContent(); }
  int GetCurSel() override { return m_list.GetCurSel(); }
  void SetCurSel(int index) override { m_list.SetCurSel(index); }

 private:
  // The total counts the whole plan, done files included: plan index 1 of five with input
  // /in/b.avi gives "[2/5] b.avi". A child plans just one file, so it shows the position it was
  // given instead.
  std::string Label(std::size_t planIndex, const std::string& input) const {
    const std::string position =
        m_position.empty() ? std::to_string(planIndex + 1) + "/" + std::to_string(m_plan.size()) : m_position;
    return "[" + position + "] " + FileName(input);
  }
  void Announce(std::size_t index, const std::string& input) {
    // index counts the files the worker has taken, not plan entries; m_toConvert translates it
    // across the skipped ones. An index past its end becomes the plan's size, which leaves the
    // output empty unless a fixed one is set.
    const std::size_t planIndex = index < m_toConvert.size() ? m_toConvert[index] : m_plan.size();
    // Done files that come earlier in the plan are reported before this file's line begins, which
    // keeps the lines in batch order.
    ReportDoneBefore(planIndex);
    const std::string output = !m_fixedOutput.empty()      ? m_fixedOutput
                               : planIndex < m_plan.size() ? m_plan[planIndex].output
                                                           : std::string();
    m_view.BeginFile(Label(planIndex, input), output, m_knownLength);
  }

  tl::MemoryList m_list{true};  // sorted, like the window's list box
  tl::CCliProgress& m_view;
  const std::vector<PlannedFile> m_plan;
  const std::string m_fixedOutput;
  const std::string m_position;
  const double m_knownLength;
  std::set<std::string> m_reserved;      // outputs of the files done before
  std::vector<std::size_t> m_toConvert;  // plan entries in the list, in order
  // Worker thread only (and the main thread before and after the batch).
  std::size_t m_ended = 0;
  // Starts at a value m_ended doesn't have at the beginning, so the very first read of entry 0 is
  // announced too.
  std::size_t m_taken = static_cast<std::size_t>(-1);
  // The first plan entry that ReportDoneBefore has not looked at yet.
  std::size_t m_nextDone = 0;
};

// The converter window's controls, held in memory for one batch.
struct CliControls {
  // Has to stay the first member: files keeps a reference to it and the message box writes through
  // it, so it must be built before them and destroyed after them.
  tl::CCliProgress log;
  CWatchedFileList files;
  tl::MemoryList formats;
  tl::MemoryCheck part;
  tl::CallbackMessageBox messages{
      [this](const std::string& text) { log.Interject([&] { std::cerr << text << std::flush; }); }};

  // Publishes the controls through the globals that the converter's code reads. The object must
  // therefore outlive the worker, and there can be only one at a time. The format names are added
  // before the selection is set, since the selection is an index into them.
  explicit CliControls(const ConvertOptions& options)
      : log(stdout, tl::ChooseCliOutput(options.verbose, STDOUT_FILENO), {kMovProcessingText, kImportingText}),
        files(options, log),
        part(options.clip ? 1 : 0) {
    for (const std::string& name : GetConvertProfileNames()) formats.AddString(name);
    formats.SetCurSel(options.format);
    g_pFileList = &files;
    g_pFormatCombo = &formats;
    g_pPartCheck = &part;
    g_hConvertLog = &log;
    g_pMessageBox = &messages;
  }
  // Clears the globals so that none is left pointing at a destroyed control. After a start,
  // RunConvertCommand waits for the batch before it gets here.
  ~CliControls() {
    g_pFileList = nullptr;
    g_pFormatCombo = nullptr;
    g_pPartCheck = nullptr;
    g_hConvertLog = nullptr;
    g_pMessageBox = nullptr;
  }
};

}  // namespace

// Prints index, extension and name separated by tabs; the index is the number that convert takes
// as --format.
int RunFormatsCommand(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::cerr << "tesselink-cli formats: takes no arguments\n";
    return tl::kExitUsage;
  }
  const std::vector<std::string> names = GetConvertProfileNames();
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    std::cout << i << '\t' << GetConvertExtension(i) << '\t' << names[i] << '\n';
  return tl::kExitDone;
}

int RunConvertCommand(const std::vector<std::string>& args, const std::string& callerDir,
                      tl::CCliInterrupt& interrupt) {
  // Help is looked for before parsing, so it works without the required options. The search stops
  // at "--", after which "-h" is a file name.
  for (const std::string& word : args) {
    if (word == "--") break;
    if (word == "--help" || word == "-h") {
      std::cout << kConvertUsage;
      return tl::kExitDone;
    }
  }
  ConvertOptions options;
  if (const int code = ParseConvertOptions(args, options)) return code;
  if (const int code = CheckInputs(options, callerDir)) return code;
  // Only a process without a fixed output may spread the batch over children. With one job or one
  // file, the conversion runs in this process.
  if (options.outputPath.empty()) {
    const int jobs = options.jobs > 0 ? options.jobs : DefaultConvertJobs();
    if (jobs > 1 && options.files.size() > 1)
      return RunParallelBatch({options.files, options.outDir, options.format, options.clip, options.clipStart,
                               options.clipDuration, options.library, jobs, options.verbose, options.resume},
                              interrupt);
  } else {
    // F_GETFD fails on a descriptor that isn't open; the progress report is then dropped and the
    // conversion goes on without it.
    if (options.progressFd >= 0 && fcntl(options.progressFd, F_GETFD) < 0) options.progressFd = -1;
    if (options.progressFd >= 0) {
      // The tools must not hold the pipe: its reader learns of this run's end by it.
      fcntl(options.progressFd, F_SETFD, FD_CLOEXEC);
      // Adds O_NONBLOCK to the flags already set, so a write to a full pipe fails at once instead
      // of holding up the conversion.
      fcntl(options.progressFd, F_SETFL, fcntl(options.progressFd, F_GETFL) | O_NONBLOCK);
    }
    // Called after the descriptor was checked, so it gets -1 when there is no usable pipe.
    FollowParentProcess(options.progressFd);
    g_strFixedOutputPath = options.outputPath;
  }

  CliControls controls(options);
  if (options.progressFd >= 0) controls.log.ReportProgressTo(options.progressFd);
  // The reserved names, like the other globals here, must be set before the worker starts, or a
  // new file could be given the output name of one already done.
  g_reservedOutputPaths = controls.files.Reserved();
  g_bToITunes = options.library;
  // Only --resume can empty the list, and a child ignores it, so the summary can be printed here
  // without looking at the position.
  if (controls.files.GetCount() == 0) {
    // Every file was done before: nothing to start.
    controls.files.ReportAllDone();
    controls.log.PrintSummary();
    return tl::kExitDone;
  }
  // A signal ends the tools through the registry; the outputs they were
  // writing are marked first, and the worker is woken if it waits for them.
  tl::CStopRegistry::OnStopEverything(tl::CStopRegistry::HookTime::BeforeEnding, tl::MarkOutputsStopping);
  // Both hooks are registered before the start, so a signal that arrives while the worker is
  // starting finds them in place.
  tl::CStopRegistry::OnStopEverything(tl::CStopRegistry::HookTime::AfterEnding, StopConvertBatch);
  const bool started = interrupt.StartStoppable(
      [&] { return StartConvertBatch(options.outDir, options.clipStart, options.clipDuration); });
  // A failed start is an error only when no signal came. With a signal, control goes on to the
  // signal branch below, which chooses the exit code.
  if (!started && !interrupt.Signal()) return tl::kExitRunFailed;
  const ConvertBatchResult result = WaitConvertBatch();
  // Tested before the worker's result is looked at: once a signal came, the result no longer
  // decides the exit code.
  if (const int signal = interrupt.Signal()) {
    // A signal that came after the last file was finished cut nothing.
    controls.log.EndFile(!tl::InterruptedOutputs().empty());
    return tl::EndInterruptedRun(signal);
  }
  // The reason has to be set before EndFile, which prints it in the file's result line.
  if (result.workerResult == kWorkerBadEntry) controls.log.FailFile("not a file that can be converted");
  controls.log.EndFile();
  // Reports the done files that follow the last converted one, which no announcement has reached.
  // After a bad entry they are left out, as the batch ended early.
  if (result.workerResult != kWorkerBadEntry) controls.files.ReportAllDone();
  // A parallel batch's child converts one file of a larger batch, whose
  // summary the batch prints.
  if (options.position.empty()) controls.log.PrintSummary();
  // A bad entry takes precedence over failed runs in the exit code.
  if (result.workerResult == kWorkerBadEntry) return tl::kExitBadEntry;
  return result.failedRuns > 0 ? tl::kExitRunFailed : tl::kExitDone;
}
