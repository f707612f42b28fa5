#include "dvd/DvdToolText.h"

#include "platform/CommandLine.h"
#include "platform/Paths.h"

std::string DvdCommandWord(const std::string& text) {
  if (!text.empty() && text.find_first_of(" \t\"") == std::string::npos) return text;
  return tl::QuotePath(text);
}

std::string DvdPathInAppDir(const std::string& path) {
  if (!path.empty() && path.front() == tl::kPathSep) return path;
  if (g_strAppDir.empty() || g_strAppDir.back() == tl::kPathSep) return g_strAppDir + path;
  return g_strAppDir + tl::kSep + path;
}
