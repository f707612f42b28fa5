#pragma once
// The import script "iits.js": five lines that have the library add one
// file. Written by the import, read back strictly by our script host.
#include <string>

// The script's file name, in the application folder.
inline constexpr const char* kITunesScriptName = "iits.js";

// The first four lines and the opening of the fifth (226 characters), and
// the close of the fifth line.
extern const std::string kITunesScriptHead;
extern const std::string kITunesScriptTail;

// The path as a JScript string body: every double quote removed, then every
// backslash doubled; nothing else changes.
std::string EscapeITunesPath(const std::string& path);

// The whole script for a path (double quotes already removed): head +
// escaped path + tail, no line feed at the end.
std::string BuildITunesScript(const std::string& path);

// Writes the script for path into tl::WorkDir() + "/iits.js" (created or
// truncated, flushed and closed before returning). False, with errno saying
// why, when it cannot be written completely.
bool WriteITunesScript(const std::string& path);

// The inverse of BuildITunesScript, for the script host: true only for a
// text of exactly that form whose string body holds no raw '"', no lone
// backslash and no control character; *path gets the decoded path. Nothing
// is evaluated.
bool ParseITunesScript(const std::string& script, std::string* path);
