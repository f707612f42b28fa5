#pragma once
// A rip as its job takes it: everything the job needs, fixed when the Rip
// menu's command is built and handed to the job as a value. Nothing the
// window or a later rip does changes a running job's copy.
#include <chrono>
#include <memory>
#include <string>

namespace tl {
class CHeldClaim;
}

enum class DvdJobKind { DirectRip, RipAndConvert };

// A rip or post-conversion tool that shows no new output and writes no
// byte for this long is stopped and its run fails. MEncoder prints a
// progress line for every frame and FFmpeg one twice a second; a drive
// that spins up or retries a bad sector speaks long before this.
inline constexpr std::chrono::seconds kDvdStallLimit{60};

struct DvdRipRequest {
  std::string command;  // MEncoder's; empty when the format position is not a format
  DvdJobKind kind = DvdJobKind::DirectRip;
  std::string outDir;    // the output folder as the tools see it (ends in "/" to land inside)
  std::string stamp;     // the time of day HHMMSS, with its counter when one was needed ("140509-2")
  std::string baseName;  // "RIP" + stamp
  int format = 0;
  std::string ripFile;    // quoted: outDir + stamp + ".avi", the rip's own name
  bool toITunes = false;  // formats with post-conversion only
  std::string ripPart;    // the temporary that the rip command writes, unquoted
  std::chrono::milliseconds stallLimit = kDvdStallLimit;
  // The stamp, held in outDir for as long as a copy of the request lives, so
  // that no other rip takes it meanwhile; empty when it could not be claimed.
  std::shared_ptr<const tl::CHeldClaim> claim;
  std::string claimError;  // why it could not: the job fails with this
};
