/*
 * Turns the events of a batch into terminal output, along one of two paths fixed at construction.
 * With one job or one file, a file's text goes straight to m_view. Otherwise each running file
 * writes through its own FileView into a temporary file, which FileEnded copies whole to stdout,
 * while Tick keeps one status line up to date from m_progress. m_mutex guards the maps of files
 * and import results and the end flag; m_statusMutex guards the state of the status line.
 * FileBegan has to come before a file's other events, and FileEnded after them.
 */
#include "cli/CliBatchView.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "convert/ConvertWorker.h"
#include "itunes/ITunesImport.h"
#include "platform/SteadyClock.h"
#include "platform/StopRegistry.h"

namespace {

// Holds back redraws where only the speed, time left or running count changed.
constexpr long long kRedrawMs = 100;

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Copies what stream holds to out, from its start.
void CopyWhole(std::FILE* stream, std::FILE* out) {
  // The stream was last written to, and C requires a flush or a reposition before it is read;
  // without the rewind the loop would start at the end and copy nothing.
  std::fflush(stream);
  std::rewind(stream);
  char buffer[8192];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) std::fwrite(buffer, 1, n, out);
  std::fflush(out);
}

}  // namespace

// A file of a batch of several jobs: its lines go to an unnamed file (which
// disappears with this program) until the file ends.
struct CCliBatchView::FileView {
  // Owned by this struct; view writes to the same stream, so the text must be copied out before
  // the FileView goes.
  std::FILE* buffer;
  tl::CCliProgress view;
  FileView(std::FILE* file, bool verbose)
      : buffer(file), view(file, verbose ? tl::CliOutput::Verbose : tl::CliOutput::Lines, {kMovProcessingText}) {}
  ~FileView() { std::fclose(buffer); }
};

// Four jobs with a single file still count as not parallel. When a part is asked for, clipDuration
// must start with a number, or std::stod throws; 0 stands for a length not known here.
CCliBatchView::CCliBatchView(const ConvertBatch& batch, bool verbose)
    : m_parallel(batch.jobs > 1 && batch.files.size() > 1),
      m_verbose(verbose),
      m_knownLength(batch.part ? std::stod(batch.clipDuration) : 0),
      m_total(static_cast<int>(batch.files.size())),
      m_view(stdout, tl::ChooseCliOutput(verbose, STDOUT_FILENO), {kMovProcessingText, kImportingText}) {
  for (const ConvertBatchFile& file : batch.files) m_progress.AddFile(file.input);
}

// Defined here because deleting the FileView objects needs their complete type.
CCliBatchView::~CCliBatchView() = default;

std::string CCliBatchView::Label(int index, const std::string& input) const {
  return "[" + std::to_string(index + 1) + "/" + std::to_string(m_total) + "] " + FileName(input);
}

// The lock covers the lookup only. The reference stays valid until FileEnded removes the entry, so
// no call for this index may overlap that one.
tl::ILogWindow& CCliBatchView::LogOf(int index) {
  if (!m_parallel) return m_view;
  std::lock_guard<std::mutex> lock(m_mutex);
  auto found = m_files.find(index);
  if (found != m_files.end()) return found->second->view;
  return m_view;  // not begun: cannot happen, but never lose a line
}

void CCliBatchView::BatchNotice(const std::string& text) {
  m_view.Interject([&] { std::cerr << text << std::flush; });
}

void CCliBatchView::FileBegan(int index, const std::string& input, const std::string& output) {
  m_progress.FileBegan(index);
  if (!m_parallel) {
    m_view.BeginFile(Label(index, input), output, m_knownLength);
    return;
  }
  std::FILE* buffer = std::tmpfile();
  // With /dev/null the file's log is lost, but its view still counts the outcome for the summary.
  if (!buffer) buffer = std::fopen("/dev/null", "w+");
  auto file = std::make_unique<FileView>(buffer, m_verbose);
  // Done before the view enters the map, so no other event can write to it ahead of this.
  file->view.BeginFile(Label(index, input), output, m_knownLength);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_files[index] = std::move(file);
}

void CCliBatchView::FileText(int index, const std::string& text) { LogOf(index).SetText(text); }

void CCliBatchView::FileToolOutput(int index, std::string_view chunk) {
  m_progress.ToolOutput(index, chunk);
  LogOf(index).ToolOutput(chunk);
}

void CCliBatchView::FileRunBegan(int index, tl::RunKind kind, const std::string& file) {
  if (tl::ShowsProgress(kind)) m_progress.RunBegan(index, m_knownLength);
  LogOf(index).RunBegan(kind, file);
}

void CCliBatchView::FileRunEnded(int index, tl::RunKind kind, tl::RunEnd end, const std::string& why) {
  LogOf(index).RunEnded(kind, end, why);
}

void CCliBatchView::FileImportBegan(int index, const std::string& file) { LogOf(index).ImportBegan(file); }

