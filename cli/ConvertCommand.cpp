// tesselink-cli's "formats" and "convert": the converter's worker driven by
// in-memory controls, as the converter window's Start would drive it.
#include "cli/ConvertCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>

#include "cli/CliBatchView.h"
#include "cli/CliProgress.h"
#include "cli/CliWords.h"
#include "cli/ExitCodes.h"
#include "convert/ConversionCheck.h"
#include "convert/ConvertBatch.h"
#include "convert/ConvertPipelines.h"
#include "convert/ConvertProfiles.h"
#include "convert/ConvertWorker.h"
#include "convert/ToolRunner.h"
#include "itunes/ITunesImport.h"
#include "platform/MediaChecker.h"
#include "platform/MemoryControls.h"
#include "platform/OutputLedger.h"
#include "platform/Paths.h"
#include "platform/StopRegistry.h"

namespace fs = std::filesystem;

namespace {

// Must stay within three digits, because ParseConvertOptions refuses longer numbers before it
// compares with this.
constexpr int kMaxJobs = 256;
// How often the status line of a batch of several jobs is redrawn.
constexpr std::chrono::milliseconds kStatusTickMs{100};

// Goes to standard output for --help and to standard error after a usage error. The format range
// is written out by hand here while the parser checks kConvertProfileCount, so a change in the
// number of formats touches both.
constexpr const char* kConvertUsage =
    "usage: tesselink-cli convert --format N --out FOLDER [--clip START DURATION] [--library] [--jobs J]\n"
    "                             [--resume] [--verify quick|decode] [--verbose] [--] FILE...\n"
    "  N: a format index from 'tesselink-cli formats' (0-27); START, DURATION: seconds\n"
    "  Each option's value may also follow it after \"=\": --format=3, --out=FOLDER,\n"
    "     --clip=START DURATION. After \"--\" every word is a FILE, even one that\n"
    "     starts with \"-\"\n"
    "  Order: the files are converted in the order of their paths, sorted without\n"
    "     regard to case (as the converter window lists them), whatever the order\n"
    "     they are given in; of two files with the same name, the one that sorts\n"
    "     first gets th_NAME and the next th_NAME (2)\n"
    "  FOLDER: made when missing; one that is a file or cannot be made or written in\n"
    "     ends the run before any file (exit code 73). FILE: a regular file; a pipe,\n"
    "     a device or a folder fails with a word, and the others go on\n"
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
    "     names an uninterrupted batch gives. An existing output that does not hold\n"
    "     what the batch asks (see --verify) is converted again\n"
    "  --verify: before an output gets its name it must open as media, hold video\n"
    "     (for a video format and a source with video) and sound (for a source with\n"
    "     sound), and last as long as asked (the source, or the clip cut to the\n"
    "     source) within 1 s or 2 %; else the file fails (\"th_a.wmv: 0.0 s written\n"
    "     of the 5.0 s asked\") and nothing takes its name. quick (the default)\n"
    "     reads the output's packets; decode decodes it whole and also fails it on\n"
    "     any decode error\n";

// The options that take a value, which may also follow an "=".
const std::set<std::string> kValuedOptions = {"--format", "--out", "--clip", "--jobs", "--verify"};

// The parsed words. A format of -1 means none was given, which the parser refuses at its end. The
// clip times stay text, are handed on as typed, and count only when clip is set. CheckInputs later
// replaces outDir and files with resolved paths.
struct ConvertOptions {
  int format = -1;
  std::string outDir;
  bool clip = false;
  std::string clipStart, clipDuration;
  bool library = false;
  int jobs = 0;  // 0: DefaultConvertJobs()
  bool resume = false;
  bool verifyDecode = false;
  bool verbose = false;
  std::vector<std::string> files;
};

bool IsDigits(const std::string& text) {
  // Signs, spaces and the empty text fail, so after this and a length limit std::stoi cannot
  // throw.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Seconds as the window's digit-only fields allow, with an optional fraction.
bool IsSeconds(const std::string& text) {
  // Digits are needed on both sides of the first dot: "1.5" passes, while ".5", "5." and "1.2.3"
  // fail, the last because "2.3" is not all digits.
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return IsDigits(text);
  return IsDigits(text.substr(0, dot)) && IsDigits(text.substr(dot + 1));
}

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
    // Looks ahead without moving i, and gives null past the last word. Each branch moves i itself
    // once its value is accepted.
    const auto value = [&](size_t ahead) -> const std::string* {
      return i + ahead < args.size() ? &args[i + ahead] : nullptr;
    };
    // Files and options may be mixed. An empty word and a lone "-" count as files, and after "--"
    // so does every word.
    if (optionsEnded || word.empty() || word[0] != '-' || word == "-") {
      options.files.push_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "--format") {
      const std::string* n = value(1);
      if (!n) return UsageError("--format needs a value");
      // The order of the tests matters: digits and length are checked before std::stoi, which
      // throws on text without a number or one too large for an int. Leading zeros are accepted,
      // so "007" is format 7.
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
      if (!IsSeconds(*start) || !IsSeconds(*duration)) return UsageError("--clip takes seconds");
      options.clip = true;
      options.clipStart = *start;
      options.clipDuration = *duration;
      // Steps over both values; the loop's own ++i then steps past the last of them.
      i += 2;
    } else if (word == "--library") {
      options.library = true;
    } else if (word == "--verbose") {
      options.verbose = true;
    } else if (word == "--resume") {
      options.resume = true;
    } else if (word == "--verify") {
      const std::string* how = value(1);
      if (!how || (*how != "quick" && *how != "decode")) return UsageError("--verify takes quick or decode");
      options.verifyDecode = *how == "decode";
      ++i;
    } else if (word == "--jobs") {
      const std::string* n = value(1);
      // Zero is refused here, which leaves 0 in options.jobs free to mean that no number was
      // given.
      if (!n || !IsDigits(*n) || n->size() > 3 || std::stoi(*n) < 1 || std::stoi(*n) > kMaxJobs)
        return UsageError("--jobs takes a number from 1 to " + std::to_string(kMaxJobs));
      options.jobs = std::stoi(*n);
      ++i;
    } else {
      return UsageError("unknown option '" + word + "'");
    }
  }
  // Checked after the loop, so the options may come in any order. When one is repeated, its last
  // value holds.
  if (options.format < 0) return UsageError("--format is required");
  if (!haveOut) return UsageError("--out is required");
  if (options.files.empty()) return UsageError("no input files");
  return 0;
}

