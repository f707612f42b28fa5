#include "tools/FaadDialect.h"

#include <cstdint>
#include <set>

#include "tools/DialectTable.h"
#include "tools/FfmpegDialect.h"

namespace tl {
namespace {

enum class Act {
  EndOfOptions,  // `now` put before the input file
  JudgeWav,      // the run fails when the WAV named after -o holds no samples
  Fallback,      // `now` decodes what faad could not
};

// clang-format off
constexpr DialectRow<Act> kRows[] = {
  {"<input>", Act::EndOfOptions, "--", "an input name beginning with '-' would be read as an option"},
  {"-o",      Act::JudgeWav, "",
   "faad exits 0 for an undecodable or missing input and writes a 44-byte WAV for an MP4 that also "
   "holds video: only the WAV tells whether anything was decoded"},
  {"<no samples>", Act::Fallback, "ffmpeg",
   "FFmpeg decodes the AAC track of an MP4 with video, which faad cannot; same 16-bit PCM WAV"},
};
// clang-format on

constexpr DialectTable<Act> kDialect(kRows);
static_assert(kDialect.EveryRowHasAReason());

// Every action has its row (the static_assert below checks it).
const DialectRow<Act>& Row(Act act) { return *kDialect.Find(act); }
static_assert(kDialect.Has(Act::EndOfOptions) && kDialect.Has(Act::JudgeWav) && kDialect.Has(Act::Fallback));

bool TakesValue(const std::string& option) {
  static const std::set<std::string> withValue = {"-a", "-o", "-f", "-b", "-s", "-l", "-j"};
  return withValue.count(option) > 0;
}

bool IsSwitch(const std::string& word) {
  static const std::set<std::string> switches = {"-h", "-i", "-t", "-d", "-w", "-g", "-q"};
  return switches.count(word) > 0;
}

// Index of the first file name, or args.size(). The input is the last word
// whatever it looks like ("-y 5%.aac" too); before it, only faad's own
// options are options. A lone switch ("-h") is no file.
size_t FirstFile(const std::vector<std::string>& args) {
  if (args.size() == 1 && IsSwitch(args[0])) return args.size();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--" || i + 1 == args.size()) return i;
    if (TakesValue(args[i])) {
      ++i;
    } else if (!IsSwitch(args[i])) {
      return i;
    }
  }
  return args.size();
}

uint32_t Le32(const std::string& bytes, size_t at) {
  return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
         uint32_t(uint8_t(bytes[at + 3])) << 24;
}

}  // namespace

std::vector<std::string> TranslateFaadArgs(const std::vector<std::string>& args) {
  const size_t first = FirstFile(args);
  if (first == args.size() || args[first] == "--") return args;
  std::vector<std::string> out(args.begin(), args.begin() + long(first));
  out.push_back(Row(Act::EndOfOptions).now);
  out.insert(out.end(), args.begin() + long(first), args.end());
  return out;
}

std::string FaadWavFile(const std::vector<std::string>& args) {
  std::string wav;
  const size_t first = FirstFile(args);
  for (size_t i = 0; i < first; ++i) {
    if (args[i] == "-w" || args[i] == "-a") return {};
    if (args[i] == "-f" && i + 1 < first && args[i + 1] != "1") return {};
    if (args[i] == Row(Act::JudgeWav).old && i + 1 < first) wav = args[i + 1];
    if (TakesValue(args[i])) ++i;
  }
  return wav;
}

std::string FaadInputFile(const std::vector<std::string>& args) {
  size_t first = FirstFile(args);
  if (first < args.size() && args[first] == "--") ++first;
  return first < args.size() ? args.back() : std::string();
}

const char* FallbackDecoder() { return Row(Act::Fallback).now; }

std::vector<std::string> FfmpegWavFallbackArgs(const std::string& input, const std::string& wav) {
  return {"-hide_banner", "-nostdin", "-loglevel", "error",     "-y", "-i",  FfmpegFileName(input),
          "-vn",          "-sn",      "-c:a",      "pcm_s16le", "-f", "wav", FfmpegFileName(wav)};
}

bool WavHasSamples(const std::string& header, unsigned long long fileSize) {
  if (header.size() < 12 || header.compare(0, 4, "RIFF") != 0 || header.compare(8, 4, "WAVE") != 0) return false;
  size_t at = 12;
  while (at + 8 <= header.size()) {
    const uint32_t size = Le32(header, at + 4);
    // The bytes count, not the declared size: a run cut short leaves it 0.
    if (header.compare(at, 4, "data") == 0) return fileSize > at + 8;
    at += 8 + size_t(size) + (size & 1);
  }
  return false;
}

}  // namespace tl
