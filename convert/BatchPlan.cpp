/*
 * Turns a set of input files into a fixed list of input and output pairs: the files are sorted
 * first, then each claims its name in that order.
 */
#include "convert/BatchPlan.h"

#include <set>

#include "convert/ConvertProfiles.h"
#include "convert/ConvertWorker.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"

std::string OutputFolderWithSeparator(const std::string& outDir) {
  if (!outDir.empty() && outDir.back() == tl::kPathSep) return outDir;
  return outDir + tl::kPathSep;
}

std::vector<PlannedFile> PlanBatch(const std::vector<std::string>& files, const std::string& outDir, int format) {
  // The same sorted list the worker walks, so the order cannot drift apart.
  tl::MemoryList list(true);
  for (const std::string& file : files) list.AddString(file);
  const std::string folder = OutputFolderWithSeparator(outDir);
  // An empty extension still leaves the dot, so ext is then ".".
  const std::string ext = std::string(".").append(GetConvertExtension(format));
  // One set serves the whole loop, so two inputs with the same base name meet in it.
  std::set<std::string> claimed;
  std::vector<PlannedFile> plan;
  plan.reserve(files.size());
  for (const std::string& input : list.Entries())
    plan.push_back({input, ClaimOutputPath(folder, GetBaseName(input), ext, claimed)});
  return plan;
}
