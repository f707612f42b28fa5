#include "cli/DvdCommand.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include <unistd.h>
#include "dvd/DvdDiscLists.h"
#include "dvd/DvdDrives.h"
#include "dvd/DvdFormatProfiles.h"
#include "dvd/DvdProbe.h"
#include "dvd/DvdRipCommand.h"
#include "dvd/DvdRipJob.h"
#include "itunes/ITunesImport.h"

#include "cli/CliLog.h"
#include "cli/CliProgress.h"
#include "cli/CliWords.h"
#include "cli/ExitCodes.h"
#include "platform/MemoryControls.h"
#include "platform/OutputLedger.h"
#include "platform/Paths.h"
#include "platform/StopRegistry.h"

namespace {

const char* kDvdUsage =
    "Usage: tesselink-cli dvd formats\n"
    "       tesselink-cli dvd drives\n"
    "       tesselink-cli dvd probe DEVICE [--verbose]\n"
    "       tesselink-cli dvd rip DEVICE --format POS --out FOLDER [--title T [--chapter C]]\n"
    "                     [--audio L] [--subtitle L] [--angle A] [--size W:H] [--test] [--library]\n"
    "                     [--verbose]\n"
    "DEVICE is an optical drive (/dev/sr0), a folder that holds VIDEO_TS, or a disc image\n"
    "(.iso, .img). A probe prints the titles, the chapters of title 1 and the audio and\n"
    "subtitle languages; --verbose adds MEncoder's text (on standard error). A probe that\n"
    "reads no title prints no list and says why.\n"
    "--chapter C rips the title from chapter C to its end; a chapter the title does not\n"
    "have fails the rip (exit 1) before anything is written.\n"
    "A rip shows one line, \"[1/1] DEVICE title T -> output\" or \"... failed: why\", then\n"
    "\"N converted, M failed\"; on a terminal the line updates while it runs (the rip,\n"
    "then the conversion: percentage, speed, time left). --verbose adds the tools' text.\n"
    "An option's value may also follow it after \"=\" (--format=3, --out=FOLDER).\n"
    "'dvd --help' (or 'dvd rip --help', 'dvd probe --help') prints this text.\n"
    "Exit codes: 0 done, 1 a run failed, 64 bad arguments, 66 a missing device or image,\n"
    "130 Ctrl-C (SIGINT), 143 SIGTERM, 129 SIGHUP (the unfinished rip is removed).\n";

// The rip's options that take a value, which may also follow an "=".
const std::set<std::string> kValued = {"--format", "--out",      "--title", "--chapter",
                                       "--audio",  "--subtitle", "--angle", "--size"};

int Usage(const std::string& why) {
  std::cerr << "tesselink-cli dvd: " << why << "\n\n" << kDvdUsage;
  return tl::kExitUsage;
}

// The limit of four digits is tested before std::stoi, so the number can't overflow. Both bounds
// are included; empty text and signs are refused, and leading zeros are allowed ("0012" is 12).
bool IsNumberIn(const std::string& text, int low, int high) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int value = std::stoi(text);
  return value >= low && value <= high;
}

// Takes the literal "(Default)" or two numbers around the first colon: "720:480" passes, while
// "720:" and "720:480:1" fail on their right side.
bool IsSize(const std::string& text) {
  if (text == "(Default)") return true;
  const auto colon = text.find(':');
  return colon != std::string::npos && IsNumberIn(text.substr(0, colon), 1, 9999) &&
         IsNumberIn(text.substr(colon + 1), 1, 9999);
}

void PrintList(const char* name, const std::vector<std::string>& entries) {
  std::cout << name;
  for (const std::string& entry : entries) std::cout << '\t' << entry;
  std::cout << '\n';
}

int RunFormats() {
  for (int position = 0; position < kDvdFormatCount; ++position) {
    // The position printed here is the number that rip takes as --format.
    const DvdFormatProfile* profile = GetDvdFormatProfile(position);
    std::cout << position << '\t' << profile->extension << '\t' << profile->listEntry << '\n';
  }
  return tl::kExitDone;
}

int RunDrives() {
  tl::MemoryList drives;
  FillDriveList(drives);
  // The star marks the drive that FillDriveList left selected.
  const int selected = drives.GetCurSel();
  const std::vector<std::string> entries = drives.Entries();
  for (int i = 0; i < static_cast<int>(entries.size()); ++i)
    std::cout << (i == selected ? "* " : "  ") << entries[i] << '\n';
  return tl::kExitDone;
}

