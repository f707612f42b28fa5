#pragma once
// Small file reads shared by the parts that look at the system's own files
// (mount table, desktop entries, handed-over names).
#include <cstdint>
#include <string>
#include <vector>

namespace tl {

// True for an existing regular file (links followed); *size gets its size.
bool IsRegularFile(const std::string& path, std::uintmax_t* size = nullptr);

// Why path, links followed, is not a regular file, as the end of a sentence
// about it ("is a named pipe (FIFO), not a regular file", "cannot be read:
// No such file or directory"); empty when it is one. A tool given a pipe or
// a device may read it for ever.
std::string WhyNotRegularFile(const std::string& path);

// A file's whole content, read to its end whatever its size claims (files
// under /proc claim none); empty when it cannot be opened. Close-on-exec: a
// tool that another thread starts meanwhile must not inherit the descriptor.
std::string ReadWholeFile(const std::string& path);

// The lines of a small regular file, each without its "\n" or "\r\n"; none
// for a missing one, or one that is not a regular file (a pipe would block)
// or is larger than maxBytes (not what the caller looks for, and not read
// without bound).
std::vector<std::string> ReadSmallTextFile(const std::string& path, std::uintmax_t maxBytes);

}  // namespace tl
