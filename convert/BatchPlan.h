#pragma once
// A parallel batch decides every output name before the first file starts,
// in the order the sequential worker would take the files: whichever file
// finishes first, the one that sorts first keeps the plain name.
#include <string>
#include <vector>

struct PlannedFile {
  std::string input;   // as given (full path)
  std::string output;  // full path of the file the conversion writes
};

// files: full paths, in any order; outDir: the output folder, with or
// without a trailing separator; format: a profile index. The files come
// back in the converter list's order, each named as the worker names them.
std::vector<PlannedFile> PlanBatch(const std::vector<std::string>& files, const std::string& outDir, int format);

// The output folder as the worker writes names into it (trailing separator).
std::string OutputFolderWithSeparator(const std::string& outDir);
