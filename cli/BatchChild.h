#pragma once
// One file of a parallel batch, converted by a child tesselink-cli. Its
// standard output and standard error go to unnamed files in the working
// folder (nothing to clean up if this program dies), so a file's log is
// printed whole once it ends and this program holds none of it in memory.
#include <sys/types.h>

#include <string>
#include <vector>

class CBatchChild {
 public:
  CBatchChild() = default;
  ~CBatchChild();
  CBatchChild(const CBatchChild&) = delete;
  CBatchChild& operator=(const CBatchChild&) = delete;

  // Starts program with argv (argv[0] included), no shell, standard input
  // from /dev/null, its output spilled to files in logFolder, and the write
  // end of a pipe for its progress reports as descriptor kChildProgressFd.
  // SIGTERM is at its default action in the child whatever this program
  // does with it: it is how this program (and the parent-death signal)
  // stops the child. Returns 0, or the errno of the failed start.
  int Start(const std::string& program, const std::vector<std::string>& argv, const std::string& logFolder);
  pid_t Pid() const { return m_pid; }

  // The read end of the progress pipe (non-blocking), or -1.
  int ProgressFd() const { return m_progress; }
  // The complete lines the child has reported since the last call; a line
  // cut between two reads waits for its end.
  std::vector<std::string> TakeProgressLines();

  // After the child has been reaped: copies its standard output to stdout
  // and its standard error to stderr, and drops both files.
  void PrintLog();

 private:
  pid_t m_pid = 0;
  int m_out = -1;
  int m_err = -1;
  int m_progress = -1;
  std::string m_partial;  // a report line not ended yet
};

// The child's descriptor for its progress reports.
inline constexpr int kChildProgressFd = 3;

// A file that nobody can open by name and that disappears with its last
// descriptor, in folder; -1 when none can be made there.
int OpenUnnamedFile(const std::string& folder);
