// mediacheck: looks at media files for the program before it calls them
// done. Without arguments it serves requests on standard input, one after
// another, so a batch pays for loading the media libraries once:
//   request:  one letter (H header, P packets, D decode), the path, a NUL
//   answer:   one line (see ScanAnswerLine)
// With arguments (`mediacheck H|P|D PATH`) it answers once and exits, which
// a stop can end by killing it. Ends at the end of its input: when the
// program that started it dies, so does it.
#include <signal.h>

#include <cstdio>
#include <string>

#include "platform/Lifeline.h"
#include "tools/checker/MediaScan.h"

namespace {

bool DepthOf(char letter, ScanDepth* depth) {
  switch (letter) {
    case 'H':
      *depth = ScanDepth::Header;
      return true;
    case 'P':
      *depth = ScanDepth::Packets;
      return true;
    case 'D':
      *depth = ScanDepth::Decode;
      return true;
    default:
      return false;
  }
}

std::string Answer(const std::string& request) {
  ScanDepth depth{};
  if (request.size() < 2 || !DepthOf(request[0], &depth)) return "bad not a request";
  return ScanAnswerLine(ScanMedia(request.substr(1), depth));
}

bool ReadRequest(std::string* request) {
  request->clear();
  for (int c = std::getchar(); c != EOF; c = std::getchar()) {
    if (c == '\0') return true;
    request->push_back(static_cast<char>(c));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The program that started us may die without a word; its tools go with it.
  tl::DieWithParent();
  if (argc == 3) {
    std::printf("%s\n", Answer(std::string(argv[1]).substr(0, 1) + argv[2]).c_str());
    return std::fflush(stdout) == 0 ? 0 : 74;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: mediacheck [H|P|D PATH]\n");
    return 64;
  }
  // The program closing our answers' pipe is our end, not a failure.
  signal(SIGPIPE, SIG_DFL);
  std::string request;
  while (ReadRequest(&request)) {
    std::printf("%s\n", Answer(request).c_str());
    if (std::fflush(stdout) != 0) return 0;
  }
  return 0;
}
