#pragma once
// tesselink-cli's "formats" and "convert" commands, over the conversion
// worker and pipelines.
#include <string>
#include <vector>

#include "cli/CliInterrupt.h"

// args: the words after the command name; callerDir: the directory the
// program was started from, against which relative file names resolve;
// interrupt: the run's signal watch, which stops the batch on a signal.
// Returns the process exit code.
int RunFormatsCommand(const std::vector<std::string>& args);
int RunConvertCommand(const std::vector<std::string>& args, const std::string& callerDir, tl::CCliInterrupt& interrupt);
