// A stand-in for the encoder tools in tests. It does what its words say,
// from left to right, so one program plays every kind of tool run: a chatty
// one, a silent one, a flood, a hang, a crash, a failure, a writer.
//
// The words are its arguments; or, when a file named like the path it was
// started by plus ".words" exists (a test links codec.dll to this program and
// writes codec.dll.words beside it), that file's lines, one word a line. The
// arguments are then the tool's own: what the program under test gave it.
//
//   banner          print a start-up banner line containing "FFmpeg"
//   print TEXT      print TEXT and a line end on standard output
//   raw TEXT        print TEXT as it stands, no line end
//   eprint TEXT     print TEXT and a line end on standard error
//   drain           wait until the reader has taken everything written so far,
//                   so that the next output arrives as a chunk of its own
//   flood N         write N bytes of 80-column lines
//   sleep MS        sleep MS milliseconds
//   hang            sleep until killed
//   touch FILE      create FILE (empty)
//   remove FILE     remove FILE if it exists
//   waitfile FILE MS  wait until FILE exists; exit 3 if it does not within MS
//   crash segv|abort  die of SIGSEGV or SIGABRT
//   exit N          exit with code N at once
//   output TEXT     write TEXT as the whole output file: the argument after
//                   the first -o, else the last argument (none: nothing)
//   output-copy FILE  copy FILE as the output file; exit 1 if it cannot
//   append FILE TEXT  add TEXT and a line end to FILE
//   append-file FILE SOURCE  add SOURCE's bytes and a line end to FILE
//   args FILE       write each argument on a line of its own into FILE, which
//                   appears whole (written aside, then renamed)
//   run PROGRAM     become PROGRAM, given the same arguments
//   when-exists FILE ... [else ...] end        only if FILE exists
//   when-args-contain TEXT ... [else ...] end  only if the arguments, joined
//                   by blanks, hold TEXT
//   when-output-contains TEXT ... [else ...] end  only if the output file's
//                   name holds TEXT
// Where the words are the arguments, two more take all words that follow:
//   argv FILE ARG...  write each ARG on a line of its own into FILE, then end
//   -o FILE ARG...  like a decoder: after a moment's work write every argument
//                   of the program (from the first on) into FILE, then end
//
// In every word's operands {args} reads as the arguments, each in brackets,
// joined by blanks; {1}..{9} as one argument; {out} as the output file;
// {pid} as this process's id; {cwd} as its working folder; {ms} as the
// machine's steady clock in milliseconds; {size:PATH} as the size in bytes
// of PATH ("none" if it has none).
//
// An unknown word ends the program with exit code 99, a missing operand or
// an unclosed when-block with 98.
#include <sys/auxv.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) std::exit(4);
    done += static_cast<size_t>(n);
  }
}

void SleepMs(long ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Works on pipes only: FIONREAD on either end counts the bytes not yet read.
void Drain() {
  for (int i = 0; i < 5000; ++i) {
    int pending = 0;
    if (ioctl(STDOUT_FILENO, FIONREAD, &pending) != 0 || pending == 0) break;
    SleepMs(1);
  }
  // The reader may have taken the bytes but not yet handed them on.
  SleepMs(20);
}

void Flood(long bytes) {
  std::string line(79, 'x');
  line += '\n';
  std::string block;
  while (block.size() < 65536) block += line;
  while (bytes > 0) {
    const long n = bytes < static_cast<long>(block.size()) ? bytes : static_cast<long>(block.size());
    WriteAll(STDOUT_FILENO, block.substr(0, static_cast<size_t>(n)));
    bytes -= n;
  }
}

void WriteLines(const std::string& file, char** first, char** last) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (char** a = first; a != last; ++a) out << *a << '\n';
  if (!out) std::exit(5);
}

bool Exists(const std::string& file) { return access(file.c_str(), F_OK) == 0; }

std::string ReadAll(const std::string& file, bool* ok) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  *ok = in.is_open();
  if (*ok) text << in.rdbuf();
  return text.str();
}

void WriteWhole(const std::string& file, const std::string& bytes, std::ios::openmode mode) {
  std::ofstream out(file, std::ios::binary | mode);
  out << bytes;
  if (!out) std::exit(5);
}

// The words file of the path this program was started by, or "".
std::string WordsFile() {
  const char* invoked = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (invoked == nullptr) return {};
  const std::string file = std::string(invoked) + ".words";
  return Exists(file) ? file : std::string();
}

