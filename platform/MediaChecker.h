#pragma once
// Asks mediacheck (a helper of ours in the application folder, linked to the
// media libraries the tools use) what a media file holds. A checker keeps
// one helper for all its questions, so a batch pays for starting it once;
// the helper ends with the checker, or with this program when it dies.
#include <mutex>
#include <string>

#include "platform/StopRegistry.h"

namespace tl {

inline constexpr const char* kMediaCheckProgram = "mediacheck";

struct MediaFacts {
  bool opened = false;  // read as media; else why says what went wrong
  std::string why;
  bool hasVideo = false;
  bool hasAudio = false;
  // Seconds; negative when unknown.
  double headerSeconds = -1;  // the container's own length
  double videoSeconds = -1;   // from the packets, when they were read
  double audioSeconds = -1;
  bool headerFromBitrate = false;  // the header's length is a guess
  bool stopped = false;            // the look was ended by a stop, not by what it found
  int decodeErrors = 0;            // when decoded
  std::string firstDecodeError;

  // The longest of the kinds read from the packets; without packets read,
  // the header's length.
  double Seconds() const;
};

enum class MediaLook : char {
  Header = 'H',   // streams and length as the header says (packets read when it only guesses)
  Packets = 'P',  // every packet read: the length the file really holds
  Decode = 'D',   // every packet decoded
};

// The helper's answer line; a line that does not parse is a file not read.
MediaFacts ParseMediaFacts(const std::string& line);

class CMediaChecker {
 public:
  CMediaChecker() = default;
  ~CMediaChecker();
  CMediaChecker(const CMediaChecker&) = delete;
  CMediaChecker& operator=(const CMediaChecker&) = delete;

  // Any thread; one question at a time. Only regular files are asked about
  // (a FIFO or a device would hold the helper). A helper that died is
  // started again once for the question.
  MediaFacts Look(const std::string& path, MediaLook look);

  // Starts the helper now, without waiting for it, so that it has loaded its
  // libraries by the first question. Any thread.
  void Prepare();

 private:
  bool StartHelper(std::string* error);
  void EndHelper();
  bool Ask(const std::string& request, std::string* answer);

  std::mutex m_mutex;
  int m_socket = -1;
  pid_t m_pid = 0;
};

// One question to a helper of its own, registered in handle so that a stop
// ends it (decoding a long film takes a while). workDir: where it runs.
MediaFacts LookOnce(const std::string& path, MediaLook look, const std::string& workDir, ProcessHandle& handle);

}  // namespace tl
