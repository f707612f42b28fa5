// tesselink-cli convert --jobs: a batch of 12 four-second clips converted by
// the program itself, once per --jobs value, for the WMV, iPod (MPEG-4),
// iPad (x264) and MP3 formats. Prints each wall time, the ratio
// time(--jobs 1) / time(--jobs N), the default N, and the machine's cores.
// Each round runs the values in one order and then in the reverse order
// (ABBA), so that drift from other load on the machine falls on every value
// alike; the children's CPU time is printed beside.
//
//   bench_jobs [ROUNDS] [FORMAT...]      (defaults: 1 round; 0 6 9 10)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "convert/ConvertBatch.h"
#include "convert/ConvertProfiles.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kClips = 12;
constexpr double kClipSeconds = 4;
constexpr const char* kClipSize = "640x480";

double ChildrenCpuSeconds() {
  struct rusage usage;
  getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timing {
  double wall = 0, cpu = 0;
};

Timing TimeCliBatch(const std::string& cli, const std::vector<std::string>& clips, const std::string& out, int format,
                    int jobs) {
  std::vector<std::string> args = {
      cli, "convert", "--format", std::to_string(format), "--out", out, "--jobs", std::to_string(jobs), "--"};
  args.insert(args.end(), clips.begin(), clips.end());
  const double cpu = ChildrenCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  const tl::test::CommandResult result = tl::test::RunProgram(args);
  const Timing timing{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                      ChildrenCpuSeconds() - cpu};
  if (result.exitCode != 0) {
    std::fprintf(stderr, "bench_jobs: format %d with --jobs %d ended with %d:\n%s\n", format, jobs, result.exitCode,
                 result.output.c_str());
    std::exit(1);
  }
  return timing;
}

std::vector<int> JobValues(int cores) {
  std::vector<int> values = {1};
  for (int n : {cores, cores + 1, 2 * cores})
    if (n > values.back()) values.push_back(n);
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  std::vector<int> formats;
  for (int i = 2; i < argc; ++i) formats.push_back(std::atoi(argv[i]));
  if (formats.empty()) formats = {0, 6, 9, 10};

  const int cores = UsableCoreCount();
  const int defaultJobs = DefaultConvertJobs();
  std::vector<int> values = JobValues(cores);
  if (std::find(values.begin(), values.end(), defaultJobs) == values.end()) values.push_back(defaultJobs);

  tl::test::TempDir folder;
  std::vector<std::string> clips;
  for (int i = 0; i < kClips; ++i) {
    clips.push_back(folder / ("clip" + std::to_string(i) + ".avi"));
    tl::test::MakeSample(clips.back(), kClipSeconds, kClipSize, true, {"-c:v", "mpeg4", "-q:v", "3"});
  }
  const std::string cli = tl::test::BuiltAppDir() + "/tesselink-cli";
  std::printf("cores: %d, default --jobs: %d; %d clips of %.0f s at %s, %d round(s) of ABBA runs\n", cores, defaultJobs,
              kClips, kClipSeconds, kClipSize, rounds);
  std::printf("%-28s %5s %9s %9s %8s\n", "format", "jobs", "wall s", "cpu s", "speed-up");

  const std::vector<std::string> names = GetConvertProfileNames();
  for (int format : formats) {
    std::map<int, Timing> sum;
    for (int round = 0; round < rounds; ++round) {
      std::vector<int> order = values;
      for (int pass = 0; pass < 2; ++pass) {
        for (int jobs : order) {
          std::string name = "out-";
          name.append(std::to_string(format)).append("-").append(std::to_string(jobs));
          const std::string out = folder / name;
          const Timing t = TimeCliBatch(cli, clips, out, format, jobs);
          sum[jobs].wall += t.wall;
          sum[jobs].cpu += t.cpu;
        }
        std::reverse(order.begin(), order.end());
      }
    }
    for (int jobs : values) {
      const double runs = 2.0 * rounds;
      std::printf("%-28.28s %5d %9.2f %9.2f %7.2fx%s\n", names[format].c_str(), jobs, sum[jobs].wall / runs,
                  sum[jobs].cpu / runs, sum[1].wall / sum[jobs].wall, jobs == defaultJobs ? "  (default)" : "");
    }
    std::fflush(stdout);
  }
  return 0;
}
