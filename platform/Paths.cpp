#include "platform/Paths.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

std::string g_strAppDir;
std::string g_strWorkDir;

namespace tl {

std::string AsciiLower(std::string text) {
  // Only A to Z change, whatever the locale; the bytes of UTF-8 letters pass through untouched.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
  return text;
}

const std::string& WorkDir() { return g_strWorkDir.empty() ? g_strAppDir : g_strWorkDir; }

// "../b.mp3" with callerDir "/home/u/in" becomes "/home/u/b.mp3"; an absolute path is returned
// without being normalized.
std::string ResolveCallerPath(const std::string& path, const std::string& callerDir) {
  if (!path.empty() && path.front() == kPathSep) return path;
  return (std::filesystem::path(callerDir) / path).lexically_normal().string();
}

void AnchorRelativeFolders(const std::string& startDir) {
  for (const char* name : {"TESSELINK_LIBRARY", "HOME"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0' || *value == kPathSep) continue;
    setenv(name, ResolveCallerPath(value, startDir).c_str(), 1);
  }
}

std::string AppProgram(const std::string& name) {
  if (g_strAppDir.empty() || g_strAppDir.back() == kPathSep) return g_strAppDir + name;
  return g_strAppDir + kSep + name;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  // Keeps the subtraction below from wrapping when the suffix is longer.
  if (suffix.size() > text.size()) return false;
  return AsciiLower(text.substr(text.size() - suffix.size())) == AsciiLower(suffix);
}

}  // namespace tl