// A signal stops the probe or the job and their tools through the registry;
// what they were writing is marked first, and removed once they have ended.
void MarkDvdOutputsOnSignal() {
  tl::CStopRegistry::OnStopEverything(tl::CStopRegistry::HookTime::BeforeEnding, tl::MarkOutputsStopping);
}

int RunProbe(const std::vector<std::string>& args, const std::string& callerDir, tl::CCliInterrupt& interrupt) {
  std::vector<std::string> names;
  bool verbose = false;
  for (const std::string& arg : args) {
    if (arg == "--verbose")
      verbose = true;
    else if (arg.rfind("--", 0) == 0)
      return Usage("unknown option " + arg);
    else
      names.push_back(arg);
  }
  if (names.size() != 1) return Usage("probe takes one DEVICE");
  const std::string device = tl::ResolveCallerPath(names[0], callerDir);
  std::error_code ec;
  if (!std::filesystem::exists(device, ec)) {
    std::cerr << "tesselink-cli dvd: no such device, folder or image: " << device << '\n';
    return tl::kExitNoInput;
  }
  // Without --verbose the probe has no log: MEncoder's text (some five
  // hundred lines) would bury the result.
  tl::CCliLog log(stderr, {kImportingText});
  MarkDvdOutputsOnSignal();
  // Written on the probe's thread, read once it has been waited for.
  DvdProbeResult result;
  const bool read = interrupt.StartStoppable([&] {
    return StartDvdProbe(device, verbose ? &log : nullptr,
                         [&result](const DvdProbeResult& probed) { result = probed; });
  }) && WaitDvdProbe();
  if (const int signal = interrupt.Signal()) return tl::EndInterruptedRun(signal);
  // A probe that read nothing has no lists to print: the dialog's defaults
  // would pass for a disc of one title.
  if (!read || !result.read) {
    const std::string why = result.why.empty() ? "the probe did not run" : result.why;
    std::cerr << "tesselink-cli dvd: no DVD-Video title was read from " << device << ": " << why
              << (verbose ? "" : " (--verbose shows MEncoder's text)") << '\n';
    return tl::kExitRunFailed;
  }
  // The lists as the dialog shows them after this probe.
  PrintList("title", DvdTitleEntries(result.disc));
  PrintList("chapter", DvdChapterEntries(result.disc, 0));
  PrintList("audio", DvdAudioEntries(result.disc));
  PrintList("subtitle", DvdSubtitleEntries(result.disc));
  return tl::kExitDone;
}

// Reads "--name value" and "--flag" options into the choices.
int ParseRipOptions(const std::vector<std::string>& args, const std::string& callerDir, DvdRipChoices& choices,
                    bool& partMode, bool& test, bool& library, bool& verbose) {
  std::map<std::string, std::string> values;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--test") {
      test = true;
    } else if (option == "--library") {
      library = true;
    } else if (option == "--verbose") {
      verbose = true;
    } else if (!kValued.count(option)) {
      return Usage("unknown option " + option);
    } else if (i + 1 >= args.size()) {
      return Usage(option + " needs a value");
    } else {
      values[option] = args[++i];
    }
  }
  if (!IsNumberIn(values["--format"], 0, kDvdFormatCount - 1)) return Usage("--format needs a position from 0 to 28");
  if (values["--out"].empty()) return Usage("--out needs a folder");
  choices.format = std::stoi(values["--format"]);
  // The request adds the closing "/" when the folder lacks one.
  choices.folder = tl::ResolveCallerPath(values["--out"], callerDir);
  if (values.count("--chapter") && !values.count("--title")) return Usage("--chapter needs --title");
  if (values.count("--title")) {
    if (!IsNumberIn(values["--title"], 1, 99)) return Usage("--title needs a title number");
    partMode = true;
    choices.title = values["--title"];
  }
  if (values.count("--chapter")) {
    if (!IsNumberIn(values["--chapter"], 1, 99)) return Usage("--chapter needs a chapter number");
    choices.chapter = values["--chapter"];
  }
  if (values.count("--audio")) choices.audio = values["--audio"];
  if (values.count("--subtitle")) choices.subtitle = values["--subtitle"];
  if (values.count("--angle")) {
    if (!IsNumberIn(values["--angle"], 1, 12)) return Usage("--angle needs an angle from 1 to 12");
    choices.angle = values["--angle"];
  }
  if (values.count("--size")) {
    if (!IsSize(values["--size"])) return Usage("--size needs W:H");
    choices.size = values["--size"];
  }
  return tl::kExitDone;
}

