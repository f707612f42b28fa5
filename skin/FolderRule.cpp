#include "skin/FolderRule.h"

#include <cctype>
#include <filesystem>

#include "platform/Paths.h"

namespace tl {

std::string DefaultOutputFolder(const std::string& appDir, OutputFolderKind kind) {
  const char* name = kind == OutputFolderKind::Dvd ? "dvd" : "video";
  return appDir + kSep + name + kSep;
}

std::string OutputFolderFromPick(const std::string& picked, const std::string& appDir, OutputFolderKind kind) {
  if (picked.empty()) {
    return DefaultOutputFolder(appDir, kind);
  }
  // A picked root keeps its only separator; any other folder loses the
  // separators it ends with and gets exactly one back.
  std::string folder = picked;
  while (!folder.empty() && folder.back() == kPathSep) {
    folder.pop_back();
  }
  return folder + kSep;
}

std::string TidyInitialFolder(std::string folder) {
  while (!folder.empty() && std::isspace(static_cast<unsigned char>(folder.back()))) {
    folder.pop_back();
  }
  if (folder.size() > 1 && folder.back() == kPathSep) {
    folder.pop_back();
  }
  return folder;
}

std::string BrowseStartFolder(const std::string& field, const std::string& fallback) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path path = fs::absolute(fs::path(field.empty() ? fallback : field), ec).lexically_normal();
  if (ec) return {};
  // The field may name a folder still to be made (the job makes it).
  while (!fs::is_directory(path, ec) && path.has_relative_path()) path = path.parent_path();
  return TidyInitialFolder(path.string());
}

}  // namespace tl
