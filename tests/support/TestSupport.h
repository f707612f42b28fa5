#pragma once
// Shared helpers for tests: temporary folders, an application folder of the
// built tools, running programs, making samples with ffmpeg and reading
// outputs with ffprobe.
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace tl::test {

// A fresh folder under the temp directory, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return m_path; }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

// The application folder assembled by the build (codec.dll, excodec.dll,
// faad.dll, cscript.exe, the programs).
std::string BuiltAppDir();

// Fills folder with the built application folder's files, as symbolic links
// (or copies, for programs that locate themselves through /proc/self/exe),
// so that each test has its own working files.
void PopulateAppDir(const std::string& folder, bool copy = false);

// For tests whose stand-in tools write no real media: a stand-in mediacheck
// in appDir that calls every source media of unknown length and every
// output one second of video and sound, so what such a test judges is the
// rest of the run.
void InstallMediaCheckStandIn(const std::string& appDir);

// Puts the fake tool (tests/support/FakeTool.cpp) at path, in place of what
// was there: a link to it, and its words, one a line, in path + ".words".
// Run as path, it does what the words say with the arguments it is given.
// Each step is a word and its operands.
using FakeSteps = std::vector<std::vector<std::string>>;
void InstallFakeTool(const std::string& path, const FakeSteps& steps);

struct CommandResult {
  int exitCode = -1;   // -1 when killed by a signal or not started
  std::string output;  // standard output and standard error, interleaved
};

// Runs argv[0] (looked up on PATH when it has no '/') with cwd as the current
// directory, extra environment entries "NAME=value" added, and waits.
CommandResult RunProgram(const std::vector<std::string>& argv, const std::string& cwd = "",
                         const std::vector<std::string>& extraEnv = {});

// Makes a sample with ffmpeg from lavfi sources: testsrc video of size at 25
// frames/s and a 440 Hz sine (when withAudio) for seconds, into path, whose
// extension picks the container. extraArgs go before the output (codecs).
void MakeSample(const std::string& path, double seconds = 2, const std::string& size = "320x240", bool withAudio = true,
                const std::vector<std::string>& extraArgs = {});

// What ffprobe reads from a file; empty texts for absent streams.
struct ProbeInfo {
  bool ok = false;         // ffprobe could read the file
  std::string formatName;  // e.g. "mov,mp4,m4a,3gp,3g2,mj2", "avi", "asf"
  std::string videoCodec;  // e.g. "h264", "mpeg4", "wmv2"; empty without video
  std::string audioCodec;  // e.g. "aac", "mp3"; empty without audio
  std::string videoTag;    // codec tag string, e.g. "XVID", "DX50"
  int width = 0, height = 0;
  int sampleRate = 0;   // Hz, of the first audio stream
  int channels = 0;     // of the first audio stream
  double duration = 0;  // seconds, from the container
};
ProbeInfo Probe(const std::string& path);

// The main frequency of a file's sound in Hz, from the zero crossings of
// its first second decoded to 8 kHz mono; 0 when there is no sound to read.
double ToneFrequency(const std::string& media);

// How long a file's streams really are: the sound decoded (its first audio
// stream), the picture as its first video stream's frame count times their
// mean spacing. 0 for a stream that is absent or cannot be read.
struct MediaLengths {
  double picture = 0;
  double sound = 0;
};
MediaLengths DecodedLengths(const std::string& media);

// Whole file contents, or empty when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// Names of the entries of a folder, sorted.
std::vector<std::string> ListDir(const std::string& folder);

// True while some process of the group still runs. A killed tool whose
// parent died before it is reparented and left a zombie until the system's
// init reaps it, which can take a while in a container; a zombie runs no
// more, so it does not count.
bool GroupHasLiveProcess(pid_t group);

// Whether this runs under CI (CI set and not empty). There ./test has
// installed every tool, so a missing one is a failure, never a skip.
bool UnderCi();

// Runs fn in a forked child that has given up root for the user "nobody"
// (when it runs as root; otherwise as this user), so that file permissions
// hold for it as for anyone; returns what fn returned. A child that cannot
// drop root or does not end cleanly returns a text starting "child: ".
std::string RunUnprivileged(const std::function<std::string()>& fn);

}  // namespace tl::test
