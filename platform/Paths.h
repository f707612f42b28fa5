#pragma once
// Path conventions shared by every part of the program.
#include <string>

namespace tl {

// The one path separator. Every place that the Windows design wrote as a
// backslash in a path uses this instead.
inline constexpr char kPathSep = '/';
inline const std::string kSep(1, kPathSep);

// Lower-case copy of an ASCII text; used for extension comparisons only
// (paths keep their case on this platform).
std::string AsciiLower(std::string text);

// True when text ends with suffix, compared without regard to ASCII case.
bool EndsWithNoCase(const std::string& text, const std::string& suffix);

}  // namespace tl

// The application folder: the current directory at start-up (no trailing
// separator unless it is the root). Written once at start-up, read by all.
extern std::string g_strAppDir;
