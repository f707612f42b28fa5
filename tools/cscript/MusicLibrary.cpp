#include "tools/cscript/MusicLibrary.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/ChildProcess.h"
#include "platform/OutputLedger.h"

namespace fs = std::filesystem;

namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

// xdg-user-dir prints the home folder itself when no music folder is
// configured; that is not a music folder.
std::string XdgMusicFolder() {
  tl::ChildProcess child;
  if (!child.Start("xdg-user-dir MUSIC", true, nullptr)) return {};
  std::string out;
  char buffer[1024];
  long n;
  while ((n = child.Read(buffer, sizeof buffer)) > 0 && out.size() < 8192) out.append(buffer, n);
  const tl::ExitStatus status = child.WaitForEnd();
  child.Reap();
  if (!status.exited || status.code != 0) return {};
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  if (out.empty() || out.front() != '/') return {};
  // By name too: a home folder that does not exist yet is equivalent to
  // nothing.
  const fs::path home = fs::path(HomeFolder()).lexically_normal();
  std::error_code ec;
  if (fs::path(out).lexically_normal() == home || fs::equivalent(out, home, ec)) return {};
  return out;
}

// Gives the finished copy at part the file's own name in folder, or the
// first free "name (N).ext". link(2) claims a name only where none exists,
// so a name another run holds, or takes at the same moment, is never
// replaced, and the name appears with the whole copy behind it. Where the
// file system has no links, an exclusive creation claims the name and the
// rename fills it. part is gone on success.
bool PublishCopy(const fs::path& part, const fs::path& folder, const fs::path& name, fs::path* claimed) {
  for (int n = 1; n < 100000; ++n) {
    const fs::path candidate =
        n == 1 ? folder / name
               : folder / (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
    if (link(part.c_str(), candidate.c_str()) == 0) {
      unlink(part.c_str());
      *claimed = candidate;
      return true;
    }
    if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP) {
      const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) return false;
      close(fd);
      if (rename(part.c_str(), candidate.c_str()) == 0) {
        *claimed = candidate;
        return true;
      }
      const int saved = errno;
      unlink(candidate.c_str());
      errno = saved;
      return false;
    }
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Copies everything from the file at source into out; errno tells why not.
bool CopyInto(const std::string& source, int out) {
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!WriteAll(out, buffer, static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  const int saved = errno;
  close(in);
  errno = saved;
  return ok;
}

// Appends entry under an exclusive lock, and writes the header first when the
// playlist is empty. Creating the file and writing its header are two steps,
// so without the lock a run at the same moment could append its entry ahead
// of the header, and a run stopped between the two would leave a playlist
// with no header for good.
bool AppendToPlaylist(const fs::path& folder, const std::string& entry) {
  const fs::path playlist = folder / kLibraryPlaylist;
  const int fd = open(playlist.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A file system without locks (ENOLCK on some network mounts) still gets
  // its entry, as it did before there was a lock.
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  struct stat st {};
  bool written = fstat(fd, &st) == 0;
  if (written) {
    const std::string text = (st.st_size == 0 ? "#EXTM3U\n" : "") + entry + "\n";
    written = WriteAll(fd, text.data(), text.size());
  }
  return (close(fd) == 0) && written;
}

}  // namespace

std::string LibraryFolder() {
  if (const char* library = std::getenv("TESSELINK_LIBRARY"); library && *library) return library;
  std::string music = XdgMusicFolder();
  if (music.empty()) music = HomeFolder() + "/Music";
  return music + "/Tesselink";
}

bool AddFileToLibrary(const std::string& file, const std::string& folder, std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    *error = "not a file: " + file;
    return false;
  }
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    *error = "cannot create the library folder " + folder;
    return false;
  }
  // The copy is made under a temporary name beside its final one: a stop or
  // a crash leaves no cut copy under a library name.
  const fs::path finalName = fs::path(folder) / fs::path(file).filename();
  tl::RemoveStalePartFiles(finalName.string());
  const fs::path part = tl::PartFilePath(finalName.string());
  const int out = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    *error = "cannot create a copy of " + file + " in " + folder + ": " + std::strerror(errno);
    return false;
  }
  const bool copied = CopyInto(file, out);
  const int copyErrno = errno;
  const bool closed = close(out) == 0;
  const int closeErrno = errno;
  fs::path target;
  if (!copied || !closed) {
    unlink(part.c_str());
    *error =
        "cannot copy " + file + " to " + finalName.string() + ": " + std::strerror(copied ? closeErrno : copyErrno);
    return false;
  }
  if (!PublishCopy(part, folder, fs::path(file).filename(), &target)) {
    const int saved = errno;
    unlink(part.c_str());
    *error = "cannot name the copy of " + file + " in " + folder + ": " + std::strerror(saved);
    return false;
  }
  if (!AppendToPlaylist(folder, target.filename().string())) {
    *error = "cannot write the playlist in " + folder;
    return false;
  }
  return true;
}
