// A stand-in for the encoder tools in tests. It does what its arguments say,
// word by word from left to right, so one program plays every kind of tool
// run: a chatty one, a silent one, a flood, a hang, a crash, a failure.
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
//   waitfile FILE MS  wait until FILE exists; exit 3 if it does not within MS
//   crash segv|abort  die of SIGSEGV or SIGABRT
//   exit N          exit with code N at once
//   argv FILE ARG...  write each ARG on a line of its own into FILE, then end
//   -o FILE ARG...  like a decoder: after a moment's work write every argument
//                   of the program (from the first on) into FILE, then end
//
// An unknown word ends the program with exit code 99.
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) std::exit(98);
      return argv[++i];
    };
    if (word == "banner") {
      WriteAll(STDOUT_FILENO, "FFmpeg version fake, Copyright (c) the test suite\n");
    } else if (word == "print") {
      WriteAll(STDOUT_FILENO, next() + "\n");
    } else if (word == "raw") {
      WriteAll(STDOUT_FILENO, next());
    } else if (word == "eprint") {
      WriteAll(STDERR_FILENO, next() + "\n");
    } else if (word == "drain") {
      Drain();
    } else if (word == "flood") {
      Flood(std::atol(next().c_str()));
    } else if (word == "sleep") {
      SleepMs(std::atol(next().c_str()));
    } else if (word == "hang") {
      for (;;) pause();
    } else if (word == "touch") {
      std::ofstream(next(), std::ios::binary | std::ios::trunc);
    } else if (word == "waitfile") {
      const std::string file = next();
      const long ms = std::atol(next().c_str());
      for (long waited = 0; !Exists(file); waited += 5) {
        if (waited >= ms) return 3;
        SleepMs(5);
      }
    } else if (word == "crash") {
      const std::string how = next();
      std::signal(SIGSEGV, SIG_DFL);
      std::signal(SIGABRT, SIG_DFL);
      if (how == "segv") raise(SIGSEGV);
      std::abort();
    } else if (word == "exit") {
      return std::atoi(next().c_str());
    } else if (word == "argv") {
      const std::string file = next();
      WriteLines(file, argv + i + 1, argv + argc);
      return 0;
    } else if (word == "-o") {
      const std::string file = next();
      SleepMs(100);
      WriteLines(file, argv + 1, argv + argc);
      return 0;
    } else {
      std::fprintf(stderr, "fake tool: unknown word '%s'\n", word.c_str());
      return 99;
    }
  }
  return 0;
}
