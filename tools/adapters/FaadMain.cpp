// faad.dll: the program's AAC decoder. Runs the installed faad with our
// output and fails when the WAV it wrote holds no samples or its disk filled
// (faad exits 0 then); an input faad cannot decode is tried once more with
// ffmpeg.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Lifeline.h"
#include "tools/FaadDialect.h"
#include "tools/ToolExec.h"

namespace {

constexpr const char* kAdapter = "faad.dll";

// True when this run left samples in the WAV (one left from an earlier run
// does not count).
bool WavFileHasSamples(const std::string& path, const tl::FileStamp& before) {
  if (!tl::OutputWritten(path, before)) return false;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  std::string header(64 * 1024, '\0');
  in.read(header.data(), std::streamsize(header.size()));
  header.resize(size_t(in.gcount()));
  return tl::WavHasSamples(header, (unsigned long long)st.st_size);
}

}  // namespace

int main(int argc, char** argv) {
  // The program that started us may die without a word; its tools go with it.
  tl::DieWithParent();
  const std::string faad = tl::FindOnPath("faad");
  if (faad.empty()) tl::ExitToolMissing(kAdapter, "faad", "faad");
  const std::vector<std::string> args(argv + 1, argv + argc);

  const std::string wav = tl::FaadWavFile(args);
  const tl::FileStamp before = tl::StampOf(wav);
  const tl::ToolStatus status = tl::RunTool(faad, tl::TranslateFaadArgs(args));
  if (status.started && !status.exited) tl::ExitLike(kAdapter, status);
  if (wav.empty()) tl::ExitLike(kAdapter, status);
  // faad stops at a failed write and ends with 0 and a cut WAV.
  if (tl::ReportFullFolder(kAdapter, {wav})) return 1;
  if (WavFileHasSamples(wav, before)) return status.code;

  const std::string input = tl::FaadInputFile(args);
  const std::string ffmpeg = tl::FindOnPath(tl::FallbackDecoder());
  if (!input.empty() && !ffmpeg.empty()) {
    std::fprintf(stderr, "%s: faad decoded no audio from %s; decoding it with ffmpeg\n", kAdapter, input.c_str());
    const tl::ToolStatus fallback = tl::RunTool(ffmpeg, tl::FfmpegWavFallbackArgs(input, wav));
    if (fallback.started && !fallback.exited) tl::ExitLike(kAdapter, fallback);
    if (tl::ReportFullFolder(kAdapter, {wav})) return 1;
    if (WavFileHasSamples(wav, before)) return 0;
  }
  std::fprintf(stderr, "%s: no audio decoded from %s\n", kAdapter, input.c_str());
  return status.exited && status.code != 0 ? status.code : 1;
}
