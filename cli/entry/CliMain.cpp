// tesselink-cli: the converter and the ripper for scripts and headless
// machines. Its application folder is the folder that holds this program,
// so it runs from any directory; each run that runs tools works in a private
// working folder of its own, so runs side by side never share a working file.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliInterrupt.h"
#include "cli/CliWords.h"
#include "cli/ConvertCommand.h"
#include "cli/DvdCommand.h"
#include "cli/ExitCodes.h"
#include "platform/Paths.h"
#include "platform/WorkFolder.h"

namespace {

const char* kUsage =
    "Usage: tesselink-cli COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  formats                 list the 28 conversion formats (index, extension, name)\n"
    "  convert --format N --out FOLDER [--clip START DURATION] [--library] [--jobs J]\n"
    "          [--resume] [--verify quick|decode] [--verbose] [--] FILE...\n"
    "                          convert the files into FOLDER, J at once (default: cores + 1),\n"
    "                          in the order of their paths sorted without regard to case\n"
    "                          (as the converter window lists them); --resume: skip the\n"
    "                          files already converted; --verify: how each output is\n"
    "                          checked; after \"--\" every word is a FILE\n"
    "  dvd formats             list the 29 rip formats (position, extension, entry)\n"
    "  dvd drives              list the drives; the preselected one is marked\n"
    "  dvd probe DEVICE [--verbose]\n"
    "                          read a disc's titles, chapters and languages (--verbose:\n"
    "                          with MEncoder's text)\n"
    "  dvd rip DEVICE --format POS --out FOLDER [--title T [--chapter C]] [--audio L]\n"
    "          [--subtitle L] [--angle A] [--size W:H] [--test] [--library] [--verbose]\n"
    "                          rip a disc (or one title) and convert it\n"
    "                          DEVICE: an optical drive (/dev/sr0), a DVD-Video folder\n"
    "                          (one that holds VIDEO_TS) or a disc image (.iso, .img)\n"
    "  --help                  this text; 'convert --help', 'dvd --help', 'dvd rip --help'\n"
    "                          and 'dvd probe --help' say more of each\n"
    "  --version               print the program's name and version\n"
    "\n"
    "An option's value may also follow it after \"=\" (--format=3, --out=FOLDER).\n"
    "convert and dvd rip print one line per file (\"[2/5] NAME -> OUTPUT\", or \"failed:\"\n"
    "and why: the tool's error line, the signal that killed it, or what the program\n"
    "found) and \"N converted, M failed\" at the end; on a terminal\n"
    "the running file's line shows its percentage, speed and, once its pace has\n"
    "settled, time left. --verbose adds the tools' own text.\n"
    "\n"
    "convert, dvd probe and dvd rip work in a private folder under\n"
    "$XDG_CACHE_HOME/tesselink (else ~/.cache/tesselink; the temp folder when that\n"
    "is unfit), removed at the end; the other commands make none. The folder and\n"
    "temporaries of a run that was killed go at the next run that works. The\n"
    "tools end with the program, however it ends (SIGKILL included).\n"
    "A full disk fails the file it hit (exit code 1), naming the full folder.\n"
    "Ctrl-C, SIGTERM, SIGHUP or a closed standard output (SIGPIPE, as with\n"
    "'| head') stops the running tool, removes the unfinished output and keeps the\n"
    "finished ones; the program then ends by that same signal, so a calling shell\n"
    "stops too. A signal ignored when the program starts (nohup, '&' in a script)\n"
    "stays ignored and the run goes on.\n"
    "\n"
    "Exit codes: 0 done, 1 a tool run failed, 2 an unusable list entry,\n"
    "64 bad arguments, 66 a missing input file, 73 no working folder, or an\n"
    "output folder that is a file or cannot be made or written in,\n"
    "74 standard output could not be written (a full disk, a closed descriptor).\n"
    "Killed by a signal after its clean-up, which a shell reports as 128 + the\n"
    "signal: 130 Ctrl-C (SIGINT), 143 SIGTERM, 129 SIGHUP, 141 SIGPIPE.\n";

std::string ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path().string();
  return exe.parent_path().string();
}

