#pragma once
// How the adapters start the real tools: found on PATH only (never in the
// application folder, which holds the adapters themselves), with the
// adapter's own standard output and error, so banners, progress and markers
// reach whoever reads the adapter.
#include <string>
#include <vector>

namespace tl {

// The executable file that a PATH search finds for name, or the empty text.
std::string FindOnPath(const std::string& name);

// Writes "<adapter>: <tool> not found on PATH (install the Debian package
// <package>)" to standard error and ends the process with 127.
[[noreturn]] void ExitToolMissing(const char* adapter, const char* tool, const char* package);

// Replaces the process with the tool (argv[0] = the tool's own name, then
// args). Returns only to report that exec failed: ends with 126.
[[noreturn]] void ExecTool(const char* adapter, const std::string& path, const std::vector<std::string>& args);

struct ToolStatus {
  bool exited = false;
  int code = 0;    // exit code when exited
  int signal = 0;  // terminating signal otherwise
  bool started = true;
  std::string tool;  // the tool's own name ("ffmpeg"), when it was run
};

// Runs the tool as a child with the adapter's standard output and error and
// waits for it. The child stays in the adapter's process group, which the
// program kills whole to cancel a run, and the adapter itself when the
// program dies (see DieWithParent), so the tool never outlives either.
ToolStatus RunTool(const std::string& path, const std::vector<std::string>& args);

// Runs the tool with standard output and error collected (standard input
// empty) and waits; for the adapters' own questions to a tool.
std::string CaptureTool(const std::string& path, const std::vector<std::string>& args, ToolStatus* status = nullptr);

// Ends the adapter the way the tool ended: same exit code, or the same
// signal. A tool that died of a signal is named first on standard error,
// "<adapter>: ffmpeg was killed by signal 9 (SIGKILL)", so the program can
// tell which process died.
[[noreturn]] void ExitLike(const char* adapter, const ToolStatus& status);

// What a file looked like before a run, so that a file left from an
// earlier run is not taken for this run's output.
struct FileStamp {
  bool exists = false;
  unsigned long long inode = 0, size = 0;
  long long mtimeNs = 0;
};
FileStamp StampOf(const std::string& path);

// True when the run wrote path: a regular file with at least one byte that
// is new or changed since before, or a device such as /dev/null.
bool OutputWritten(const std::string& path, const FileStamp& before);

// The folder that holds file (made absolute), when its file system has no
// room left for another block: then a write there has failed for want of
// space, whatever the tool said (MEncoder and FAAD end with 0 and a cut
// file, FFmpeg says "No space left on device" without naming the file).
// Empty otherwise.
std::string FullFolderOf(const std::string& file);

// Writes "<adapter>: no space left in <folder>" to standard error, as the
// adapter's last line, when the folder of one of files is full; true then.
bool ReportFullFolder(const char* adapter, const std::vector<std::string>& files);

}  // namespace tl
