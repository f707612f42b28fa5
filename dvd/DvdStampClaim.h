#pragma once
// The stamp of a rip names its files (stamp + ".avi", "RIP" + stamp + the
// format's extension), so two rips into one folder must never share one,
// even when they start in the same second, in one process or two. A stamp
// is claimed by creating its claim file in the output folder exclusively
// (see platform/HeldClaim.h); a rip holds it until its job has ended.
#include <memory>
#include <string>

#include "platform/HeldClaim.h"

inline constexpr const char* kDvdClaimSuffix = ".tesselink-claim";

struct DvdStampClaim {
  std::string stamp;
  std::shared_ptr<const tl::CHeldClaim> claim;  // empty when none could be made
  std::string error;                            // then: why
};

// Candidate n of a time of day: the time itself for 1, else "HHMMSS-n".
std::string DvdStampCandidate(const std::string& timeOfDay, int counter);

// The claim file of stamp: hidden beside the rip's file, named after it
// (folder + stamp + ".avi"; folder ends in "/" to be a folder of its own).
std::string DvdStampClaimPath(const std::string& folder, const std::string& stamp);

// Claims the first of candidates firstCounter, firstCounter + 1, ... that no
// other run holds and whose rip file (and, for a post-converted format,
// final file) is not in folder. Makes the folder the files land in when it
// is missing, and first removes claims there that runs which died left
// behind, with the temporaries they were writing.
DvdStampClaim ClaimDvdStamp(const std::string& folder, const std::string& timeOfDay, int format, int firstCounter = 1);

// The claim after stamp (a candidate, "HHMMSS" or "HHMMSS-n"): the next free
// counter of its time of day, as ClaimDvdStamp finds it.
DvdStampClaim ClaimNextDvdStamp(const std::string& folder, const std::string& stamp, int format);
