#pragma once
// tesselink-cli's "dvd" command (formats, drives, probe, rip).
#include <string>
#include <vector>

// args: the words after "dvd"; callerDir as for the convert command.
// Returns the process exit code.
int RunDvdCommand(const std::vector<std::string>& args, const std::string& callerDir);