// Rewrites the paths in place, so later steps no longer depend on callerDir. The first missing
// file ends the run before a folder is made. Only existence is asked: a folder or a pipe passes
// here and fails later as one file among the others. The error_code form of exists returns false
// instead of throwing, so a path that cannot be looked up counts as missing.
int CheckInputs(ConvertOptions& options, const std::string& callerDir) {
  options.outDir = tl::ResolveCallerPath(options.outDir, callerDir);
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

// Makes the output folder when it is missing (*made then true); why it
// cannot be used, or empty.
std::string PrepareOutputFolder(const std::string& folder, bool* made) {
  *made = false;
  // Each fs call that takes ec reports trouble through it instead of throwing.
  std::error_code ec;
  if (fs::is_directory(folder, ec))
    return access(folder.c_str(), W_OK | X_OK) == 0 ? std::string()
                                                    : std::string("cannot write in it: ") + std::strerror(errno);
  // A file, or a link that leads nowhere or to a file.
  if (fs::exists(fs::symlink_status(folder, ec))) return "it is not a folder";
  // Makes missing parents too. Success is judged by looking for the folder afterwards, not by the
  // return value, so one that another process made in the meantime is accepted as well.
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder)) return ec ? ec.message() : "it could not be made";
  *made = true;
  return {};
}

// The output folder is made before any file, so that one that cannot be
// made, or written in, fails the run once instead of every file.
int MakeOutputFolder(const std::string& folder) {
  bool made = false;
  const std::string why = PrepareOutputFolder(folder, &made);
  if (!why.empty()) {
    std::cerr << "tesselink-cli convert: cannot use the output folder " << folder << ": " << why << "\n";
    return tl::kExitCannotCreate;
  }
  // Making the folder is no failure: it is only mentioned, and the run goes on.
  if (made) std::cerr << MissingFolderText(OutputFolderWithSeparator(folder));
  return 0;
}

