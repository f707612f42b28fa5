// codec.dll: the program's FFmpeg. Translates the old command-line dialect
// and becomes the installed ffmpeg, whose output and exit code are ours.
#include <string>
#include <vector>

#include "tools/FfmpegDialect.h"
#include "tools/ToolExec.h"

namespace {

constexpr const char* kAdapter = "codec.dll";

bool HasEncoder(const std::string& ffmpeg, const std::string& encoder) {
  tl::ToolStatus status;
  const std::string list = tl::CaptureTool(ffmpeg, {"-hide_banner", "-encoders"}, &status);
  // Lines read " A..... libopencore_amrnb  OpenCORE ...".
  return status.exited && status.code == 0 && list.find(" " + encoder + " ") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string ffmpeg = tl::FindOnPath("ffmpeg");
  if (ffmpeg.empty()) tl::ExitToolMissing(kAdapter, "ffmpeg", "ffmpeg");
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::vector<std::string> now =
      tl::TranslateFfmpegArgs(args, [&](const std::string& encoder) { return HasEncoder(ffmpeg, encoder); });
  tl::ExecTool(kAdapter, ffmpeg, now);
}
