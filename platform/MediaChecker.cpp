#include "platform/MediaChecker.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/ChildProcess.h"
#include "platform/CommandLine.h"
#include "platform/Spawn.h"
#include "platform/ToolRelay.h"

namespace tl {

namespace {

double SecondsField(const std::string& value) {
  if (value.empty() || value == "-") return -1;
  char* end = nullptr;
  const double seconds = std::strtod(value.c_str(), &end);
  return end != nullptr && *end == '\0' && seconds >= 0 ? seconds : -1;
}

MediaFacts NotRead(const std::string& why) {
  MediaFacts facts;
  facts.why = why;
  return facts;
}

bool IsPlainFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool SendAll(int socket, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// One answer line; the helper writes nothing else.
bool ReceiveLine(int socket, std::string* line) {
  line->clear();
  char c = 0;
  for (;;) {
    const ssize_t n = recv(socket, &c, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (c == '\n') return true;
    if (line->size() < 4096) line->push_back(c);
  }
}

}  // namespace

double MediaFacts::Seconds() const {
  if (videoSeconds >= 0 || audioSeconds >= 0) return std::max(videoSeconds, audioSeconds);
  return headerSeconds;
}

MediaFacts ParseMediaFacts(const std::string& line) {
  if (line.rfind("bad ", 0) == 0) return NotRead(line.substr(4));
  if (line.rfind("ok ", 0) != 0)
    return NotRead(line.empty() ? "no answer from " + std::string(kMediaCheckProgram) : line);
  MediaFacts facts;
  facts.opened = true;
  // "e=" is the last field and may hold spaces.
  const std::size_t error = line.find(" e=");
  if (error != std::string::npos) facts.firstDecodeError = line.substr(error + 3);
  std::istringstream fields(line.substr(3, error == std::string::npos ? std::string::npos : error - 3));
  for (std::string field; fields >> field;) {
    const std::size_t equals = field.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = field.substr(0, equals);
    const std::string value = field.substr(equals + 1);
    if (key == "v") facts.hasVideo = value == "1";
    if (key == "a") facts.hasAudio = value == "1";
    if (key == "h") facts.headerSeconds = SecondsField(value);
    if (key == "vs") facts.videoSeconds = SecondsField(value);
    if (key == "as") facts.audioSeconds = SecondsField(value);
    if (key == "hb") facts.headerFromBitrate = value == "1";
    if (key == "de") facts.decodeErrors = std::atoi(value.c_str());
  }
  return facts;
}

CMediaChecker::~CMediaChecker() { EndHelper(); }

bool CMediaChecker::StartHelper(std::string* error) {
  const std::string program = FindProgram(kMediaCheckProgram);
  if (program.empty()) {
    *error = std::string(kMediaCheckProgram) + " was not found";
    return false;
  }
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    *error = "no socket for " + std::string(kMediaCheckProgram);
    return false;
  }
  SpawnRequest request;
  request.program = program;
  request.argv = {program};
  request.descriptors = {{0, ends[1]}, {1, ends[1]}, {2, kSpawnNullOutput}};
  // Its own group: a Ctrl-C meant for a tool does not end the checks; it
  // ends when its input does.
  request.group = SpawnGroup::OwnGroup;
  // A look that decodes a long file ends with this program too.
  request.lifeline = true;
  const int failed = Spawn(request, &m_pid);
  close(ends[1]);
  if (failed != 0) {
    close(ends[0]);
    m_pid = 0;
    *error = std::string(kMediaCheckProgram) + " could not start";
    return false;
  }
  m_socket = ends[0];
  return true;
}

void CMediaChecker::EndHelper() {
  if (m_socket >= 0) close(m_socket);
  m_socket = -1;
  if (m_pid > 0) {
    // Idle, it would exit at the end of its input; busy with a large file,
    // its answer is no longer wanted.
    kill(-m_pid, SIGKILL);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  m_pid = 0;
}

bool CMediaChecker::Ask(const std::string& request, std::string* answer) {
  return SendAll(m_socket, request) && ReceiveLine(m_socket, answer);
}

void CMediaChecker::Prepare() {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::string ignored;  // the first question says it again
  if (m_socket < 0) StartHelper(&ignored);
}

MediaFacts CMediaChecker::Look(const std::string& path, MediaLook look) {
  if (!IsPlainFile(path)) return NotRead("not a regular file");
  std::string request(1, static_cast<char>(look));
  request.append(path).push_back('\0');
  std::lock_guard<std::mutex> lock(m_mutex);
  std::string error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (m_socket < 0 && !StartHelper(&error)) return NotRead(error);
    std::string answer;
    if (Ask(request, &answer)) return ParseMediaFacts(answer);
    // Died on an earlier file, or on this one: once more with a new one.
    EndHelper();
    error = std::string(kMediaCheckProgram) + " ended without an answer";
  }
  return NotRead(error);
}

MediaFacts LookOnce(const std::string& path, MediaLook look, const std::string& workDir, ProcessHandle& handle) {
  if (!IsPlainFile(path)) return NotRead("not a regular file");
  const std::string command =
      std::string(kMediaCheckProgram) + " " + std::string(1, static_cast<char>(look)) + " " + QuotePath(path);
  const RunOutcome run = RunAndWait(command, workDir, handle);
  if (run.kind != RunOutcome::Clean) {
    MediaFacts facts = NotRead(run.lastLine.empty() ? "the check did not end" : run.lastLine);
    // Only a stop kills it; a file that upsets it makes it fail otherwise.
    facts.stopped = run.status.signaled && run.status.signal == SIGKILL;
    return facts;
  }
  return ParseMediaFacts(run.lastLine);
}

}  // namespace tl