// The batch as the converter list would hold the files; with --resume the
// files whose output a run before this one made, and made whole, are
// reported, not converted.
ConvertBatch MakeBatch(const ConvertOptions& options) {
  // Sorting must come before the outputs are named, because files with the same name are numbered
  // in list order. The same files given in another order thus get the same names, which --resume
  // relies on to find earlier outputs.
  ConvertBatch batch = MakeConvertBatch(InListOrder(options.files), options.outDir, options.format);
  batch.part = options.clip;
  if (options.clip) {
    batch.clipStart = options.clipStart;
    batch.clipDuration = options.clipDuration;
  }
  batch.toLibrary = options.library;
  // Zero means that --jobs was not given.
  batch.jobs = options.jobs > 0 ? options.jobs : DefaultConvertJobs();
  batch.verifyDecode = options.verifyDecode;
  if (options.resume) {
    tl::CMediaChecker checker;
    // Taken only now, when the batch holds the clip and the verify choice, since the existing
    // outputs are measured against what this batch asks.
    const ConversionAsk ask = AskOf(batch);
    for (ConvertBatchFile& file : batch.files) {
      std::error_code ec;
      // Existence is tested first, so a missing output costs no media check. An output that exists
      // but does not hold the conversion leaves the flag false and is converted again. The file
      // stays in the batch either way, so the positions and names of the others do not shift.
      file.alreadyDone = fs::exists(file.output, ec) && OutputHoldsConversion(checker, file.input, file.output, ask);
    }
  }
  return batch;
}

int ExitCodeOf(const ConvertBatchResult& result) {
  // A bad entry outranks failed runs and files. Otherwise a single failure of either kind decides
  // the code, however many files were converted.
  if (result.workerResult == kWorkerBadEntry) return tl::kExitBadEntry;
  return result.failedRuns > 0 || result.failedFiles > 0 ? tl::kExitRunFailed : tl::kExitDone;
}

}  // namespace

int RunFormatsCommand(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::cerr << "tesselink-cli formats: takes no arguments\n";
    return tl::kExitUsage;
  }
  const std::vector<std::string> names = GetConvertProfileNames();
  // The index printed first is the number --format takes. Tabs separate the columns, so a name
  // with spaces stays one field.
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    std::cout << i << '\t' << GetConvertExtension(i) << '\t' << names[i] << '\n';
  return tl::kExitDone;
}

// Words, inputs and folder are checked in that order before the worker exists, so a mistyped
// option or a missing input leaves no new folder behind. Until StartStoppable has run, a signal
// goes to the interrupt's onIdle; from then on it stops the batch through the registry, and this
// function returns the signal's exit code.
int RunConvertCommand(const std::vector<std::string>& args, const std::string& callerDir,
                      tl::CCliInterrupt& interrupt) {
  // Comes before parsing, so help is shown even when other words are wrong or required options are
  // missing.
  if (tl::AsksForHelp(args)) {
    std::cout << kConvertUsage;
    return tl::kExitDone;
  }
  ConvertOptions options;
  // The "=" forms are split first, because the parser knows only options and values as separate
  // words. Here and below a code of 0 means go on.
  if (const int code = ParseConvertOptions(tl::SplitOptionValues(args, kValuedOptions), options)) return code;
  if (const int code = CheckInputs(options, callerDir)) return code;
  if (const int code = MakeOutputFolder(options.outDir)) return code;
  const ConvertBatch batch = MakeBatch(options);
  // Declared before the worker, which is given the view, so that it is destroyed after it.
  CCliBatchView view(batch, options.verbose);
  ConvertWorker worker(batch, view);
  // A signal ends the tools through the registry; the outputs they were
  // writing are marked first, and no further file starts.
  tl::CStopRegistry::OnStopEverything(tl::CStopRegistry::HookTime::BeforeEnding, tl::MarkOutputsStopping);
  // Both hooks are added before the start, so a signal that comes right after it finds them in
  // place.
  tl::CStopRegistry::OnStopEverything(tl::CStopRegistry::HookTime::AfterEnding, StopConvertBatches);
  const bool started = interrupt.StartStoppable([&] { return worker.Start(); });
  // A false has two causes: a signal came first and the worker was never started, or the worker
  // itself did not start. Signal() is 0 in the second case.
  if (!started) return interrupt.Signal() ? tl::EndInterruptedRun(interrupt.Signal()) : tl::kExitRunFailed;
  while (!view.WaitForBatchEnd(kStatusTickMs)) view.Tick();
  // The view's word only ends the redrawing; the counts behind the exit code come from the worker.
  const ConvertBatchResult result = worker.Wait();
  // Asked once the work has ended, as EndInterruptedRun needs. A signal taken after the last file
  // but before this line still decides the exit code, such as 130 for SIGINT.
  if (const int signal = interrupt.Signal()) {
    view.EndStopped();
    return tl::EndInterruptedRun(signal);
  }
  view.PrintSummary();
  return ExitCodeOf(result);
}
