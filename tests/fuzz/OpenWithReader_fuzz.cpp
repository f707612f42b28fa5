// libFuzzer target: feeds bytes to the hand-over message reader in pieces
// whose lengths the input chooses (a socket's reads end anywhere), and
// checks that it ends as the same bytes read at once do, that what it takes
// stays within the bounds, and that a message it takes is exactly what the
// sender would write for those paths.
//
// Input: one byte n, then (n % 16) pairs of bytes, each a piece length (big-
// endian, + 1, used in turn), then the message.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/OpenWith.h"

namespace {

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "hand-over reader: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t cuts = data[0] % 16;
  if (size < 1 + 2 * cuts) return 0;
  std::vector<std::size_t> lengths;
  for (std::size_t i = 0; i < cuts; ++i) lengths.push_back((std::size_t{data[1 + 2 * i]} << 8 | data[2 + 2 * i]) + 1);
  const std::string_view message(reinterpret_cast<const char*>(data + 1 + 2 * cuts), size - 1 - 2 * cuts);

  tl::COpenWithReader whole;
  const tl::COpenWithReader::State wholeState = whole.Feed(message.data(), message.size());

  tl::COpenWithReader pieces;
  std::string_view rest = message;
  for (std::size_t i = 0; !rest.empty(); ++i) {
    const std::size_t length = lengths.empty() ? rest.size() : lengths[i % lengths.size()];
    const std::size_t take = length < rest.size() ? length : rest.size();
    pieces.Feed(rest.data(), take);
    rest.remove_prefix(take);
  }
  if (message.empty()) pieces.Feed(message.data(), 0);
  Check(pieces.Current() == wholeState, "pieces and the whole disagree");

  if (wholeState != tl::COpenWithReader::Done) return 0;
  Check(pieces.Paths() == whole.Paths(), "pieces and the whole took different paths");
  Check(whole.Paths().size() <= tl::kMaxOpenWithFiles, "more paths than the bound");
  Check(message.size() <= tl::kMaxOpenWithBytes, "message over the bound taken");
  for (const std::string& path : whole.Paths()) {
    Check(!path.empty() && path.size() <= tl::kMaxOpenWithPath, "path length out of bounds");
    Check(path.front() == '/' && path.find('\0') == std::string::npos, "path not absolute or holds a NUL");
  }
  Check(tl::EncodeOpenWithMessage(whole.Paths()) == message, "taken message is not what the sender writes");
  return 0;
}