Words ReadWords(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  Words words;
  for (std::string line; std::getline(in, line);) words.push_back(line);
  return words;
}

// How many operands each word takes; -1: all that follow, -2: no such word.
int OperandCount(const std::string& word) {
  static const std::set<std::string> kNone = {"banner", "drain", "hang", "else", "end"};
  static const std::set<std::string> kOne = {"print", "raw", "eprint", "flood", "sleep", "crash", "exit"};
  static const std::set<std::string> kOneFile = {"touch", "remove", "output", "output-copy", "args", "run"};
  static const std::set<std::string> kTest = {"when-exists", "when-args-contain", "when-output-contains"};
  static const std::set<std::string> kTwo = {"waitfile", "append", "append-file"};
  if (kNone.count(word)) return 0;
  if (kOne.count(word) || kOneFile.count(word) || kTest.count(word)) return 1;
  if (kTwo.count(word)) return 2;
  return word == "argv" || word == "-o" ? -1 : -2;
}

bool OpensBlock(const std::string& word) { return word.rfind("when-", 0) == 0; }

// The tool's run: its arguments and its words, read one at a time.
class Run {
 public:
  Run(int argc, char** argv, Words words, bool wordsAreArguments)
      : m_argc(argc), m_argv(argv), m_words(std::move(words)), m_wordsAreArguments(wordsAreArguments) {
    for (int i = 1; i < argc; ++i) m_args.emplace_back(argv[i]);
  }

  int Play() {
    while (m_at < m_words.size()) {
      const std::string word = m_words[m_at];
      const int count = OperandCount(word);
      if (count == -2) {
        std::fprintf(stderr, "fake tool: unknown word '%s'\n", word.c_str());
        return 99;
      }
      if (count == -1) return Rest(word);
      Words operands;
      for (int k = 1; k <= count; ++k) operands.push_back(Expand(Operand(m_at + k)));
      m_at += 1 + count;
      Do(word, operands);
    }
    return 0;
  }

 private:
  const std::string& Operand(size_t at) const {
    if (at >= m_words.size()) std::exit(98);
    return m_words[at];
  }

  // The argument after the first -o, else the last one.
  std::string Output() const {
    for (size_t i = 0; i + 1 < m_args.size(); ++i)
      if (m_args[i] == "-o") return m_args[i + 1];
    return m_args.empty() ? std::string() : m_args.back();
  }

  std::string Joined(const char* before, const char* after, const char* between) const {
    std::string text;
    for (const std::string& a : m_args) text += (text.empty() ? "" : between) + std::string(before) + a + after;
    return text;
  }

  std::string Field(const std::string& name) const {
    if (name == "args") return Joined("[", "]", " ");
    if (name == "out") return Output();
    if (name == "pid") return std::to_string(getpid());
    if (name == "cwd") return fs::current_path().string();
    if (name == "ms") {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      return std::to_string(static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
    }
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') {
      const size_t n = static_cast<size_t>(name[0] - '0');
      return n <= m_args.size() ? m_args[n - 1] : std::string();
    }
    if (name.rfind("size:", 0) == 0) {
      std::error_code ec;
      const auto size = fs::file_size(name.substr(5), ec);
      return ec ? std::string("none") : std::to_string(size);
    }
    return "{" + name + "}";
  }

  std::string Expand(const std::string& text) const {
    std::string result;
    size_t at = 0;
    while (at < text.size()) {
      const size_t open = text.find('{', at);
      const size_t close = open == std::string::npos ? open : text.find('}', open);
      if (close == std::string::npos) break;
      result += text.substr(at, open - at) + Field(text.substr(open + 1, close - open - 1));
      at = close + 1;
    }
    return result + text.substr(at);
  }

  // Moves past the words up to the else or end that closes the block just
  // opened; stopAtElse false skips an else branch too.
  void SkipBlock(bool stopAtElse) {
    int depth = 0;
    while (m_at < m_words.size()) {
      const std::string& word = m_words[m_at];
      const int count = OperandCount(word);
      m_at += 1 + static_cast<size_t>(count < 0 ? 0 : count);
      if (OpensBlock(word)) {
        ++depth;
      } else if (word == "end" && depth-- == 0) {
        return;
      } else if (word == "else" && depth == 0 && stopAtElse) {
        return;
      }
    }
    std::exit(98);
  }

