// tesselink-cli's "formats" and "convert": the converter's worker driven by
// in-memory controls, as the converter window's Start would drive it.
#include "convert/ConvertCommand.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "convert/ConvertPipelines.h"
#include "convert/ConvertProfiles.h"
#include "convert/ConvertWorker.h"
#include "convert/ToolRunner.h"
#include "itunes/ITunesImport.h"
#include "platform/CliLog.h"
#include "platform/MemoryControls.h"
#include "platform/OutputLedger.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

// A tool run that failed and an entry the worker rejected get codes of their own; 64 and 66 are
// EX_USAGE and EX_NOINPUT of sysexits.h.
constexpr int kExitDone = 0;
constexpr int kExitRunFailed = 1;
constexpr int kExitBadEntry = 2;
constexpr int kExitUsage = 64;
constexpr int kExitNoInput = 66;

constexpr const char* kConvertUsage =
    "usage: tesselink-cli convert --format N --out FOLDER [--clip START DURATION] [--library] [--] FILE...\n"
    "  N: a format index from 'tesselink-cli formats' (0-27); START, DURATION: seconds\n";

struct ConvertOptions {
  // -1 means not given. Any accepted index is 0 or more, so the check after parsing can tell the
  // two apart.
  int format = -1;
  std::string outDir;
  bool clip = false;
  std::string clipStart, clipDuration;
  bool library = false;
  std::vector<std::string> files;
};

bool IsDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Seconds as the window's digit-only fields allow, with an optional fraction.
bool IsSeconds(const std::string& text) {
  // Both halves must hold digits: "1.5" passes, while ".5" and "5." fail on an empty half and
  // "1.2.3" fails because "2.3" still holds a dot.
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return IsDigits(text);
  return IsDigits(text.substr(0, dot)) && IsDigits(text.substr(dot + 1));
}

int UsageError(const std::string& why) {
  std::cerr << "tesselink-cli convert: " << why << "\n" << kConvertUsage;
  return kExitUsage;
}

// Returns 0 when the words are usable, else the exit code (after a message).
int ParseConvertOptions(const std::vector<std::string>& args, ConvertOptions& options) {
  bool optionsEnded = false;
  bool haveOut = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Looks ahead without moving i, and gives null past the last word; the branch that uses a
    // value must skip it. A value is taken even if it begins with a dash.
    const auto value = [&](size_t ahead) -> const std::string* {
      return i + ahead < args.size() ? &args[i + ahead] : nullptr;
    };
    // An empty word and a lone "-" count as file names, as does everything after "--".
    if (optionsEnded || word.empty() || word[0] != '-' || word == "-") {
      options.files.push_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "--format") {
      const std::string* n = value(1);
      if (!n) return UsageError("--format needs a value");
      // The order matters: std::stoi sees at most three digits, so it can neither throw nor
      // overflow. "007" is format 7, while "0007" is refused for its length.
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
      // Together with the loop's own step this passes both values: with --clip at index 3, the
      // next word read is index 6.
      i += 2;
    } else if (word == "--library") {
      options.library = true;
    } else {
      return UsageError("unknown option '" + word + "'");
    }
  }
  // Checked after the loop because options and files may come in any order. A repeated option
  // simply overwrites the earlier value.
  if (options.format < 0) return UsageError("--format is required");
  if (!haveOut) return UsageError("--out is required");
  if (options.files.empty()) return UsageError("no input files");
  return 0;
}

// Rewrites the paths in options in place, so the batch later gets the resolved ones. It stops at
// the first missing input, before anything is started.
int CheckInputs(ConvertOptions& options, const std::string& callerDir) {
  options.outDir = tl::ResolveCallerPath(options.outDir, callerDir);
  for (std::string& file : options.files) {
    file = tl::ResolveCallerPath(file, callerDir);
    std::error_code ec;
    // With the error code overload a failed look does not throw; it returns false and so counts as
    // a missing file.
    if (!fs::exists(file, ec)) {
      std::cerr << "tesselink-cli convert: no such file: " << file << "\n";
      return kExitNoInput;
    }
  }
  return 0;
}

// The converter window's controls, held in memory for one batch.
struct CliControls {
  tl::MemoryList files{true};  // sorted, like the window's list box
  tl::MemoryList formats;
  tl::MemoryCheck part;
  tl::CCliLog log{stdout, {kMovProcessingText, kImportingText}};
  tl::CallbackMessageBox messages{[](const std::string& text) { std::cerr << text << std::flush; }};

  explicit CliControls(const ConvertOptions& options) : part(options.clip ? 1 : 0) {
    for (const std::string& file : options.files) files.AddString(file);
    for (const std::string& name : GetConvertProfileNames()) formats.AddString(name);
    formats.SetCurSel(options.format);
    // The pointers are set last, when the lists are filled and the format is selected, so a reader
    // never finds a half-filled control.
    g_pFileList = &files;
    g_pFormatCombo = &formats;
    g_pPartCheck = &part;
    g_hConvertLog = &log;
    g_pMessageBox = &messages;
  }
  ~CliControls() {
    // A destructor's body runs before the members are destroyed, so the globals are null before
    // the objects they pointed to go away.
    g_pFileList = nullptr;
    g_pFormatCombo = nullptr;
    g_pPartCheck = nullptr;
    g_hConvertLog = nullptr;
    g_pMessageBox = nullptr;
  }
};

}  // namespace

int RunFormatsCommand(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::cerr << "tesselink-cli formats: takes no arguments\n";
    return kExitUsage;
  }
  const std::vector<std::string> names = GetConvertProfileNames();
  // The number printed is the profile index, the same one that --format takes.
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    std::cout << i << '\t' << GetConvertExtension(i) << '\t' << names[i] << '\n';
  return kExitDone;
}

int RunConvertCommand(const std::vector<std::string>& args, const std::string& callerDir,
                      tl::CCliInterrupt& interrupt) {
  // Looked for ahead of parsing, so help wins over any usage error, even where the word stands as
  // another option's value. After "--" it is a file name.
  for (const std::string& word : args) {
    if (word == "--") break;
    if (word == "--help" || word == "-h") {
      std::cout << kConvertUsage;
      return kExitDone;
    }
  }
  ConvertOptions options;
  if (const int code = ParseConvertOptions(args, options)) return code;
  if (const int code = CheckInputs(options, callerDir)) return code;

  // Must stay in scope until WaitConvertBatch has returned, as the worker reaches these controls
  // through the globals.
  CliControls controls(options);
  // Set before the start, because each job reads it on its own thread.
  g_bToITunes = options.library;
  const bool started = interrupt.StartStoppable(
      [&] { return StartConvertBatch(options.outDir, options.clipStart, options.clipDuration); },
      [] {
        tl::MarkOutputsStopping();
        StopConvertBatch();
      });
  // A start that failed by itself ends here. One that a signal prevented goes on, so that the
  // signal decides the exit code below.
  if (!started && !interrupt.Signal()) return kExitRunFailed;
  const ConvertBatchResult result = WaitConvertBatch();
  // Asked again because a signal may have come during the wait. It outranks a bad entry, which
  // outranks failed runs; three failed runs still give 1, not 3.
  if (const int signal = interrupt.Signal()) return tl::EndInterruptedRun(signal);
  if (result.workerResult == kWorkerBadEntry) return kExitBadEntry;
  return result.failedRuns > 0 ? kExitRunFailed : kExitDone;
}
