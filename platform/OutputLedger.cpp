#include "platform/OutputLedger.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/Files.h"
#include "platform/Translatable.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPartMark = ".tesselink-part-";

struct Ledger {
  std::mutex mutex;
  std::map<std::string, std::string> parts;  // temporary -> final name
  // Goes from false to true once and is never reset.
  bool stopping = false;
};

// Never destroyed: a job thread of the windows may note a file while the
// program ends.
Ledger& TheLedger() {
  static Ledger* ledger = new Ledger;
  return *ledger;
}

// The name splits as a tool would see it: the extension is the last dot's
// part, unless the name starts with its only dot.
void SplitName(const std::string& name, std::string* stem, std::string* ext) {
  const std::size_t dot = name.rfind('.');
  // "song.tar.gz" gives "song.tar" and ".gz"; ".hidden" is all stem, with an empty extension.
  if (dot == std::string::npos || dot == 0) {
    *stem = name;
    ext->clear();
  } else {
    *stem = name.substr(0, dot);
    *ext = name.substr(dot);
  }
}

// The temporary's stem is cut to this mark and a hash of the whole stem when
// the temporary would not fit in a file name, so a final name that fits
// always has a temporary that fits, and two long final names of one prefix
// still have temporaries of their own.
constexpr char kCutMark = '~';
constexpr std::size_t kHashDigits = 8;

// FNV-1a, 32 bits, as hex: the same in every run, so a later run recognises
// a killed run's cut temporaries.
std::string StemHash(const std::string& stem) {
  std::uint32_t hash = 2166136261u;
  for (const char c : stem) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char digits[kHashDigits + 1];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(hash));
  return digits;
}

