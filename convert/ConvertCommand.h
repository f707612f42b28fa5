#pragma once
// tesselink-cli's "formats" and "convert" commands, over the conversion
// worker and pipelines.
#include <string>
#include <vector>

// args: the words after the command name; callerDir: the directory the
// program was started from, against which relative file names resolve.
// Returns the process exit code.
int RunFormatsCommand(const std::vector<std::string>& args);
int RunConvertCommand(const std::vector<std::string>& args, const std::string& callerDir);
