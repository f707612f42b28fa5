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

// True when text holds part at pos; false (never a throw) when text is too
// short to hold it there.
bool HoldsAt(const std::string& text, size_t pos, const std::string& part) {
  return pos <= text.size() && text.size() - pos >= part.size() && text.compare(pos, part.size(), part) == 0;
}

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
  // Each edit looks before it cuts: an unknown format gives the empty text,
  // and a short one must not reach past its end.
  const std::string doubled = "-i -i";
  if (HoldsAt(args, 1, doubled)) args.replace(1, doubled.size(), " -i ");
  const std::string sideInput = std::string("-i  \"") + kSideAudioRelative + "\"";
  if (!sideAudio && HoldsAt(args, 2, sideInput)) args.erase(2, sideInput.size());
  return args;
}

bool IsAudioOnlyExtension(const std::string& outputExt) {
  const std::string ext = tl::AsciiLower(outputExt);
  return ext == ".mp3" || ext == ".wav" || ext == ".aac" || ext == ".ac3" || ext == ".m4a";
}

std::string BuildAacArgs(const std::string& jobOutput, const std::string& clip) {
  return std::string(" -i ") + kTempWav + " " + clip + " -y" + "  " + jobOutput;
}
