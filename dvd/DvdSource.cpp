/*
 * Sorts a chosen path into a disc folder, an image or a refusal, reading only names, file kinds
 * and access rights, never the contents. CheckDvdSource drives the helpers: it strips closing
 * separators, asks the file system what the path is, then takes the folder or the file branch.
 * Names are compared without case, and the path handed back keeps the spelling found on the way.
 */
#include "dvd/DvdSource.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <optional>

#include "platform/Paths.h"
#include "platform/Translatable.h"

namespace fs = std::filesystem;

namespace {

// Folds case byte by byte, which is enough for the ASCII names asked for here; the cast keeps
// bytes above 127 valid for tolower.
bool SameNoCase(const std::string& a, const char* b) {
  const std::string other(b);
  if (a.size() != other.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(other[i])))
      return false;
  return true;
}

// The entry of folder whose name matches name without regard to case (discs
// copied from other systems often carry video_ts/video_ts.ifo).
std::optional<fs::path> FindNoCase(const fs::path& folder, const char* name) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // A folder that cannot be opened or read on sets ec and ends the loop, so it counts as having no
  // such entry instead of throwing.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec))
    if (SameNoCase(it->path().filename().string(), name)) return it->path();
  return std::nullopt;
}

bool HoldsIfo(const fs::path& videoTs) {
  std::error_code ec;
  const std::optional<fs::path> ifo = FindNoCase(videoTs, "VIDEO_TS.IFO");
  return ifo && fs::is_regular_file(*ifo, ec);
}

bool IsDiscFolder(const fs::path& folder) {
  std::error_code ec;
  const std::optional<fs::path> videoTs = FindNoCase(folder, "VIDEO_TS");
  return videoTs && fs::is_directory(*videoTs, ec) && HoldsIfo(*videoTs);
}

// "/a/b/" names the folder b; its parent is /a.
fs::path WithoutTrailingSeparators(const std::string& path) {
  // Stops at one character, so "/" stays the root rather than becoming empty.
  std::string tidy = path;
  while (tidy.size() > 1 && tidy.back() == tl::kPathSep) tidy.pop_back();
  return fs::path(tidy);
}

// Translates what at the time of the refusal and puts the path, as the user gave it, on a second
// line.
DvdSourceCheck Refused(const std::string& path, const char* what) {
  return {false, {}, tl::Tr("Messages", what) + "\n" + path};
}

const char* kNotADisc = TL_TRANSLATE_NOOP(
    "Messages",
    "This is neither a DVD-Video folder nor a disc image. Choose a folder that holds VIDEO_TS (or the VIDEO_TS "
    "folder itself), or an .iso or .img image of a DVD:");

}  // namespace

bool IsDvdImageName(const std::string& name) {
  // A shorter name would make size() - 4 wrap around and substr throw.
  if (name.size() < 4) return false;
  const std::string ext = name.substr(name.size() - 4);
  return SameNoCase(ext, ".iso") || SameNoCase(ext, ".img");
}

DvdSourceCheck CheckDvdSource(const std::string& path) {
  if (path.empty()) return Refused(path, kNotADisc);
  const fs::path chosen = WithoutTrailingSeparators(path);
  std::error_code ec;
  const fs::file_status status = fs::status(chosen, ec);
  if (ec || !fs::exists(status))
    return Refused(path, TL_TRANSLATE_NOOP("Messages", "This folder or file does not exist:"));
  if (fs::is_directory(status)) {
    // Tried first, so a folder that holds a VIDEO_TS is taken itself, even when its own name is
    // VIDEO_TS.
    if (IsDiscFolder(chosen)) return {true, chosen.string(), {}};
    if (SameNoCase(chosen.filename().string(), "VIDEO_TS") && HoldsIfo(chosen) && chosen.has_parent_path())
      return {true, chosen.parent_path().string(), {}};
    return Refused(path, kNotADisc);
  }
  if (!fs::is_regular_file(status)) return Refused(path, kNotADisc);
  const std::string name = chosen.filename().string();
  const bool ifo = SameNoCase(name, "VIDEO_TS.IFO") && SameNoCase(chosen.parent_path().filename().string(), "VIDEO_TS");
  if (!ifo && !IsDvdImageName(name)) return Refused(path, kNotADisc);
  if (access(chosen.c_str(), R_OK) != 0)
    return Refused(path, TL_TRANSLATE_NOOP("Messages", "This file cannot be read:"));
  // One step of recursion: /d/VIDEO_TS/VIDEO_TS.IFO becomes /d/VIDEO_TS, which the folder branch
  // above turns into /d.
  if (ifo) return CheckDvdSource(chosen.parent_path().string());
  return {true, chosen.string(), {}};
}
