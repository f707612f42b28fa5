#include "app/AppFolder.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/Paths.h"

std::string ReadCurrentFolder() {
  // No fixed buffer: a deep current directory must not be cut short.
  std::vector<char> buffer(4096);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size())) return buffer.data();
    if (errno != ERANGE || buffer.size() >= (1u << 20)) return {};
    buffer.resize(buffer.size() * 2);
  }
}

void RecordAppFolder() { g_strAppDir = ReadCurrentFolder(); }