// The head of text that fits in room bytes, never cutting a UTF-8 character.
std::string Utf8Head(const std::string& text, std::size_t room) {
  if (text.size() <= room) return text;
  std::size_t end = room;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// The stem as the temporary's name carries it, beside the leading dot and
// otherBytes (the mark, the run's numbers, the extension).
std::string PartStem(const std::string& stem, std::size_t otherBytes) {
  if (1 + stem.size() + otherBytes <= kLongestFileName) return stem;
  const std::size_t fixed = 1 + otherBytes + 1 + kHashDigits;
  const std::size_t room = kLongestFileName > fixed ? kLongestFileName - fixed : 0;
  return Utf8Head(stem, room) + kCutMark + StemHash(stem);
}

// Whether carried is stem as PartStem carries it: whole, or cut.
bool CarriesStem(const std::string& carried, const std::string& stem) {
  if (carried == stem) return true;
  if (carried.size() <= 1 + kHashDigits) return false;
  const std::size_t head = carried.size() - 1 - kHashDigits;
  return carried[head] == kCutMark && head < stem.size() && stem.compare(0, head, carried, 0, head) == 0 &&
         carried.compare(head + 1, kHashDigits, StemHash(stem)) == 0;
}

bool AllDigits(const std::string& text) {
  // Without this, a middle part such as "-5", which has no pid, would pass as digits.
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A process that has ended but not yet been reaped (its parent has not
// waited for it) writes no more.
bool IsZombie(long pid) {
  const std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// kill(pid, 0) fails with ESRCH only when no such process exists; a process
// of another user (EPERM) still lives.
bool ProcessLives(long pid) {
  return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) && !IsZombie(pid);
}

// "<pid>-<n>": the run's process id and its count of temporaries.
bool ParsePartMiddle(const std::string& middle, long* pid) {
  const std::size_t dash = middle.find('-');
  if (dash == std::string::npos || !AllDigits(middle.substr(0, dash)) || !AllDigits(middle.substr(dash + 1)) ||
      dash > 18)
    return false;
  if (pid) *pid = std::stol(middle.substr(0, dash));
  return true;
}

// A temporary of a run that no longer lives, owned by this user (one of
// another user's in a shared folder is theirs to remove).
bool IsStalePart(const fs::path& path, long pid) {
  if (pid == static_cast<long>(getpid()) || ProcessLives(pid)) return false;
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
}

}  // namespace

bool IsPartFile(const std::string& name, long* pid) {
  // ".<stem>.tesselink-part-<pid>-<n><ext>", the extension being one dot's
  // part or nothing.
  const std::size_t mark = name.rfind(kPartMark);
  if (name.empty() || name[0] != '.' || mark == std::string::npos || mark < 1) return false;
  const std::size_t from = mark + std::string(kPartMark).size();
  const std::size_t dot = name.find('.', from);
  if (dot != std::string::npos && name.find('.', dot + 1) != std::string::npos) return false;
  return ParsePartMiddle(name.substr(from, dot == std::string::npos ? std::string::npos : dot - from), pid);
}

void RemoveStalePartFilesIn(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    long pid = 0;
    if (!IsPartFile(it->path().filename().string(), &pid) || !IsStalePart(it->path(), pid)) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

void RemoveStalePartFiles(const std::string& finalPath) {
  const fs::path folder = fs::path(finalPath).parent_path();
  std::error_code ec;
  // The error_code forms keep an unreadable or missing folder from throwing; the scan just ends.
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    long pid = 0;
    if (!IsPartFileOf(it->path().filename().string(), finalPath, &pid)) continue;
    // Files with our own pid stay, since another thread may still be writing one for the same
    // final name.
    if (pid == static_cast<long>(getpid()) || ProcessLives(pid)) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

std::string PartFilePath(const std::string& finalPath) {
  static std::atomic<unsigned> s_counter{0};
  const fs::path path(finalPath);
  std::string stem, ext;
  SplitName(path.filename().string(), &stem, &ext);
  const std::string numbers = std::to_string(static_cast<long>(getpid())) + "-" + std::to_string(++s_counter);
  const std::string mark = kPartMark;
  const std::string name = "." + PartStem(stem, mark.size() + numbers.size() + ext.size()) + mark + numbers + ext;
  return (path.parent_path() / name).string();
}

bool IsPartFileOf(const std::string& name, const std::string& finalPath, long* pid) {
  std::string stem, ext;
  SplitName(fs::path(finalPath).filename().string(), &stem, &ext);
  if (name.size() < 1 + ext.size() || name[0] != '.' || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
    return false;
  const std::string body = name.substr(1, name.size() - 1 - ext.size());
  const std::string mark = kPartMark;
  const std::size_t at = body.rfind(mark);
  if (at == std::string::npos || !CarriesStem(body.substr(0, at), stem)) return false;
  // After the mark: "<pid>-<n>".
  return ParsePartMiddle(body.substr(at + mark.size()), pid);
}

std::string WhyNameDoesNotFit(const std::string& finalPath) {
  const std::string name = fs::path(finalPath).filename().string();
  if (name.size() <= kLongestFileName) return {};
  return Format(Tr("Messages", "the name %1 is %2 bytes long; a file name holds at most %3"), name,
                std::to_string(name.size()), std::to_string(kLongestFileName));
}

void NoteOutputStarted(const std::string& part, const std::string& finalPath) {
  RemoveStalePartFilesIn(fs::path(finalPath).parent_path().string());
  Ledger& ledger = TheLedger();
  std::lock_guard<std::mutex> lock(ledger.mutex);
  ledger.parts[part] = finalPath;
}

bool NoteOutputEnded(const std::string& part, const RunOutcome& outcome, std::string* why) {
  Ledger& ledger = TheLedger();
  std::unique_lock<std::mutex> lock(ledger.mutex);
  const auto entry = ledger.parts.find(part);
  const std::string finalPath = entry != ledger.parts.end() ? entry->second : std::string();
  std::error_code ec;
  if (outcome.kind == RunOutcome::Clean && !finalPath.empty() && fs::is_regular_file(part, ec)) {
    ledger.parts.erase(part);
    lock.unlock();
    // rename(2) replaces a file of the final name in one step.
    if (std::rename(part.c_str(), finalPath.c_str()) == 0) return true;
    if (why) *why = "cannot rename " + part + " to " + finalPath + ": " + std::strerror(errno);
    fs::remove(part, ec);
    return false;
  }
  if (ledger.stopping && outcome.kind != RunOutcome::Clean) return false;
  ledger.parts.erase(part);
  lock.unlock();
  fs::remove(part, ec);
  return false;
}

void MarkOutputsStopping() {
  Ledger& ledger = TheLedger();
  std::lock_guard<std::mutex> lock(ledger.mutex);
  ledger.stopping = true;
}

std::vector<std::string> InterruptedOutputs() {
  Ledger& ledger = TheLedger();
  std::lock_guard<std::mutex> lock(ledger.mutex);
  std::vector<std::string> finals;
  for (const auto& entry : ledger.parts) finals.push_back(entry.second);
  return finals;
}

std::vector<std::string> RemoveInterruptedOutputs() {
  Ledger& ledger = TheLedger();
  std::map<std::string, std::string> parts;
  {
    std::lock_guard<std::mutex> lock(ledger.mutex);
    // Swapping empties the table in one step, so a second call finds nothing and the deletions
    // need no lock.
    parts.swap(ledger.parts);
  }
  std::vector<std::string> finals;
  for (const auto& [part, finalPath] : parts) {
    std::error_code ec;
    fs::remove(part, ec);
    finals.push_back(finalPath);
  }
  return finals;
}

}  // namespace tl