// The rip's line: the rip first, then (for a converted format) the
// post-conversion. A test rip stops after a minute at the latest.
void BeginRipLine(tl::CCliProgress& log, const DvdRipChoices& choices, bool partMode, bool test,
                  const DvdRipRequest& request) {
  const bool converted = request.kind == DvdJobKind::RipAndConvert && GetDvdFormatProfile(request.format);
  const std::string output = DvdRipOutput(request);
  std::string name = std::filesystem::path(choices.drive).filename().string();
  if (name.empty()) name = choices.drive;
  if (partMode) name += " title " + choices.title;
  if (converted) log.AddStep(tl::RunKind::PostConversion, "convert");
  log.BeginFile("[1/1] " + name, output, test ? 60 : 0, converted ? "rip" : "");
}

int RunRip(const std::vector<std::string>& words, const std::string& callerDir, tl::CCliInterrupt& interrupt) {
  const std::vector<std::string> args = tl::SplitOptionValues(words, kValued);
  if (args.empty() || args[0].rfind("--", 0) == 0) return Usage("rip needs a DEVICE");
  DvdRipChoices choices;
  bool partMode = false, test = false, library = false, verbose = false;
  if (const int rc = ParseRipOptions(args, callerDir, choices, partMode, test, library, verbose); rc != tl::kExitDone)
    return rc;
  choices.drive = tl::ResolveCallerPath(args[0], callerDir);
  std::error_code ec;
  if (!std::filesystem::exists(choices.drive, ec)) {
    std::cerr << "tesselink-cli dvd: no such device, folder or image: " << choices.drive << '\n';
    return tl::kExitNoInput;
  }
  // The dialog offers "Add to music library" for the iPod, iPhone and iPad formats only.
  if (library && GetDvdFormatProfile(choices.format)->offersITunes)
    choices.toITunes = 1;
  else if (library)
    std::cerr << "tesselink-cli dvd: --library applies to formats 6 to 12 only; ignored\n";

  tl::CCliProgress log(stdout, tl::ChooseCliOutput(verbose, STDOUT_FILENO), {kImportingText});
  MarkDvdOutputsOnSignal();
  std::string announced;
  // Written on the job's thread, read once it has been waited for.
  DvdJobResult result;
  // Built under the interrupt's lock, so that a signal never ends the run
  // between the stamp's claim and the job that lets it go.
  const bool ok = interrupt.StartStoppable([&] {
    const DvdRipRequest request = BuildDvdRipCommand(choices, partMode, test);
    BeginRipLine(log, choices, partMode, test, request);
    announced = DvdRipOutput(request);
    return StartDvdJob(request, &log, [&result](const DvdJobResult& ended) { result = ended; });
  }) && WaitDvdJob();
  if (const int signal = interrupt.Signal()) {
    // A signal that came after the rip was finished cut nothing.
    log.EndFile(!tl::InterruptedOutputs().empty());
    return tl::EndInterruptedRun(signal);
  }
  if (!ok) log.FailFile("the rip did not finish");
  // Only a file made under the rip's name while it ran (by something other
  // than a rip) moves it to another name; the line named the first.
  if (ok && result.output != announced)
    log.Interject([&] {
      std::cerr << "tesselink-cli dvd: " << announced << " was taken meanwhile; the rip is " << result.output << '\n';
    });
  log.EndFile();
  log.PrintSummary();
  return ok ? tl::kExitDone : tl::kExitRunFailed;
}

}  // namespace

int RunDvdCommand(const std::vector<std::string>& args, const std::string& callerDir, tl::CCliInterrupt& interrupt) {
  if (args.empty()) return Usage("missing subcommand");
  // Asked for, the text goes to standard output and the run succeeds.
  if (tl::AsksForHelp(args)) {
    std::cout << kDvdUsage;
    return tl::kExitDone;
  }
  const std::string& sub = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (sub == "formats" && rest.empty()) return RunFormats();
  if (sub == "drives" && rest.empty()) return RunDrives();
  if (sub == "probe") return RunProbe(rest, callerDir, interrupt);
  if (sub == "rip") return RunRip(rest, callerDir, interrupt);
  return Usage("unknown subcommand " + sub);
}
