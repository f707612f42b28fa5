#pragma once
// Small text helpers for the ripper's command lines.
#include <string>

// A word of a command line as it stands when it splits to itself (a device
// such as /dev/sr0, a language code, a number); quoted when it is empty or
// holds a blank or a double quote, so that a device path with spaces or a
// hostile language code stays one argument.
std::string DvdCommandWord(const std::string& text);

// A path as the tools see it: relative paths are taken in the working
// folder, where every tool runs.
std::string DvdPathInWorkDir(const std::string& path);

// The folder a rip writes in: the output field's text is the beginning of
// the rips' names (a folder ends with "/"), taken as the tools see it.
std::string DvdOutputDirectory(const std::string& folderText);
