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

// The output-folder rule for a chosen folder: it ends with exactly one "/"
// afterwards, so the root "/" stays as it is. An empty pick gives the
// default folder (Browse itself leaves the field alone when nothing was
// chosen).
std::string OutputFolderFromPick(const std::string& picked, const std::string& appDir, OutputFolderKind kind);

// The folder a picker opens on: trailing white space removed, then one
// trailing "/" (the root "/" is kept, since it has no other name).
std::string TidyInitialFolder(std::string folder);

// Where Browse opens for a field that holds field: the nearest folder that
// exists of field's path (a relative one taken from the current
// directory), or of fallback when field is empty.
std::string BrowseStartFolder(const std::string& field, const std::string& fallback);

}  // namespace tl
