// libFuzzer target: feeds bytes to the FLV walk, once from memory and once
// from a file (the buffered reader the program uses), and checks that both
// end cleanly with the same result and the same side audio.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "convert/FlvAudio.h"
#include "platform/Paths.h"

namespace {

std::string g_inputPath;

std::string SideAudio(int result) {
  if (result != kFlvSideAudio) return {};
  std::ifstream in(SideAudioPath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "FLV walk: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Memory-backed when the system has it: every input is written out twice.
  std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  pattern += "/tesselink-flv-fuzz-XXXXXX";
  const char* dir = mkdtemp(pattern.data());
  if (!dir) std::abort();
  g_strAppDir = dir;
  std::atexit([] { std::filesystem::remove_all(g_strAppDir); });
  g_inputPath = std::string(dir) + "/input.flv";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  unlink(SideAudioPath().c_str());
  const int fromMemory = ExtractFlvAudioFromMemory(data, size);
  Check(fromMemory == kFlvPlain || fromMemory == kFlvSideAudio, "result is neither 1 nor 4");
  Check(g_fileSideAudio == nullptr, "side file left open");
  const std::string memorySide = SideAudio(fromMemory);
  Check(memorySide.size() <= size, "side file larger than the input");

  {
    std::ofstream out(g_inputPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  unlink(SideAudioPath().c_str());
  const int fromFile = ExtractFlvAudio(g_inputPath);
  Check(fromFile == fromMemory, "file and memory walks disagree");
  Check(SideAudio(fromFile) == memorySide, "file and memory side audio differ");
  Check(fromFile == kFlvSideAudio || access(SideAudioPath().c_str(), F_OK) != 0, "result 1 left a side file");
  return 0;
}
