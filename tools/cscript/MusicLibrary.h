#pragma once
// The music library that the script host adds files to: a folder that
// holds the added files and one M3U playlist listing them.
#include <string>

// The playlist's file name inside the library folder.
inline constexpr const char* kLibraryPlaylist = "Tesselink.m3u";

// $TESSELINK_LIBRARY when set and not empty; otherwise the XDG music folder
// (xdg-user-dir MUSIC, else ~/Music) + "/Tesselink".
std::string LibraryFolder();

// Copies file into folder (created when missing) under its own name, or
// the first free "name (N).ext" when that name is taken, and appends the
// copy's name to the playlist. Names are claimed by exclusive creation, so
// runs at the same time never share or replace a name. Returns false with
// *error set when anything fails; a half-made copy (always one this call
// created) is removed.
bool AddFileToLibrary(const std::string& file, const std::string& folder, std::string* error);
