/*
 * Judges whether an output already holds the conversion a batch asks for. AskOf takes from the
 * batch what the check needs, ExpectConversion turns that and the source's facts into the streams
 * and length to expect, or into a refusal, and OutputHoldsConversion has the output measured
 * against them.
 */
#include "convert/ConversionCheck.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "convert/ConvertBatch.h"
#include "convert/ConvertPipelines.h"
#include "convert/ConvertProfiles.h"
#include "platform/Translatable.h"

namespace {

// One number of a time text: digits with at most one decimal point.
bool ParseNumber(const std::string& text, double* value) {
  // Checked before strtod, which would also take signs, exponents, "inf" and trailing text; "5."
  // and ".5" pass.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
      std::count(text.begin(), text.end(), '.') > 1 || text == ".")
    return false;
  *value = std::strtod(text.c_str(), nullptr);
  return true;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

ConversionAsk AskOf(const ConvertBatch& batch) {
  ConversionAsk ask;
  ask.part = batch.part;
  ask.clipStart = batch.clipStart;
  ask.clipDuration = batch.clipDuration;
  ask.audioOnlyTarget = IsAudioOnlyExtension("." + std::string(GetConvertExtension(batch.format)));
  return ask;
}

// Each colon multiplies what was read so far by 60: "1:02:03.5" goes 1, 62, 3723.5. Parts are not
// held below 60, so "90:00" is 5400. An empty part or a fourth one gives -1.
double ParseTimeText(const std::string& text) {
  double seconds = 0;
  std::size_t from = 0;
  int parts = 0;
  for (;;) {
    const std::size_t colon = text.find(':', from);
    double value = 0;
    if (!ParseNumber(text.substr(from, colon == std::string::npos ? std::string::npos : colon - from), &value))
      return -1;
    // Only the last part (the seconds) may have a fraction.
    if (colon != std::string::npos && value != static_cast<double>(static_cast<long long>(value))) return -1;
    seconds = seconds * 60 + value;
    if (++parts > 3) return -1;
    if (colon == std::string::npos) return seconds;
    from = colon + 1;
  }
}

ConversionExpectation ExpectConversion(const tl::MediaFacts& source, const ConversionAsk& ask,
                                       const std::string& outputName, const std::string& inputName) {
  ConversionExpectation result;
  const std::string name = FileName(outputName);
  // -1 stands for an unknown length; a source that did not open also leaves both streams
  // unexpected.
  const double length = source.opened ? source.Seconds() : -1;
  result.expect.video = !ask.audioOnlyTarget && source.opened && source.hasVideo;
  result.expect.audio = source.opened && source.hasAudio;
  result.expect.seconds = length > 0 ? length : -1;
  if (!ask.part) return result;
  const double start = ParseTimeText(ask.clipStart);
  const double duration = ParseTimeText(ask.clipDuration);
  if (duration == 0) {
    result.refusal = tl::Format(tl::Tr("Messages", "%1: the clip has no length"), name);
  } else if (start >= 0 && length > 0 && start >= length) {
    result.refusal = tl::Format(tl::Tr("Messages", "%1: the clip starts at %2, past the end of %3 (%4)"), name,
                                tl::SecondsText(start), FileName(inputName), tl::SecondsText(length));
  } else if (start >= 0 && duration > 0 && length > 0) {
    // A clip that runs past the end is cut there: from 90 s for 30 s in a source of 100 s, 10 s
    // are expected.
    result.expect.seconds = std::min(duration, length - start);
  } else {
    // A clip the tool reads otherwise, or a source of unknown length:
    // any length will do.
    result.expect.seconds = -1;
  }
  return result;
}

bool OutputHoldsConversion(tl::CMediaChecker& checker, const std::string& input, const std::string& output,
                           const ConversionAsk& ask) {
  const ConversionExpectation asked = ExpectConversion(checker.Look(input, tl::MediaLook::Header), ask, output, input);
  // A refused clip can have no valid output, so the output is not even looked at. Below, an empty
  // text from JudgeDelivery means it found nothing wrong.
  if (!asked.refusal.empty()) return false;
  return tl::JudgeDelivery(checker.Look(output, tl::MediaLook::Packets), asked.expect, output).empty();
}
