// codec.dll: the program's FFmpeg. Translates the old command-line dialect
// and runs the installed ffmpeg, whose output and exit code are ours. When
// ffmpeg fails for a reason the user can act on, the adapter's last line
// says which.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lifeline.h"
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

// Asked only after a failed run, so a clean run costs no extra start.
std::optional<bool> HasSound(const std::string& input) {
  const std::string ffprobe = tl::FindOnPath("ffprobe");
  if (ffprobe.empty()) return std::nullopt;
  tl::ToolStatus status;
  const std::string types =
      tl::CaptureTool(ffprobe, {"-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0", input}, &status);
  if (!status.exited || status.code != 0) return std::nullopt;
  return types.find("audio") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  // The program that started us may die without a word; its tools go with it.
  tl::DieWithParent();
  const std::string ffmpeg = tl::FindOnPath("ffmpeg");
  if (ffmpeg.empty()) tl::ExitToolMissing(kAdapter, "ffmpeg", "ffmpeg");
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::vector<std::string> now =
      tl::TranslateFfmpegArgs(args, [&](const std::string& encoder) { return HasEncoder(ffmpeg, encoder); });
  const tl::ToolStatus status = tl::RunTool(ffmpeg, now);
  // The output is the last argument; a full disk is named first, since
  // nothing else can go right there.
  if (status.exited && status.code != 0 && !args.empty() && tl::ReportFullFolder(kAdapter, {args.back()}))
    tl::ExitLike(kAdapter, status);
  if (status.exited && status.code != 0) {
    const std::string reason = tl::ExplainFfmpegFailure(args, HasSound);
    if (!reason.empty()) std::fprintf(stderr, "%s: %s\n", kAdapter, reason.c_str());
  }
  tl::ExitLike(kAdapter, status);
}
