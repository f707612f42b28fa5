// One batch engine for the window and the command line, timed on the same
// files in one run: the engine at the default number of jobs against one job
// at a time, the converter window's batch (offscreen) against tesselink-cli's,
// and, as the reference, `xargs -P` over the very ffmpeg commands the adapter
// runs. Two workloads: 12 clips of 4 s to WMV, 150 one-second WAVs to MP3.
// Each round runs every way once in one order and once in the reverse order
// (ABBA), so that drift from other load falls on every way alike.
//
//   bench_batch [ROUNDS]      (default 1)
//
// Goals on two cores: the default at least 1.6x faster than one job (one
// ffmpeg run already keeps more than one core busy), and within 5 % of the
// xargs line; the look at every source and output (mediacheck) at most 5 %
// of the batch's wall time, against the same engine told not to look.
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "convert/ConvertBatch.h"
#include "convert/ConvertProfiles.h"
#include "convert/ConvertWorker.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"
#include "tools/FfmpegDialect.h"
#include "tools/ToolExec.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWmv = 0;
constexpr int kMp3 = 22;

struct Workload {
  const char* name;
  int format;
  std::vector<std::string> files;
};

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Fresh(const std::string& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
}

enum class Look { Quick, None, Decode };

// The engine as both front ends drive it, with nobody listening; look: how
// each file is looked at before delivery (None: the look's cost measured).
void RunEngine(const Workload& work, const std::string& out, int jobs, Look look = Look::Quick) {
  ConvertBatch batch = MakeConvertBatch(InListOrder(work.files), out, work.format);
  batch.jobs = jobs;
  batch.lookAtFiles = look != Look::None;
  batch.verifyDecode = look == Look::Decode;
  IConvertBatchEvents nobody;
  ConvertWorker worker(std::move(batch), nobody);
  worker.Start();
  const ConvertBatchResult result = worker.Wait();
  if (result.failedFiles > 0) std::fprintf(stderr, "bench_batch: %d files failed\n", result.failedFiles);
}

// The converter window as a user runs it: the files dropped, the folder and
// format set, Start pressed, the event loop served until the batch ends.
void RunWindow(CConvertDlg& window, const Workload& work, const std::string& out) {
  window.OnDropFiles(work.files);
  window.SetDlgItemText(ConvertId::kFolder, out);
  window.GetDlgItemAs<QComboBox>(ConvertId::kFormat)->setCurrentIndex(work.format);
  window.OnOK();
  while (window.IsBatchWorking()) QTest::qWait(20);
}

void RunCli(const Workload& work, const std::string& out) {
  std::vector<std::string> args = {tl::test::BuiltAppDir() + "/tesselink-cli",
                                   "convert",
                                   "--format",
                                   std::to_string(work.format),
                                   "--out",
                                   out,
                                   "--"};
  args.insert(args.end(), work.files.begin(), work.files.end());
  const tl::test::CommandResult r = tl::test::RunProgram(args);
  if (r.exitCode != 0)
    std::fprintf(stderr, "bench_batch: tesselink-cli ended with %d\n%s\n", r.exitCode, r.output.c_str());
}

