#include "convert/ToolRunner.h"

#include <unistd.h>

#include <string_view>

#include "platform/Paths.h"

std::atomic<bool> g_bBusy{false};
tl::ProcessHandle g_hToolProcess;
tl::ProcessHandle g_hHelperToolProcess;
std::atomic<tl::ILogWindow*> g_hConvertLog{nullptr};

void ShowInLog(const std::string& text) { tl::ShowInLog(g_hConvertLog.load(), text); }

namespace {

constexpr std::string_view kHiddenMarker = "FFmpeg";

// Everything of a codec run except the final clearing of g_bBusy: relay,
// banner, then the temporary WAV removed, in that order.
tl::RunOutcome RelayCodecRun(const std::string& args, const std::string& file) {
  g_bBusy = true;
  const std::string commandLine = "codec.dll " + args;
  tl::TellRunBegan(g_hConvertLog.load(), tl::RunKind::Conversion, file);
  tl::RunOutcome outcome = tl::RelayRun(commandLine, tl::WorkDir(), g_hToolProcess, [](std::string_view chunk) {
    if (tl::ILogWindow* log = g_hConvertLog.load()) log->ToolOutput(chunk);
    // The log shows only the latest chunk; one that carries the tool's
    // start-up banner is skipped whole and the previous text stays.
    if (chunk.find(kHiddenMarker) == std::string_view::npos) ShowInLog(std::string(chunk));
  });
  tl::TellRunEnded(g_hConvertLog.load(), tl::RunKind::Conversion, outcome);
  ShowInLog(tl::EndBannerFor(outcome));
  unlink((tl::WorkDir() + tl::kSep + kTempWav).c_str());
  return outcome;
}

}  // namespace

// Called from a worker or job thread, never the UI thread: the log calls
// wait for the UI thread.
tl::RunOutcome RunCodec(const std::string& args, const std::string& file) {
  tl::RunOutcome outcome = RelayCodecRun(args, file);
  g_bBusy = false;
  return outcome;
}

tl::RunOutcome RunCodecKeepBusy(const std::string& args, const std::string& file) { return RelayCodecRun(args, file); }

tl::RunOutcome RunFaad(const std::string& input) {
  tl::TellRunBegan(g_hConvertLog.load(), tl::RunKind::Decode, tl::WorkDir() + tl::kSep + kTempWav);
  const tl::RunOutcome outcome =
      tl::RunAndWait("faad.dll -o " + std::string(kTempWav) + " " + input, tl::WorkDir(), g_hHelperToolProcess);
  tl::TellRunEnded(g_hConvertLog.load(), tl::RunKind::Decode, outcome);
  return outcome;
}

tl::RunOutcome RunHidden(const std::string& commandLine) {
  return tl::RunAndWait(commandLine, tl::WorkDir(), g_hHelperToolProcess);
}

// Called from the UI thread (the converter's Close).
void CancelCodecRun() { tl::CStopRegistry::Cancel(g_hToolProcess); }

void StopCodecRuns() {
  tl::CStopRegistry::Stop(g_hToolProcess);
  tl::CStopRegistry::Stop(g_hHelperToolProcess);
}

bool CodecRunsStopped() { return g_hToolProcess.Stopped(); }

void AllowCodecRuns() {
  tl::CStopRegistry::Allow(g_hToolProcess);
  tl::CStopRegistry::Allow(g_hHelperToolProcess);
}
