#pragma once
// Small text helpers for the ripper's command lines.
#include <string>

// A word of a command line as it stands when it splits to itself (a device
// such as /dev/sr0, a language code, a number); quoted when it is empty or
// holds a blank or a double quote, so that a device path with spaces or a
// hostile language code stays one argument.
std::string DvdCommandWord(const std::string& text);

// An output folder as the tools see it: a relative one is taken in the
// working folder, where every tool runs, and it ends in the separator, so
// that the names made from it land inside the folder however it was typed.
std::string DvdFolderInWorkDir(const std::string& folder);

// The folder a rip writes in, as DvdFolderInWorkDir takes the output
// field's text, without its closing separator (checked before a rip starts).
std::string DvdOutputDirectory(const std::string& folderText);
