#pragma once
// Adds one finished file to the music library through the generated script
// and our script host, reporting to a log window.
#include <string>
#include "platform/Translatable.h"

#include "platform/Controls.h"
#include "platform/ToolRelay.h"

// The texts the import shows.
inline constexpr const char* kImportingText = TL_TRANSLATE_NOOP("Messages", "Importing to iTunes ...");

// Command line of the script host.
inline constexpr const char* kScriptHostCommand = "cscript.exe \"iits.js\"";

// Called from a job thread, never the UI thread (the log waits for it).
// path may be wrapped in double quotes (as tl::QuotePath makes them); log
// may be null. Imports never overlap: a second caller waits for the first.
// Returns how the script host ended; a path that the script cannot carry
// (a '"' or control character of its own) is refused as Failed without
// writing a script. The log hears the import begin and end (with the
// failure's last line), each before the text it shows.
tl::RunOutcome ImportToITunes(const std::string& path, tl::ILogWindow* log);
