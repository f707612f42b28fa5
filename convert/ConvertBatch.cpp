/*
 * Pairs each input file with an output name that no other file of the batch uses. MakeConvertBatch
 * registers all inputs in a COutputNames, then claims one name per file in list order, so of two
 * files with the same base name the earlier gets the plain one. The other functions supply the
 * list's order and a job count taken from the usable cores.
 */
#include "convert/ConvertBatch.h"

#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "convert/ConvertProfiles.h"
#include "convert/ConvertWorker.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

std::string Normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }

// Through links and "..", as the file system finds the file.
std::string Resolved(const std::string& path) {
  std::error_code ec;
  // weakly_canonical also takes a path whose last parts do not exist yet, as an output's may not;
  // on an error the text form stands in.
  const fs::path resolved = fs::weakly_canonical(path, ec);
  return ec ? Normal(path) : resolved.string();
}

}  // namespace

void COutputNames::AddInput(const std::string& input) {
  m_inputs.insert(Normal(input));
  m_inputs.insert(Resolved(input));
}

bool COutputNames::Taken(const std::string& path) const {
  return m_taken.count(Normal(path)) != 0 || m_inputs.count(Normal(path)) != 0 || m_inputs.count(Resolved(path)) != 0;
}

std::string COutputNames::Claim(const std::string& base) {
  std::string path = m_folder + "th_" + base + m_ext;
  // Two inputs with base clip and extension .avi get th_clip.avi and th_clip (2).avi; a file
  // merely lying in the folder does not make its name taken.
  for (int n = 2; Taken(path); ++n) path = m_folder + "th_" + base + " (" + std::to_string(n) + ")" + m_ext;
  m_taken.insert(Normal(path));
  return path;
}

void COutputNames::Reserve(const std::string& output) { m_taken.insert(Normal(output)); }

std::string OutputFolderWithSeparator(const std::string& outDir) {
  if (!outDir.empty() && outDir.back() == tl::kPathSep) return outDir;
  return outDir + tl::kPathSep;
}

std::vector<std::string> InListOrder(const std::vector<std::string>& files) {
  tl::MemoryList list(true);
  for (const std::string& file : files) list.AddString(file);
  return list.Entries();
}

ConvertBatch MakeConvertBatch(const std::vector<std::string>& files, const std::string& outDir, int format) {
  ConvertBatch batch;
  batch.format = format;
  batch.outDir = OutputFolderWithSeparator(outDir);
  COutputNames names(batch.outDir, std::string(".").append(GetConvertExtension(format)));
  for (const std::string& file : files) names.AddInput(file);
  for (const std::string& file : files) batch.files.push_back({file, names.Claim(GetBaseName(file))});
  return batch;
}

int UsableCoreCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// bench_jobs measured cores + 1 best overall across the WMV, MPEG-4, x264
// and MP3 formats on two cores.
int DefaultConvertJobs() { return UsableCoreCount() + 1; }
