// The worker's pure text work: names, extensions, messages, the MOV command.
#include "convert/ConvertWorker.h"

#include <filesystem>

#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "platform/Translatable.h"

// Turns paths and folder names into the strings a conversion needs, keeping no state of its own:
// the names already given out live in the caller's set, and only the folder check touches the
// disk.
std::string GetBaseName(const std::string& path) {
  const size_t sep = path.rfind(tl::kPathSep);
  std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  const size_t dot = name.rfind('.');
  // Only the last extension goes: "a.tar.gz" gives "a.tar", and ".mov" gives an empty name.
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::string GetInputExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  return tl::AsciiLower(path.substr(dot));
}

std::string MissingFolderText(const std::string& folder) {
  return tl::Format(tl::Tr("Messages", "%1 does not exist.\nTesselink will create this folder.\n\n"), folder);
}

void EnsureOutputFolder(const std::string& folder, const std::function<void(const std::string&)>& announce) {
  std::error_code ec;
  // The error_code overload does not throw; a failed query counts as a missing folder, so the
  // message still appears.
  if (std::filesystem::is_directory(folder, ec)) return;
  announce(MissingFolderText(folder));
  std::filesystem::create_directories(folder, ec);
}

// The folder is joined as it stands, so it must end with its separator.
std::string ClaimOutputPath(const std::string& folder, const std::string& base, const std::string& ext,
                            std::set<std::string>& claimed) {
  std::string path = folder + "th_" + base + ext;
  // Only the set is consulted, not the disk. With "th_clip.mp4" claimed, the next is "th_clip
  // (2).mp4", then "(3)".
  for (int n = 2; claimed.count(path) != 0; ++n) path = folder + "th_" + base + " (" + std::to_string(n) + ")" + ext;
  claimed.insert(path);
  return path;
}

// Without aviPath the suffix follows the full name: "clip.mov" becomes "clip.mov.avi".
std::string BuildMovToAviCommand(const std::string& inputPath, const std::string& aviPath) {
  return "excodec.dll -oac mp3lame -lameopts aq=7:cbr:br=64 " + tl::QuotePath(inputPath) +
         " -ovc lavc -ffourcc DX50 -lavcopts "
         "vcodec=mpeg4:vhq:mbd=2:vbitrate=8000:vmax_b_frames=1:v4mv:vb_strategy=0:vlelim=0:vcelim=0:"
         "cmp=2:subcmp=2:precmp=2:predia=1:dia=1:vme=4 -o " +
         tl::QuotePath(aviPath.empty() ? inputPath + ".avi" : aviPath);
}
