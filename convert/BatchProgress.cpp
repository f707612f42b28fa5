/*
 * Turns the tools' output of several files into one percentage, speed and time left. Each event
 * finds its file by the index that the order of the AddFile calls gave it and changes it under the
 * mutex; an index out of range is ignored. Estimate weighs the files afresh at each call, but also
 * remembers what it showed, so it is not a mere read.
 */
#include "convert/BatchProgress.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

void CBatchProgress::AddFile(const std::string& path) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path, ec);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_files.emplace_back();
  // A file that cannot be measured counts 0 bytes and so weighs nothing until a tool tells its
  // length.
  m_files.back().bytes = ec ? 0 : static_cast<double>(bytes);
}

void CBatchProgress::FileBegan(int index) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index >= 0 && index < static_cast<int>(m_files.size())) m_files[index].state = State::Running;
}

void CBatchProgress::RunBegan(int index, double knownLength) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index < 0 || index >= static_cast<int>(m_files.size())) return;
  File& file = m_files[index];
  // fraction and length stay as the earlier run left them; only the reading and the speed begin
  // anew.
  file.tool.Reset();
  file.tool.SetKnownLength(knownLength);
  file.speed.reset();
}

void CBatchProgress::ToolOutput(int index, std::string_view chunk) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index < 0 || index >= static_cast<int>(m_files.size())) return;
  File& file = m_files[index];
  file.tool.Feed(chunk);
  const tl::ProgressSnapshot now = file.tool.Snapshot();
  // A file's second run (the FLV pipeline's) counts from its own start; the
  // file's share never goes back.
  if (now.fraction) file.fraction = std::max(file.fraction, std::min(*now.fraction, 1.0));
  file.speed = now.speed;
  if (now.length) file.length = now.length;
}

void CBatchProgress::FileEnded(int index, bool skipped) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index < 0 || index >= static_cast<int>(m_files.size())) return;
  m_files[index].state = skipped ? State::Skipped : State::Ended;
  m_files[index].speed.reset();
}

BatchEstimate CBatchProgress::Estimate(long long nowMs) {
  std::lock_guard<std::mutex> lock(m_mutex);
  BatchEstimate estimate;
  estimate.total = static_cast<int>(m_files.size());
  double knownSeconds = 0, knownBytes = 0;
  bool reported = false;
  for (const File& file : m_files) {
    if (file.state == State::Ended || file.state == State::Skipped) ++estimate.done;
    if (file.state == State::Running) ++estimate.running;
    if (file.state == State::Skipped) continue;
    if (file.length) {
      knownSeconds += *file.length;
      knownBytes += file.bytes;
    }
    if (file.state == State::Running && file.speed) estimate.speed += *file.speed;
    reported |= file.fraction > 0 || file.state == State::Ended;
  }
  const bool inSeconds = knownSeconds > 0 && knownBytes > 0;
  double whole = 0, left = 0;
  for (const File& file : m_files) {
    if (file.state == State::Skipped) continue;
    // With one file of 100 s and 50 MB half done and a waiting one of 20 MB, the second weighs 20
    // * 100 / 50 = 40: whole is 140, left 90, the percentage 35, and at speed 2 the time left is
    // 45 s.
    const double weight = file.length ? *file.length : inSeconds ? file.bytes * knownSeconds / knownBytes : file.bytes;
    whole += weight;
    left += weight * (file.state == State::Ended ? 0.0 : 1.0 - file.fraction);
  }
  if (!reported || whole <= 0) return estimate;
  // The tiny addend keeps a share that rounding left just below a whole number from losing a full
  // percent.
  estimate.percent = static_cast<int>(std::floor((whole - left) / whole * 100 + 1e-9));
  if (estimate.total == m_shownTotal) estimate.percent = std::max(estimate.percent, m_shownPercent);
  m_shownPercent = estimate.percent;
  m_shownTotal = estimate.total;
  if (estimate.speed <= 0 || !inSeconds) return estimate;
  // Set once and kept: a later pause in the speeds does not start the wait anew.
  if (m_firstSpeedMs < 0) m_firstSpeedMs = nowMs;
  if (nowMs - m_firstSpeedMs < m_settleMs) return estimate;
  const double seconds = left / estimate.speed;
  // A countdown that has reached zero while files still run would be wrong:
  // the files were longer than told.
  if (seconds < 1 && estimate.running > 0)
    estimate.almostDone = true;
  else
    estimate.secondsLeft = seconds;
  return estimate;
}
