// One conversion through RunCodec with the command line's progress display
// as its log (every chunk parsed, the updating line drawn) against the same
// conversion with a log that drops what it is given, alternated (ABBA),
// eleven runs each. Prints the wall-time ratio of the totals (display /
// plain); the goal is 1.02 or less. The children's CPU time and this
// process's own CPU time are printed beside: the parsing runs in this
// process, on the relay's thread.
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliProgress.h"
#include "convert/ConvertProfiles.h"
#include "convert/ConvertWorker.h"
#include "convert/ToolRunner.h"
#include "itunes/ITunesImport.h"
#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "platform/ToolRelay.h"
#include "tools/ToolExec.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 11;
constexpr int kProfile = 0;  // Windows Media Video: wmv2 + wmav2

std::string MakeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "tesselink-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

double CpuSeconds(int who) {
  struct rusage usage;
  getrusage(who, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timing {
  double wall = 0, childCpu = 0, ownCpu = 0;
};

template <typename Run>
Timing Measure(Run run) {
  const double child = CpuSeconds(RUSAGE_CHILDREN), own = CpuSeconds(RUSAGE_SELF);
  const auto start = std::chrono::steady_clock::now();
  run();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          CpuSeconds(RUSAGE_CHILDREN) - child, CpuSeconds(RUSAGE_SELF) - own};
}

class CDroppingLog : public tl::ILogWindow {
 public:
  void SetText(const std::string&) override {}
};

}  // namespace

int main() {
  const std::string folder = MakeTempFolder();
  const std::string ffmpeg = tl::FindOnPath("ffmpeg");
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  if (folder.empty() || ffmpeg.empty() || !nowhere) {
    std::fprintf(stderr, "bench_progress: needs a temp folder, /dev/null and ffmpeg on PATH\n");
    return 1;
  }
  fs::create_symlink(fs::path(TESSELINK_APPDIR) / "codec.dll", fs::path(folder) / "codec.dll");
  g_strAppDir = folder;

  // A 20 s sample: one conversion long enough to time, with some forty
  // status lines to parse.
  const std::string sample = folder + "/sample.avi";
  const tl::RunOutcome made =
      tl::RunAndWait(tl::QuotePath(ffmpeg) +
                         " -hide_banner -loglevel error -y -f lavfi -i testsrc=size=640x480:rate=25:duration=20"
                         " -f lavfi -i sine=frequency=440:sample_rate=48000:duration=20 " +
                         tl::QuotePath(sample),
                     folder);
  if (!made.ok()) {
    std::fprintf(stderr, "bench_progress: cannot make the sample: %s\n", made.lastLine.c_str());
    return 1;
  }
  std::string args = BuildConvertArgs(tl::QuotePath(sample), tl::QuotePath(folder + "/out.wmv"), kProfile);
  args.replace(args.find("$$PART$$"), 8, "");

  CDroppingLog dropping;
  // The terminal mode, so the line is drawn too (into /dev/null).
  tl::CCliProgress display(nowhere, tl::CliOutput::Terminal, {kMovProcessingText, kImportingText});
  ConvertJobContext job;
  job.workDir = folder;
  auto plain = [&] {
    job.log = &dropping;
    if (RunCodec(job, args).kind != tl::RunOutcome::Clean) std::fprintf(stderr, "plain run failed\n");
  };
  auto withProgress = [&] {
    display.BeginFile("[1/1] sample.avi", folder + "/out.wmv", 0);
    job.log = &display;
    if (RunCodec(job, args).kind != tl::RunOutcome::Clean) std::fprintf(stderr, "run with progress failed\n");
    display.EndFile();
  };

  plain();  // warm both paths: page cache, dynamic loader
  withProgress();
  Timing progressTotal, plainTotal;
  std::vector<double> ratios;
  for (int i = 0; i < kRuns; ++i) {
    Timing p, d;
    if (i % 2 == 0) {
      p = Measure(withProgress);
      d = Measure(plain);
    } else {
      d = Measure(plain);
      p = Measure(withProgress);
    }
    progressTotal.wall += p.wall;
    progressTotal.childCpu += p.childCpu;
    progressTotal.ownCpu += p.ownCpu;
    plainTotal.wall += d.wall;
    plainTotal.childCpu += d.childCpu;
    plainTotal.ownCpu += d.ownCpu;
    ratios.push_back(p.wall / d.wall);
    std::printf(
        "run %d: with progress %.3f s (tool cpu %.3f s, own cpu %.4f s), plain %.3f s (tool cpu %.3f s, "
        "own cpu %.4f s)\n",
        i + 1, p.wall, p.childCpu, p.ownCpu, d.wall, d.childCpu, d.ownCpu);
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf(
      "profile %d, %d runs each: wall-time ratio of totals %.3f (goal <= 1.02), median of pairs %.3f; "
      "tool cpu ratio %.3f; own cpu %.4f s with progress, %.4f s plain\n",
      kProfile, kRuns, progressTotal.wall / plainTotal.wall, ratios[kRuns / 2],
      progressTotal.childCpu / plainTotal.childCpu, progressTotal.ownCpu, plainTotal.ownCpu);

  std::fclose(nowhere);
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
