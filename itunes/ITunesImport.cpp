#include "itunes/ITunesImport.h"

#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "itunes/ITunesScript.h"
#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "platform/Translatable.h"

namespace {

// The script has one fixed name in the working folder, so the
// converter's jobs and the DVD job take turns.
std::mutex g_importMutex;

// The script's string escape only doubles backslashes: a quote or a control
// character of the name's own cannot be carried, and dropping it would name
// a different file.
bool ScriptCanCarry(const std::string& path) {
  if (path.empty()) return false;
  for (unsigned char c : path)
    if (c == '"' || c < 0x20 || c == 0x7F) return false;
  return true;
}

tl::RunOutcome Refused(const std::string& why) {
  tl::RunOutcome outcome;
  outcome.kind = tl::RunOutcome::Failed;
  outcome.lastLine = why;
  return outcome;
}

tl::RunOutcome RunImportScript(const std::string& path) {
  if (!ScriptCanCarry(path))
    return Refused(tl::Format(tl::Tr("Messages", "the library import cannot carry this file name: %1"), path));
  if (!WriteITunesScript(path)) {
    if (errno == ENOSPC) return Refused(tl::Format(tl::Tr("Messages", "no space left in %1"), tl::WorkDir()));
    return Refused(tl::Format(tl::Tr("Messages", "cannot write %1: %2"), tl::WorkDir() + tl::kSep + kITunesScriptName,
                              strerror(errno)));
  }
  const tl::RunOutcome outcome = tl::RunAndWait(kScriptHostCommand, tl::WorkDir());
  // No iTunes window exists on this platform, so there is nothing to minimise.
  unlink((tl::WorkDir() + tl::kSep + kITunesScriptName).c_str());
  return outcome;
}

}  // namespace

tl::RunOutcome ImportToITunes(const std::string& path, tl::ILogWindow* log) {
  std::lock_guard<std::mutex> turn(g_importMutex);
  const std::string file = tl::StripQuotes(path);
  if (log) log->ImportBegan(file);
  tl::ShowInLog(log, kImportingText);
  const tl::RunOutcome outcome = RunImportScript(file);
  if (log) log->ImportEnded(file, outcome.ok(), outcome.ok() ? std::string() : outcome.lastLine);
  tl::ShowInLog(log, tl::EndBannerFor(outcome));
  return outcome;
}
