/*
 * Keeps a batch's journal as one file on disk and hands it back as a BatchJournal. A write passes
 * through the folder's check, a flushed temporary and a rename, and the first step that fails ends
 * it with its reason in why. No state is held between calls and no lock is taken: two writes to
 * one path at once would share one temporary.
 */
#include "convert/BatchJournalStore.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/Files.h"
#include "platform/PrivateFolder.h"

namespace {

// A journal of the largest batch the window takes (some 65,000 files) with
// long names stays well below this; a larger file is not ours.
constexpr std::uintmax_t kMostJournalBytes = 256u << 20;

std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

std::string Why(const char* what) { return std::string(what) + ": " + strerror(errno); }

// write may take only part of the text, so the loop goes on from done; a call broken off by a
// signal is tried again.
bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename itself reaches the disk only with its folder.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool MakeFolder(const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ec);
  // Only the parents are made above, and ec is not looked at: this answer alone decides whether
  // the folder will do.
  const std::string problem = tl::PrivateFolderProblem(folder, true);
  if (problem.empty()) return true;
  *error = folder + " " + problem;
  return false;
}

bool WriteTemporary(const std::string& temporary, const std::string& text, std::string* error) {
  // A temporary left by a writer killed half-way is simply written over.
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = Why("cannot write the batch journal");
    return false;
  }
  const bool written = WriteAll(fd, text) && fsync(fd) == 0;
  if (!written) *error = Why("cannot write the batch journal");
  // A failed close counts only when all went well so far, so that the first reason stays in
  // *error.
  if (close(fd) != 0 && written) {
    *error = Why("cannot write the batch journal");
    return false;
  }
  return written;
}

}  // namespace

std::string BatchJournalPath() {
  const char* state = getenv("XDG_STATE_HOME");
  // An empty or relative value falls through to HOME.
  if (state != nullptr && state[0] == '/') return std::string(state) + "/tesselink/batch-journal";
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/tesselink/batch-journal";
  return {};
}

std::string BatchJournalTemporary(const std::string& path) { return path + ".new"; }

bool WriteBatchJournal(const std::string& path, const BatchJournal& journal, std::string* error) {
  std::string why;
  const std::string temporary = BatchJournalTemporary(path);
  bool written = MakeFolder(FolderOf(path), &why) && WriteTemporary(temporary, JournalText(journal), &why);
  if (written && rename(temporary.c_str(), path.c_str()) != 0) {
    why = Why("cannot replace the batch journal");
    written = false;
  }
  if (!written) {
    // why already holds errno's text, which unlink could change.
    unlink(temporary.c_str());
    if (error != nullptr) *error = why;
    return false;
  }
  SyncFolder(FolderOf(path));
  return true;
}

std::optional<BatchJournal> ReadBatchJournal(const std::string& path) {
  if (path.empty() || !tl::PrivateFolderProblem(FolderOf(path), false).empty()) return std::nullopt;
  std::uintmax_t size = 0;
  // The size is checked before the whole file is read into memory.
  if (!tl::IsRegularFile(path, &size) || size > kMostJournalBytes) return std::nullopt;
  return ParseJournal(tl::ReadWholeFile(path));
}

void RemoveBatchJournal(const std::string& path) {
  if (path.empty()) return;
  // Without the folder's flush a power cut could bring the removed journal back, and with it an
  // offer.
  if (unlink(path.c_str()) == 0) SyncFolder(FolderOf(path));
}
