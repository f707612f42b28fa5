#pragma once
// tesselink-cli's "dvd" command (formats, drives, probe, rip).
#include <string>
#include <vector>

#include "cli/CliInterrupt.h"

// args: the words after "dvd"; callerDir and interrupt as for the convert
// command.
// Returns the process exit code.
int RunDvdCommand(const std::vector<std::string>& args, const std::string& callerDir, tl::CCliInterrupt& interrupt);
