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

// The folder where tools run and working files go. The windows leave it
// equal to g_strAppDir (one instance at a time); each tesselink-cli run sets
// a private folder of its own so that runs side by side never share a working
// file. The tools themselves are always found in g_strAppDir. Written once at
// start-up, before any worker starts; read by all. Empty means g_strAppDir:
// read it through tl::WorkDir().
extern std::string g_strWorkDir;

namespace tl {

// The working folder in force: g_strWorkDir, or g_strAppDir when none is set.
const std::string& WorkDir();

// A name given on the command line, as a full path: an absolute name stands,
// a relative one is taken in callerDir (the caller's current directory).
std::string ResolveCallerPath(const std::string& path, const std::string& callerDir);

// The environment's folders that the tools read (TESSELINK_LIBRARY, HOME),
// when set to a relative name, made full against startDir, the folder the
// user started the program from: the tools run in working folders, where a
// relative name would land (and go with the folder). Call at start-up,
// before any thread starts.
void AnchorRelativeFolders(const std::string& startDir);

// name (a bare tool program such as "codec.dll") in the application folder.
// Tools run in the working folder but always come from the application folder.
std::string AppProgram(const std::string& name);

}  // namespace tl
