#include "dvd/DvdStampClaim.h"

#include <cstring>
#include <filesystem>
#include <set>

#include "dvd/DvdFormatProfiles.h"
#include "platform/OutputLedger.h"
#include "platform/Translatable.h"

namespace {

// Far beyond any folder's rips of one second; only a folder that refuses
// every name gets this far.
constexpr int kLastStampCounter = 1000000;

bool NameIsThere(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A file of the stamp from before (an earlier rip of the same time of day,
// or anything else of that name) is never written over.
bool FilesOfStampExist(const std::string& folder, const std::string& stamp, int format) {
  const DvdFormatProfile* profile = GetDvdFormatProfile(format);
  const bool converted = profile && profile->ffmpegOptions;
  return NameIsThere(folder + stamp + ".avi") ||
         (converted && NameIsThere(folder + "RIP" + stamp + profile->extension));
}

// A run that died beside its claim may have left cut temporaries of the
// names it held (a cut rip can be gigabytes); they go with the claim.
void RemoveLeftTemporaries(const std::string& claimPath) {
  const std::filesystem::path claim(claimPath);
  const std::string file = claim.filename().string();  // "." + rip name + suffix
  const std::size_t suffix = std::strlen(kDvdClaimSuffix);
  if (file.size() <= suffix + 1) return;
  const std::string ripName = file.substr(1, file.size() - 1 - suffix);
  tl::RemoveStalePartFiles((claim.parent_path() / (ripName + ".avi")).string());
  std::set<std::string> extensions;
  for (int position = 0; position < kDvdFormatCount; ++position)
    extensions.insert(GetDvdFormatProfile(position)->extension);
  for (const std::string& extension : extensions)
    tl::RemoveStalePartFiles((claim.parent_path() / ("RIP" + ripName + extension)).string());
}

}  // namespace

std::string DvdStampCandidate(const std::string& timeOfDay, int counter) {
  return counter <= 1 ? timeOfDay : timeOfDay + "-" + std::to_string(counter);
}

std::string DvdStampClaimPath(const std::string& folder, const std::string& stamp) {
  const std::filesystem::path rip(folder + stamp);
  return (rip.parent_path() / ("." + rip.filename().string() + kDvdClaimSuffix)).string();
}

DvdStampClaim ClaimDvdStamp(const std::string& folder, const std::string& timeOfDay, int format, int firstCounter) {
  // The folder the rip's files land in: folder is their names' beginning,
  // which the user may have typed without a closing "/".
  std::string directory = std::filesystem::path(folder + "x").parent_path().string();
  if (directory.empty()) directory = ".";
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  for (const std::string& left : tl::RemoveLeftClaims(directory, kDvdClaimSuffix)) RemoveLeftTemporaries(left);
  DvdStampClaim result;
  for (int counter = firstCounter; counter <= kLastStampCounter; ++counter) {
    const std::string stamp = DvdStampCandidate(timeOfDay, counter);
    std::unique_ptr<tl::CHeldClaim> held;
    const tl::CHeldClaim::Outcome outcome =
        tl::CHeldClaim::Take(DvdStampClaimPath(folder, stamp), &held, &result.error);
    if (outcome == tl::CHeldClaim::Outcome::Failed) break;
    // Checked while held: no other rip of ours can make these names now.
    if (outcome == tl::CHeldClaim::Outcome::Taken || FilesOfStampExist(folder, stamp, format)) continue;
    result.stamp = stamp;
    result.claim = std::move(held);
    result.error.clear();
    return result;
  }
  result.stamp = DvdStampCandidate(timeOfDay, firstCounter);
  if (result.error.empty())
    result.error = tl::Format(tl::Tr("Messages", "no free name for a rip of %1 in %2"), timeOfDay, folder);
  return result;
}

DvdStampClaim ClaimNextDvdStamp(const std::string& folder, const std::string& stamp, int format) {
  const std::size_t dash = stamp.rfind('-');
  const std::string counter = dash == std::string::npos ? std::string() : stamp.substr(dash + 1);
  const bool counted =
      !counter.empty() && counter.size() < 8 && counter.find_first_not_of("0123456789") == std::string::npos;
  if (!counted) return ClaimDvdStamp(folder, stamp, format, 2);
  return ClaimDvdStamp(folder, stamp.substr(0, dash), format, std::stoi(counter) + 1);
}
