// One conversion through RunCodec and codec.dll against the same translated
// ffmpeg command run directly, alternated, five runs each. Prints the
// wall-time ratio (adapter path / direct); the goal is 1.03 or less. The
// pairs alternate their order (ABBA) so that drift on a shared machine
// falls on both sides; the children's CPU time is printed beside, as a
// figure that other load on the machine hardly moves.
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "convert/ConvertProfiles.h"
#include "convert/ToolRunner.h"
#include "platform/CommandLine.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "platform/ToolRelay.h"
#include "tools/FfmpegDialect.h"
#include "tools/ToolExec.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 5;
constexpr int kProfile = 6;  // iPod Video (320x240): mpeg4 + aac in mp4

std::string MakeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "tesselink-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

std::string JoinQuoted(const std::string& program, const std::vector<std::string>& args) {
  std::string line = tl::QuotePath(program);
  for (const std::string& arg : args) {
    line += ' ';
    line += tl::QuotePath(arg);
  }
  return line;
}

double ChildrenCpuSeconds() {
  struct rusage usage;
  getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timing {
  double wall = 0, cpu = 0;
};

template <typename Run>
Timing Measure(Run run) {
  const double cpu = ChildrenCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  run();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), ChildrenCpuSeconds() - cpu};
}

}  // namespace

int main() {
  const std::string folder = MakeTempFolder();
  const std::string ffmpeg = tl::FindOnPath("ffmpeg");
  if (folder.empty() || ffmpeg.empty()) {
    std::fprintf(stderr, "bench_runcodec: needs a temp folder and ffmpeg on PATH\n");
    return 1;
  }
  fs::create_symlink(fs::path(TESSELINK_APPDIR) / "codec.dll", fs::path(folder) / "codec.dll");
  g_strAppDir = folder;
  tl::MemoryLog log;
  ConvertJobContext job;
  job.log = &log;
  job.workDir = folder;

  // A 10 s sample, so that one conversion takes long enough to time.
  const std::string sample = folder + "/sample.avi";
  const tl::RunOutcome made =
      tl::RunAndWait(JoinQuoted(ffmpeg, {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                         "testsrc=size=320x240:rate=25:duration=10", "-f", "lavfi", "-i",
                                         "sine=frequency=440:sample_rate=48000:duration=10", sample}),
                     folder);
  if (!made.ok()) {
    std::fprintf(stderr, "bench_runcodec: cannot make the sample: %s\n", made.lastLine.c_str());
    return 1;
  }

  std::string args = BuildConvertArgs(tl::QuotePath(sample), tl::QuotePath(folder + "/out.mp4"), kProfile);
  args.replace(args.find("$$PART$$"), 8, "");
  const std::vector<std::string> translated =
      tl::TranslateFfmpegArgs(tl::SplitCommandLine(args), [](const std::string&) { return false; });
  const std::string direct = JoinQuoted(ffmpeg, translated);

  auto viaAdapter = [&] {
    if (RunCodec(job, args).kind != tl::RunOutcome::Clean) std::fprintf(stderr, "adapter run failed\n");
  };
  auto directly = [&] {
    tl::ProcessHandle handle{0};
    if (tl::RelayRun(direct, folder, handle, [](std::string_view) {}).kind != tl::RunOutcome::Clean)
      std::fprintf(stderr, "direct run failed\n");
  };

  viaAdapter();  // warm both paths: page cache, dynamic loader
  directly();
  Timing adapterTotal, directTotal;
  double adapterBest = 1e9, directBest = 1e9;
  std::vector<double> ratios;
  for (int i = 0; i < kRuns; ++i) {
    Timing a, d;
    if (i % 2 == 0) {
      a = Measure(viaAdapter);
      d = Measure(directly);
    } else {
      d = Measure(directly);
      a = Measure(viaAdapter);
    }
    adapterTotal.wall += a.wall;
    adapterTotal.cpu += a.cpu;
    directTotal.wall += d.wall;
    directTotal.cpu += d.cpu;
    adapterBest = std::min(adapterBest, a.wall);
    directBest = std::min(directBest, d.wall);
    ratios.push_back(a.wall / d.wall);
    std::printf("run %d: RunCodec + codec.dll %.3f s (cpu %.3f s), ffmpeg directly %.3f s (cpu %.3f s)\n", i + 1,
                a.wall, a.cpu, d.wall, d.cpu);
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf(
      "profile %d, %d runs: wall-time ratio of totals %.3f (goal <= 1.03); median %.3f, best times %.3f; "
      "cpu-time ratio %.3f\n",
      kProfile, kRuns, adapterTotal.wall / directTotal.wall, ratios[kRuns / 2], adapterBest / directBest,
      adapterTotal.cpu / directTotal.cpu);

  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
