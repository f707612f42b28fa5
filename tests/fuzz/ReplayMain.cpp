// Replays a fuzz target's seeds without libFuzzer, so every test tree runs
// the readers on them under its own compiler and sanitizers:
//   <target>_replay FOLDER_OR_FILE...
// Each seed is fed as it is, then every prefix of it (a read may end
// anywhere), then a fixed number of variations from a fixed-seed generator
// (bytes changed, dropped, doubled), so a run takes the same inputs every
// time and a reader that regressed on a near miss of a seed is caught. A
// target's own check aborts the program; a clean run exits 0.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

constexpr int kVariationsPerSeed = 4000;

using Bytes = std::vector<uint8_t>;

void Feed(const Bytes& input) { LLVMFuzzerTestOneInput(input.data(), input.size()); }

// xorshift64: small, and the same on every machine.
struct Generator {
  uint64_t state;
  uint64_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
};

Bytes Vary(const Bytes& seed, Generator& random) {
  Bytes input = seed;
  const int edits = 1 + static_cast<int>(random.Below(4));
  for (int e = 0; e < edits; ++e) {
    const size_t at = random.Below(input.size() + 1);
    switch (random.Below(4)) {
      case 0:  // a byte changed
        if (at < input.size()) input[at] = static_cast<uint8_t>(random.Next());
        break;
      case 1:  // a byte set to a boundary value
        if (at < input.size()) input[at] = static_cast<uint8_t>(random.Below(2) ? 0xff : 0);
        break;
      case 2:  // a run dropped
        input.erase(input.begin() + static_cast<long>(at),
                    input.begin() + static_cast<long>(std::min(input.size(), at + 1 + random.Below(8))));
        break;
      default: {  // a run repeated
        const size_t length = std::min(input.size() - std::min(at, input.size()), 1 + random.Below(16));
        const Bytes run(input.begin() + static_cast<long>(at), input.begin() + static_cast<long>(at + length));
        input.insert(input.begin() + static_cast<long>(at), run.begin(), run.end());
      }
    }
  }
  return input;
}

std::vector<std::filesystem::path> Seeds(int argc, char** argv) {
  std::vector<std::filesystem::path> seeds;
  for (int i = 1; i < argc; ++i) {
    if (std::filesystem::is_directory(argv[i])) {
      for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    } else {
      seeds.emplace_back(argv[i]);
    }
  }
  std::sort(seeds.begin(), seeds.end());
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  const std::vector<std::filesystem::path> seeds = Seeds(argc, argv);
  if (seeds.empty()) {
    std::fprintf(stderr, "replay: no seeds\n");
    return 2;
  }
  Generator random{0x9e3779b97f4a7c15ull};
  for (const auto& path : seeds) {
    std::ifstream in(path, std::ios::binary);
    const Bytes seed{std::istreambuf_iterator<char>(in), {}};
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
      return 2;
    }
    for (size_t length = 0; length <= seed.size(); ++length) Feed(Bytes(seed.begin(), seed.begin() + length));
    for (int i = 0; i < kVariationsPerSeed; ++i) Feed(Vary(seed, random));
    std::printf("%s: %zu bytes, its %zu prefixes and %d variations read cleanly\n", path.filename().c_str(),
                seed.size(), seed.size() + 1, kVariationsPerSeed);
  }
  return 0;
}
