#include "dvd/DvdToolText.h"

#include <filesystem>

#include "platform/CommandLine.h"
#include "platform/Paths.h"

std::string DvdCommandWord(const std::string& text) {
  if (!text.empty() && text.find_first_of(" \t\"") == std::string::npos) return text;
  return tl::QuotePath(text);
}

std::string DvdPathInWorkDir(const std::string& path) {
  if (!path.empty() && path.front() == tl::kPathSep) return path;
  const std::string& folder = tl::WorkDir();
  if (folder.empty() || folder.back() == tl::kPathSep) return folder + path;
  return folder + tl::kSep + path;
}

std::string DvdOutputDirectory(const std::string& folderText) {
  const std::string directory = std::filesystem::path(DvdPathInWorkDir(folderText) + "x").parent_path().string();
  return directory.empty() ? "." : directory;
}