// A failed import's line comes after the file's own line, as it happened
// after the conversion.
void CCliBatchView::FileImportEnded(int index, const std::string& file, bool ok, const std::string& why) {
  // Must run before FileEnded for the same index, which takes the list once and prints it.
  std::lock_guard<std::mutex> lock(m_mutex);
  m_imports[index].push_back({file, why, ok});
}

void CCliBatchView::FileEnded(const ConvertFileEnded& ended) {
  m_progress.FileEnded(ended.index, ended.end == FileEnd::AlreadyDone);
  if (m_parallel) {
    // The line goes before the last result is written (a stopped file's
    // result is among the last: no file starts after a stop), so that no
    // redraw follows it.
    std::lock_guard<std::mutex> lock(m_statusMutex);
    // Tick takes the same mutex: its redraw is either finished before the line is cleared, or it
    // sees m_statusOver and returns.
    if (++m_filesEnded >= m_total || tl::CStopRegistry::StoppedEverything()) {
      m_statusOver = true;
      m_view.ShowStatus({});
    }
  }
  std::unique_ptr<FileView> file;
  std::vector<Import> imports;
  {
    // Both entries are moved out under the lock and printed after it is released, so events of
    // other files need not wait for the copying.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (auto found = m_files.find(ended.index); found != m_files.end()) {
      file = std::move(found->second);
      m_files.erase(found);
    }
    if (auto found = m_imports.find(ended.index); found != m_imports.end()) {
      imports = std::move(found->second);
      m_imports.erase(found);
    }
  }
  tl::CCliProgress& view = file ? file->view : m_view;
  switch (ended.end) {
    case FileEnd::AlreadyDone:
      m_view.SkipFile(Label(ended.index, ended.input), ended.output);
      return;
    case FileEnd::NotConvertible:
    case FileEnd::Failed:
      // A file refused before any run (a clip past its end) has no failed
      // run to say why; one whose run failed keeps that run's reason.
      view.FailFile(ended.why);
      view.EndFile();
      break;
    case FileEnd::Stopped:
      view.EndFile(true);
      break;
    case FileEnd::Converted:
      view.EndFile();
      break;
  }
  if (file) {
    // The file's counts join the batch's summary.
    for (int i = 0; i < file->view.Converted(); ++i) m_view.CountFile(false);
    for (int i = 0; i < file->view.Failed(); ++i) m_view.CountFile(true);
    // Comes after EndFile, so that whatever it writes is already in the buffer.
    m_view.Interject([&] { CopyWhole(file->buffer, stdout); });
  }
  // These go to m_view in both modes, as the file's own buffer has been copied out by now.
  for (const Import& import : imports) m_view.ImportEnded(import.file, import.ok, import.why);
}

void CCliBatchView::BatchEnded(const ConvertBatchResult& /*result*/) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_batchEnded = true;
  m_ended.notify_all();
}

bool CCliBatchView::WaitForBatchEnd(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(m_mutex);
  // The predicate covers an end that came before the wait as well as spurious wake-ups; false
  // means the time ran out.
  return m_ended.wait_for(lock, timeout, [this] { return m_batchEnded; });
}

void CCliBatchView::Tick() {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  if (!m_parallel || m_statusOver) return;
  const long long now = tl::SteadyNowMs();
  const BatchEstimate estimate = m_progress.Estimate(now);
  std::string text = "[" + std::to_string(estimate.done) + "/" + std::to_string(estimate.total) + " done, " +
                     std::to_string(estimate.running) + " running]";
  // A negative percent means there is no estimate yet, and the line stops after the counts.
  if (estimate.percent >= 0) {
    char part[64];
    std::snprintf(part, sizeof part, "  %d%%", estimate.percent);
    text += part;
    if (estimate.speed > 0) {
      std::snprintf(part, sizeof part, "  %.1fx", estimate.speed);
      text += part;
      if (estimate.secondsLeft) text += "  " + tl::ClockText(*estimate.secondsLeft) + " left";
      if (estimate.almostDone) text += "  almost done";
    }
  }
  if (text == m_shownStatus) return;
  const bool sameHead = estimate.percent == m_shownPercent && estimate.done == m_shownDone;
  // If 41% was drawn at 1000 ms, a new speed at 1060 ms waits, but 42% at 1060 ms is drawn at
  // once. A text held back is not recorded, so a later Tick compares afresh.
  if (sameHead && now - m_shownAtMs < kRedrawMs) return;
  m_view.ShowStatus(text);
  m_shownStatus = text;
  m_shownPercent = estimate.percent;
  m_shownDone = estimate.done;
  m_shownAtMs = now;
}

void CCliBatchView::EndStopped() {
  if (m_parallel) {
    m_view.ShowStatus({});
    return;
  }
  m_view.EndFile(true);
}

void CCliBatchView::PrintSummary() {
  // FileEnded has already added the counts of the separate views to m_view, so its summary covers
  // both modes.
  if (m_parallel) m_view.ShowStatus({});
  m_view.PrintSummary();
}