// Only the commands that run tools need a working folder: a list, a help
// text or an error in the arguments leaves the user's cache as it was.
bool NeedsWorkFolder(const std::string& command, const std::vector<std::string>& rest) {
  if (tl::AsksForHelp(rest)) return false;
  if (command == "convert") return true;
  return command == "dvd" && !rest.empty() && (rest[0] == "probe" || rest[0] == "rip");
}

int RunCommand(const std::string& command, const std::vector<std::string>& rest, const std::string& callerDir,
               tl::CCliInterrupt& interrupt) {
  if (command == "formats") return RunFormatsCommand(rest);
  if (command == "convert") return RunConvertCommand(rest, callerDir, interrupt);
  if (command == "dvd") return RunDvdCommand(rest, callerDir, interrupt);
  std::cerr << "tesselink-cli: unknown command '" << command << "'\n\n" << kUsage;
  return tl::kExitUsage;
}

// A standard descriptor the caller closed ('>&-') is opened on /dev/null, so
// that no file this run opens takes its number: the lines meant for standard
// output would go into that file. Returns whether standard output was closed.
bool FillClosedStandardDescriptors() {
  bool outputClosed = false;
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    outputClosed = outputClosed || fd == STDOUT_FILENO;
    const int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
  return outputClosed;
}

// The command's code, unless what it printed was lost: a script reading the
// lines must not take a run whose lines went nowhere for a whole one.
// Errors that end the run before it prints (64, 66, 73) keep their code.
int WithOutputChecked(int code, bool outputClosed) {
  if (code != tl::kExitDone && code != tl::kExitRunFailed && code != tl::kExitBadEntry) return code;
  std::cout.flush();
  const bool lost = std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || !std::cout;
  if (!outputClosed && !lost) return code;
  std::cerr << "tesselink-cli: standard output could not be written" << (outputClosed ? " (it is closed)" : "") << '\n';
  return tl::kExitOutputLost;
}

}  // namespace

int main(int argc, char** argv) {
  const bool outputClosed = FillClosedStandardDescriptors();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << kUsage;
    return tl::kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help" || (args[0] == "formats" && tl::AsksForHelp(args))) {
    std::cout << kUsage;
    return WithOutputChecked(tl::kExitDone, outputClosed);
  }
  if (args[0] == "--version") {
    std::cout << "tesselink-cli " << TESSELINK_VERSION << '\n';
    return WithOutputChecked(tl::kExitDone, outputClosed);
  }
  const std::string callerDir = std::filesystem::current_path().string();
  tl::AnchorRelativeFolders(callerDir);
  g_strAppDir = ExecutableFolder();

  const std::string command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());

  // Blocked before the folder exists, so no signal can leave it behind.
  tl::BlockStopSignals();
  tl::CWorkFolder work;
  if (NeedsWorkFolder(command, rest)) {
    std::string error;
    std::string passedOver;
    if (!work.Create(&error, &passedOver)) {
      std::cerr << "tesselink-cli: " << error << '\n';
      return tl::kExitNoWorkFolder;
    }
    if (!passedOver.empty())
      std::cerr << "tesselink-cli: " << passedOver << "; working in " << work.Path() << " instead\n";
    g_strWorkDir = work.Path();
  }
  // A signal while nothing stoppable runs (arguments, a drive list): there
  // is no tool and no output yet, so the run just ends.
  tl::CCliInterrupt interrupt([folder = work.Path()](int signal) {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    tl::DieBySignal(signal);
  });
  const int code = RunCommand(command, rest, callerDir, interrupt);
  const int signal = interrupt.Finish();
  work.Remove();
  if (signal != 0) tl::DieBySignal(signal);
  return WithOutputChecked(code, outputClosed);
}
