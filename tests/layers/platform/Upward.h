#pragma once
// Planted for the folder-layer check: the lowest folder reaching up to the
// command line, and a terminal test outside cli/. Never compiled.
#include "cli/CliLog.h"
#include "platform/Paths.h"

inline bool ToTerminal() { return isatty(1); }
