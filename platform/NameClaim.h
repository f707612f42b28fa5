#pragma once
// Claiming a file name so that two runs never take the same one: a name is
// taken by creating it (O_EXCL) or by moving a finished file onto it without
// replacing anything (renameat2 RENAME_NOREPLACE, or link where the file
// system lacks it). Looking first and writing later leaves a gap in which
// another run, in this process or another, takes the same name.
#include <string>

namespace tl {

// Creates path as a new empty regular file (mode 0666 less the umask),
// never following a link at it. True when this call made it; false when
// anything, a dangling link included, is already there or the folder cannot
// be written (*error, when given, says why).
bool ClaimNewFile(const std::string& path, std::string* error = nullptr);

// Moves the finished file from onto to, which must not exist. True when
// done; false, leaving both as they were, when to exists (*taken set) or the
// move failed (*error says why).
bool MoveNoReplace(const std::string& from, const std::string& to, bool* taken = nullptr, std::string* error = nullptr);

}  // namespace tl
