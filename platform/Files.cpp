#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Translatable.h"

namespace tl {

bool IsRegularFile(const std::string& path, std::uintmax_t* size) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (size != nullptr) *size = static_cast<std::uintmax_t>(st.st_size);
  return true;
}

std::string WhyNotRegularFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return Format(Tr("Messages", "cannot be read: %1"), std::strerror(errno));
  const char* kind = nullptr;
  switch (st.st_mode & S_IFMT) {
    case S_IFREG:
      return {};
    case S_IFIFO:
      kind = TL_TRANSLATE_NOOP("Messages", "is a named pipe (FIFO), not a regular file");
      break;
    case S_IFCHR:
      kind = TL_TRANSLATE_NOOP("Messages", "is a character device, not a regular file");
      break;
    case S_IFBLK:
      kind = TL_TRANSLATE_NOOP("Messages", "is a block device, not a regular file");
      break;
    case S_IFDIR:
      kind = TL_TRANSLATE_NOOP("Messages", "is a folder, not a regular file");
      break;
    case S_IFSOCK:
      kind = TL_TRANSLATE_NOOP("Messages", "is a socket, not a regular file");
      break;
    default:
      kind = TL_TRANSLATE_NOOP("Messages", "is of an unknown kind, not a regular file");
      break;
  }
  return Tr("Messages", kind);
}

std::string ReadWholeFile(const std::string& path) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // An error ends the loop like the end of the file, so the text read so far is returned.
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return text;
}

std::vector<std::string> ReadSmallTextFile(const std::string& path, std::uintmax_t maxBytes) {
  std::uintmax_t size = 0;
  if (!IsRegularFile(path, &size) || size > maxBytes) return {};
  const std::string text = ReadWholeFile(path);
  std::vector<std::string> lines;
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // Steps over the line feed; a final one therefore adds no empty last line.
    begin = end + 1;
  }
  return lines;
}

}  // namespace tl
