#pragma once
// The application folder of the windowed program: the directory it was
// started from, not the folder that holds the executable, so the tools and
// working files are looked for beside the user's current directory.
#include <string>

// The current directory as text: no trailing separator unless it is the
// root. Empty when it cannot be read (the directory was removed).
std::string ReadCurrentFolder();

// Stores the current directory in g_strAppDir. Called once at start-up,
// before any thread that reads g_strAppDir starts.
void RecordAppFolder();
