#pragma once
// tesselink-cli convert --jobs N: up to N files at once, each converted by a
// child tesselink-cli of its own (the worker runs one batch per process),
// with the results of the one-at-a-time batch: the same output names, files,
// library imports and exit code.
#include <string>
#include <vector>

#include "cli/CliInterrupt.h"

// The option that makes tesselink-cli convert its one file into a name
// chosen beforehand; only a parallel batch passes it to its children.
inline constexpr const char* kOutputPathOption = "--output-path";

struct ParallelBatchRequest {
  std::vector<std::string> files;  // full paths, any order
  std::string outDir;              // full path
  int format = 0;                  // profile index
  bool clip = false;
  std::string clipStart, clipDuration;
  bool library = false;
  int jobs = 1;
  bool verbose = false;  // the children's tool text too
  bool resume = false;   // files whose output exists are reported done, not converted
};

// The option that tells a parallel batch's child its file's place in the
// batch ("K/N"), for its result line.
inline constexpr const char* kBatchPositionOption = "--batch-position";

// The option that gives a parallel batch's child the descriptor to report
// its progress on (see CCliProgress::ReportProgressTo).
inline constexpr const char* kProgressFdOption = "--progress-fd";

// The cores this process may run on.
int UsableCoreCount();
// What --jobs is when it is not given: one more than the cores.
int DefaultConvertJobs();

// Main thread only. Converts the batch, prints each file's result (and with
// verbose its log) whole when that file ends, a line of how many are done
// meanwhile on a terminal and a summary at the end, and adds the finished outputs to the library in the
// batch's order. A signal stops every child (each stops its tool and removes
// its unfinished output). Returns the exit code.
int RunParallelBatch(const ParallelBatchRequest& request, tl::CCliInterrupt& interrupt);

// In a child: a SIGTERM reaches it when the parallel batch's program ends
// without stopping it (killed outright), so its tool does not run on alone.
// That is the parent-death signal (PR_SET_PDEATHSIG), and a parent that
// died before it was set is found by its progress pipe (progressFd, -1 if
// none), which then has no reader: the child sends itself the SIGTERM.
void FollowParentProcess(int progressFd);