  void Do(const std::string& word, const Words& op) {
    if (word == "banner") {
      WriteAll(STDOUT_FILENO, "FFmpeg version fake, Copyright (c) the test suite\n");
    } else if (word == "print") {
      WriteAll(STDOUT_FILENO, op[0] + "\n");
    } else if (word == "raw") {
      WriteAll(STDOUT_FILENO, op[0]);
    } else if (word == "eprint") {
      WriteAll(STDERR_FILENO, op[0] + "\n");
    } else if (word == "drain") {
      Drain();
    } else if (word == "flood") {
      Flood(std::atol(op[0].c_str()));
    } else if (word == "sleep") {
      SleepMs(std::atol(op[0].c_str()));
    } else if (word == "hang") {
      for (;;) pause();
    } else if (word == "touch") {
      WriteWhole(op[0], "", std::ios::trunc);
    } else if (word == "remove") {
      std::remove(op[0].c_str());
    } else if (word == "waitfile") {
      WaitFile(op[0], std::atol(op[1].c_str()));
    } else if (word == "crash") {
      Crash(op[0]);
    } else if (word == "exit") {
      std::exit(std::atoi(op[0].c_str()));
    } else if (word == "output") {
      if (!Output().empty()) WriteWhole(Output(), op[0], std::ios::trunc);
    } else if (word == "output-copy") {
      CopyToOutput(op[0]);
    } else if (word == "append") {
      WriteWhole(op[0], op[1] + "\n", std::ios::app);
    } else if (word == "append-file") {
      bool ok = false;
      const std::string bytes = ReadAll(op[1], &ok);
      WriteWhole(op[0], bytes + "\n", std::ios::app);
    } else if (word == "args") {
      WriteWhole(op[0] + ".tmp", Joined("", "\n", ""), std::ios::trunc);
      if (std::rename((op[0] + ".tmp").c_str(), op[0].c_str()) != 0) std::exit(5);
    } else if (word == "run") {
      Become(op[0]);
    } else if (word == "when-exists") {
      Branch(Exists(op[0]));
    } else if (word == "when-args-contain") {
      Branch(Joined("", "", " ").find(op[0]) != std::string::npos);
    } else if (word == "when-output-contains") {
      Branch(Output().find(op[0]) != std::string::npos);
    } else if (word == "else") {
      SkipBlock(false);  // the taken branch ends here
    }
    // "end" closes a taken branch: nothing to do.
  }

  void Branch(bool taken) {
    if (!taken) SkipBlock(true);
  }

  static void WaitFile(const std::string& file, long ms) {
    for (long waited = 0; !Exists(file); waited += 5) {
      if (waited >= ms) std::exit(3);
      SleepMs(5);
    }
  }

  static void Crash(const std::string& how) {
    std::signal(SIGSEGV, SIG_DFL);
    std::signal(SIGABRT, SIG_DFL);
    if (how == "segv") raise(SIGSEGV);
    std::abort();
  }

  void CopyToOutput(const std::string& source) const {
    bool ok = false;
    const std::string bytes = ReadAll(source, &ok);
    if (!ok) {
      std::fprintf(stderr, "fake tool: cannot read %s\n", source.c_str());
      std::exit(1);
    }
    WriteWhole(Output(), bytes, std::ios::trunc);
  }

  void Become(const std::string& program) const {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (int i = 1; i < m_argc; ++i) argv.push_back(m_argv[i]);
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    std::fprintf(stderr, "fake tool: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
    std::exit(97);
  }

  // The words that take all that follow: they read the program's own
  // arguments, so they work only where the words are the arguments.
  int Rest(const std::string& word) {
    const int at = static_cast<int>(m_at) + 2;  // the operand FILE; words[0] is argv[1]
    if (!m_wordsAreArguments || at >= m_argc) std::exit(98);
    const std::string file = m_argv[at];
    if (word == "argv") {
      WriteLines(file, m_argv + at + 1, m_argv + m_argc);
    } else {
      SleepMs(100);
      WriteLines(file, m_argv + 1, m_argv + m_argc);
    }
    return 0;
  }

  int m_argc;
  char** m_argv;
  Words m_words;
  bool m_wordsAreArguments;
  Words m_args;
  size_t m_at = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string wordsFile = WordsFile();
  Words words;
  if (!wordsFile.empty()) {
    words = ReadWords(wordsFile);
  } else {
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  }
  return Run(argc, argv, std::move(words), wordsFile.empty()).Play();
}
