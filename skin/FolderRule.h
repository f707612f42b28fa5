#pragma once
// What the "Browse ..." buttons write into their output-folder fields, and
// how a folder picker's start folder is tidied. Pure text rules.
#include <string>

namespace tl {

enum class OutputFolderKind { Video, Dvd };

// The output folder used when none was picked: the application folder
// followed by "/video/" (converter) or "/dvd/" (DVD ripper). Nothing is
// tidied, so an application folder that is the root gives "//video/".
std::string DefaultOutputFolder(const std::string& appDir, OutputFolderKind kind);

// The output-folder rule: an empty pick (the browse was cancelled or
// failed) gives the default folder; any other folder ends with exactly one
// "/" afterwards, so the root "/" stays as it is.
std::string OutputFolderFromPick(const std::string& picked, const std::string& appDir, OutputFolderKind kind);

// The folder a picker opens on: trailing white space removed, then one
// trailing "/" (the root "/" is kept, since it has no other name).
std::string TidyInitialFolder(std::string folder);

}  // namespace tl
