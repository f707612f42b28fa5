#pragma once
// What a conversion must deliver, from its source's facts and the batch's
// clip: the length (the source's, or the clip's cut to the source), video
// when the target holds video and the source has it, sound when the source
// has it. A clip that starts past the source's end or has no length is
// refused before any tool runs.
#include <string>

#include "platform/DeliveryCheck.h"
#include "platform/MediaChecker.h"

struct ConversionAsk {
  bool part = false;  // a clip of clipDuration from clipStart
  std::string clipStart = "0";
  std::string clipDuration = "30";
  bool audioOnlyTarget = false;  // the format's container holds sound only
};

struct ConversionExpectation {
  tl::DeliveryExpectation expect;
  std::string refusal;  // not empty: nothing is converted, for this reason
};

struct ConvertBatch;
// The batch's clip and target, as its conversions are judged.
ConversionAsk AskOf(const ConvertBatch& batch);

// Seconds in the forms FFmpeg takes for -ss and -t ("90", "90.5", "1:30",
// "0:01:30.5"); negative for any other text.
double ParseTimeText(const std::string& text);

// outputName and inputName name the files in the refusal's text.
ConversionExpectation ExpectConversion(const tl::MediaFacts& source, const ConversionAsk& ask,
                                       const std::string& outputName, const std::string& inputName);

// An output left by an earlier run counts as done only when it holds what
// this conversion asks (its length read from its packets).
bool OutputHoldsConversion(tl::CMediaChecker& checker, const std::string& input, const std::string& output,
                           const ConversionAsk& ask);
