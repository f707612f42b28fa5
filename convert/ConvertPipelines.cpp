#include "convert/ConvertPipelines.h"

#include "convert/ConvertProfiles.h"
#include "convert/FlvAudio.h"
#include "convert/ToolRunner.h"
#include "platform/Paths.h"

namespace {

constexpr const char* kClipPlaceholder = "$$PART$$";
constexpr size_t kPlaceholderSize = 8;
// BuildConvertArgs ends with " $$PART$$" + two spaces + the output text, and
// begins with " -i " + the input text + one space.
constexpr size_t kGapAfterPlaceholder = 2;
constexpr size_t kArgsLead = 4;

}  // namespace

std::string BuildClipText(const std::string& start, const std::string& duration) {
  return " -ss " + start + " -t " + duration + " ";
}

std::string FillClipPlaceholder(const std::string& args, const std::string& output, const std::string& clip) {
  const size_t tail = kPlaceholderSize + kGapAfterPlaceholder + output.size();
  if (args.size() < tail) return args;
  const size_t pos = args.size() - tail;
  if (args.compare(pos, kPlaceholderSize, kClipPlaceholder) != 0) return args;
  std::string filled = args;
  filled.replace(pos, kPlaceholderSize, clip);
  return filled;
}

std::string BuildPlainArgs(const std::string& quotedInput, const std::string& quotedOutput, int format,
                           const std::string& clip) {
  return FillClipPlaceholder(BuildConvertArgs(quotedInput, quotedOutput, format), quotedOutput, clip);
}

std::string FlvTempVideo(const std::string& outputExt) { return "./video/_v4" + outputExt; }

std::string BuildFlvFirstArgs(const std::string& quotedInput, const std::string& outputExt, int format) {
  const std::string temp = FlvTempVideo(outputExt);
  std::string args = FillClipPlaceholder(BuildConvertArgs(quotedInput, temp, format), temp, "");
  if (args.empty()) return args;
  // The profile's own "-y": the first one after the input text, which may
  // hold a "-y" of its own.
  const size_t y = args.find("-y", kArgsLead + quotedInput.size());
  if (y != std::string::npos) args.insert(y + 2, " -an");
  return args;
}

std::string BuildFlvInputText(const std::string& outputExt) {
  return std::string("-i \"") + kSideAudioRelative + "\" -i \"" + FlvTempVideo(outputExt) + "\"";
}

std::string BuildFlvSecondArgs(const std::string& jobInput, const std::string& jobOutput, int format,
                               const std::string& clip, bool sideAudio) {
  std::string args = FillClipPlaceholder(BuildConvertArgs(jobInput, jobOutput, format), jobOutput, clip);
  // The builder's " -i " meets the two-input text's own "-i": " -i -i ...".
  if (args.compare(1, 5, "-i -i") == 0) args.replace(1, 5, " -i ");
  const std::string sideInput = std::string("-i  \"") + kSideAudioRelative + "\"";
  if (!sideAudio && args.compare(2, sideInput.size(), sideInput) == 0) args.erase(2, sideInput.size());
  return args;
}

bool IsAudioOnlyExtension(const std::string& outputExt) {
  const std::string ext = tl::AsciiLower(outputExt);
  return ext == ".mp3" || ext == ".wav" || ext == ".aac" || ext == ".ac3" || ext == ".m4a";
}

std::string BuildAacArgs(const std::string& jobOutput, const std::string& clip) {
  return std::string(" -i ") + kTempWav + " " + clip + " -y" + "  " + jobOutput;
}