// The ffmpeg command codec.dll runs for one file, as a script taking the
// input and the output: what a user scripting ffmpeg by hand would run.
std::string DirectScript(int format, const std::string& folder, bool oneThread) {
  const std::string ffmpeg = tl::FindOnPath("ffmpeg");
  const std::string encoders = tl::test::RunProgram({ffmpeg, "-hide_banner", "-encoders"}).output;
  std::string args = BuildConvertArgs("\"@IN@\"", "\"@OUT@\"", format);
  args.replace(args.find("$$PART$$"), 8, "");
  const std::vector<std::string> translated = tl::TranslateFfmpegArgs(
      tl::SplitCommandLine(args),
      [&](const std::string& encoder) { return encoders.find(" " + encoder + " ") != std::string::npos; });
  // ffmpeg prints its usual console text, as the adapter's run does; a
  // script that hides it (-loglevel error) would save a cost our runs pay.
  std::string line = "exec " + tl::QuotePath(ffmpeg) + " -nostdin";
  for (const std::string& arg : translated) {
    if (arg == "@IN@")
      line += " \"$1\"";
    else if (arg == "@OUT@")
      line += (oneThread ? " -threads 1" : "") + std::string(" \"$2\"");
    else
      line += " " + tl::QuotePath(arg);
  }
  const std::string script = folder + (oneThread ? "/direct-1t.sh" : "/direct.sh");
  tl::test::WriteFile(script, "#!/bin/sh\n" + line + " 2>/dev/null\n");
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

void RunXargs(const Workload& work, const std::string& out, const std::string& script, int jobs) {
  const std::string ext = GetConvertExtension(work.format);
  std::string pairs;
  for (const std::string& file : work.files)
    pairs += file + "\n" + out + "/" + fs::path(file).stem().string() + "." + ext + "\n";
  const std::string list = out + ".list";
  tl::test::WriteFile(list, pairs);
  tl::test::RunProgram(
      {"sh", "-c", "xargs -d '\\n' -P " + std::to_string(jobs) + " -n 2 " + script + " < " + tl::QuotePath(list)});
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  QApplication& app = [&]() -> QApplication& {
    static int qtArgc = 1;
    static char name[] = "bench_batch";
    static char* qtArgv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* made = new QApplication(qtArgc, qtArgv);
    return *made;
  }();
  (void)app;
  const std::string appDir = tl::test::BuiltAppDir();
  g_strAppDir = appDir;

  tl::test::TempDir folder;
  Workload clips{"12 clips of 4 s to WMV", kWmv, {}};
  for (int i = 0; i < 12; ++i) {
    clips.files.push_back(folder / ("clip" + std::to_string(i) + ".avi"));
    tl::test::MakeSample(clips.files.back(), 4, "640x480", true, {"-c:v", "mpeg4", "-q:v", "3"});
  }
  Workload wavs{"150 WAVs of 1 s to MP3", kMp3, {}};
  for (int i = 0; i < 150; ++i) {
    wavs.files.push_back(folder / ("tone" + std::to_string(i) + ".wav"));
    tl::test::MakeSample(wavs.files.back(), 1, "320x240", true, {"-vn"});
  }

  CConvertDlg window;
  window.Create(nullptr);
  window.SetJobsSetting(DefaultConvertJobs());
  const int jobs = DefaultConvertJobs();
  std::printf("cores: %d, default jobs: %d, %d round(s) of ABBA runs\n", UsableCoreCount(), jobs, rounds);

  for (const Workload* work : {&clips, &wavs}) {
    const std::string direct = DirectScript(work->format, folder.path(), false);
    const std::string directOneThread = DirectScript(work->format, folder.path(), true);
    const std::string out = folder / "out";
    const std::vector<std::pair<std::string, std::function<void()>>> ways = {
        {"engine, 1 job", [&] { RunEngine(*work, out, 1); }},
        {"engine, default jobs", [&] { RunEngine(*work, out, jobs); }},
        {"engine, no look at files", [&] { RunEngine(*work, out, jobs, Look::None); }},
        {"engine, decoded whole", [&] { RunEngine(*work, out, jobs, Look::Decode); }},
        {"window batch", [&] { RunWindow(window, *work, out); }},
        {"tesselink-cli", [&] { RunCli(*work, out); }},
        {"xargs -P ffmpeg", [&] { RunXargs(*work, out, direct, jobs); }},
        {"xargs -P ffmpeg -threads 1", [&] { RunXargs(*work, out, directOneThread, jobs); }},
    };
    std::map<std::string, double> sum;
    for (int round = 0; round < rounds; ++round) {
      std::vector<std::size_t> order(ways.size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i : order) {
          Fresh(out);
          sum[ways[i].first] += Seconds(ways[i].second);
        }
        std::reverse(order.begin(), order.end());
      }
    }
    const double runs = 2.0 * rounds;
    const double one = sum["engine, 1 job"] / runs, xargs = sum["xargs -P ffmpeg"] / runs;
    std::printf("\n%s\n", work->name);
    for (const auto& [name, function] : ways) {
      const double s = sum[name] / runs;
      std::printf("  %-28s %7.2f s  %5.2fx of 1 job  %5.3f of xargs\n", name.c_str(), s, one / s, s / xargs);
    }
    const double unlooked = sum["engine, no look at files"] / runs;
    std::printf("  the look at every file: %.3f of the batch without it; decoding whole: %.3f\n",
                sum["engine, default jobs"] / runs / unlooked, sum["engine, decoded whole"] / runs / unlooked);
    std::fflush(stdout);
  }
  return 0;
}
