/*
 * Quotes words for command lines and turns the output field's text into a full folder path.
 */
#include "dvd/DvdToolText.h"

#include "platform/CommandLine.h"
#include "platform/Paths.h"

std::string DvdCommandWord(const std::string& text) {
  if (!text.empty() && text.find_first_of(" \t\"") == std::string::npos) return text;
  return tl::QuotePath(text);
}

std::string DvdFolderInWorkDir(const std::string& folder) {
  std::string path = folder;
  if (path.empty() || path.front() != tl::kPathSep) {
    const std::string& work = tl::WorkDir();
    // With the working folder /w, "out" becomes /w/out/ and an empty text becomes /w/.
    path = work.empty() || work.back() == tl::kPathSep ? work + folder : work + tl::kSep + folder;
  }
  if (path.empty() || path.back() != tl::kPathSep) path += tl::kSep;
  return path;
}

std::string DvdOutputDirectory(const std::string& folderText) {
  std::string directory = DvdFolderInWorkDir(folderText);
  // The root "/" keeps its only character.
  if (directory.size() > 1) directory.pop_back();
  return directory;
}
