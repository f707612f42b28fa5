#include "tests/support/TestSupport.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace fs = std::filesystem;

namespace tl::test {

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "tesselink-test-XXXXXX").string();
  // mkdtemp replaces the six X in place, so it needs a writable buffer; pattern holds the real
  // name only after this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps the destructor from throwing; what cannot be removed simply stays.
  fs::remove_all(m_path, ec);
}

std::string BuiltAppDir() { return TESSELINK_APPDIR; }

void PopulateAppDir(const std::string& folder, bool copy) {
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(BuiltAppDir())) {
    if (!entry.is_regular_file()) continue;
    const fs::path target = fs::path(folder) / entry.path().filename();
    std::error_code ec;
    // An earlier call may have left a link here: create_symlink fails on a name in use, and a copy
    // would follow the link to the built file.
    fs::remove(target, ec);
    if (copy)
      fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    else
      fs::create_symlink(entry.path(), target);
  }
}

void InstallMediaCheckStandIn(const std::string& appDir) {
  const std::string path = appDir + "/mediacheck";
  std::error_code ec;
  // After PopulateAppDir this name can be a link to the built program, and WriteFile would follow
  // it and overwrite that program. Removing it first makes the script a file of appDir's own.
  fs::remove(path, ec);
  // With two arguments the script answers the first and ends; otherwise it reads requests ended by
  // a NUL byte from standard input and answers each with one line. A request starting with H gets
  // dashes in place of the lengths.
  WriteFile(path,
            "#!/bin/bash\n"
            "answer() { case $1 in H*) echo 'ok v=1 a=1 h=- vs=- as=- hb=0 de=0';;\n"
            "  *) echo 'ok v=1 a=1 h=1.000 vs=1.000 as=1.000 hb=0 de=0';; esac; }\n"
            "if [ $# -eq 2 ]; then answer \"$1\"; exit 0; fi\n"
            "while IFS= read -r -d '' request; do answer \"$request\"; done\n");
  // WriteFile creates the script without execute permission, so it could not be run before this.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
}

void InstallFakeTool(const std::string& path, const FakeSteps& steps) {
  std::error_code ec;
  fs::remove(path, ec);
  fs::create_symlink(TESSELINK_FAKE_TOOL, path);
  std::string lines;
  // Steps are flattened: {{"a", "b"}, {"c"}} becomes the lines a, b, c. The borders between steps
  // are not written, so the reader has to know how many operands each word takes.
  for (const std::vector<std::string>& step : steps)
    for (const std::string& word : step) lines += word + "\n";
  WriteFile(path + ".words", lines);
}

CommandResult RunProgram(const std::vector<std::string>& argv, const std::string& cwd,
                         const std::vector<std::string>& extraEnv) {
  CommandResult result;
  int fds[2];
  // Close-on-exec keeps both pipe ends out of the program; the duplicates made below as 1 and 2 do
  // not carry the flag and stay open.
  if (pipe2(fds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A program that reads standard input sees its end at once instead of waiting on the test's
  // terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const auto& extra : extraEnv) {
    // The name keeps its '=', so "CI=1" replaces "CI=true" but leaves "CI_JOB=7" alone. Each extra
    // entry must therefore contain a '='.
    const std::string name = extra.substr(0, extra.find('=') + 1);
    env.erase(std::remove_if(env.begin(), env.end(), [&](const std::string& s) { return s.rfind(name, 0) == 0; }),
              env.end());
    env.push_back(extra);
  }
  // These arrays point into the strings of env and argvCopy, so neither vector may change between
  // here and the spawn.
  std::vector<char*> envp, args;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argvCopy = argv;
  for (auto& s : argvCopy) args.push_back(s.data());
  args.push_back(nullptr);

  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or the read loop below would never see the end of the
  // output.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    result.output = "cannot start " + argv[0];
    return result;
  }
  // Read to the end before waiting: a program that fills the pipe would block while the parent
  // waited for it. The end comes only once every holder of the write end has closed it, background
  // children of the program included.
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

void MakeSample(const std::string& path, double seconds, const std::string& size, bool withAudio,
                const std::vector<std::string>& extraArgs) {
  const std::string d = std::to_string(seconds);
  std::vector<std::string> argv = {"ffmpeg", "-hide_banner", "-loglevel",
                                   "error",  "-y",           "-f",
                                   "lavfi",  "-i",           "testsrc=size=" + size + ":rate=25:duration=" + d};
  if (withAudio) {
    argv.insert(argv.end(), {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + d});
  }
  // After the inputs and before the path, these act as options of the output.
  argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
  argv.push_back(path);
  const CommandResult r = RunProgram(argv);
  if (r.exitCode != 0) throw std::runtime_error("ffmpeg could not make " + path + ": " + r.output);
}

ProbeInfo Probe(const std::string& path) {
  ProbeInfo info;
  const CommandResult r =
      RunProgram({"ffprobe", "-v", "error", "-show_entries",
                  "format=format_name,duration:stream=codec_type,codec_name,codec_tag_string,width,height,"
                  "sample_rate,channels",
                  "-of", "default", path});
  if (r.exitCode != 0) return info;
  info.ok = true;
  std::istringstream lines(r.output);
  std::string line, name, type, tag, w, h, rate, channels;
  // ffprobe prints N/A for a value it does not know, on which stoi would throw.
  auto toInt = [](const std::string& s) { return s.empty() || s == "N/A" ? 0 : std::stoi(s); };
  while (std::getline(lines, line)) {
    // Values are gathered per stream and stored at the closing tag, when the type is known
    // whatever the order of the lines. Clearing them here keeps one stream's width or rate from
    // passing to the next.
    if (line == "[STREAM]") {
      name.clear();
      type.clear();
      tag.clear();
      w.clear();
      h.clear();
      rate.clear();
      channels.clear();
      continue;
    }
    if (line == "[/STREAM]") {
      // The first video stream with a codec name wins; a later one, such as a cover picture, does
      // not replace it.
      if (type == "video" && info.videoCodec.empty()) {
        info.videoCodec = name;
        info.videoTag = tag;
        info.width = toInt(w);
        info.height = toInt(h);
      } else if (type == "audio" && info.audioCodec.empty()) {
        info.audioCodec = name;
        info.sampleRate = toInt(rate);
        info.channels = toInt(channels);
      }
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "codec_name")
      name = value;
    else if (key == "codec_type")
      type = value;
    else if (key == "codec_tag_string")
      tag = value;
    else if (key == "width")
      w = value;
    else if (key == "height")
      h = value;
    else if (key == "sample_rate")
      rate = value;
    else if (key == "channels")
      channels = value;
    else if (key == "format_name")
      info.formatName = value;
    else if (key == "duration" && value != "N/A")
      info.duration = std::stod(value);
  }
  return info;
}

double ToneFrequency(const std::string& media) {
  const TempDir scratch;
  const std::string rawPath = scratch / "tone.s16";
  const CommandResult r = RunProgram(
      {"ffmpeg", "-v", "error", "-y", "-i", media, "-t", "1", "-ac", "1", "-ar", "8000", "-f", "s16le", rawPath});
  if (r.exitCode != 0) return 0;
  const std::string raw = ReadFile(rawPath);
  const size_t count = raw.size() / 2;
  // 800 samples at 8000 a second are 0.1 s.
  if (count < 800) return 0;  // under a tenth of a second: too short to tell
  int crossings = 0;
  int16_t previous = 0;
  for (size_t i = 0; i < count; ++i) {
    int16_t sample;
    std::memcpy(&sample, raw.data() + 2 * i, 2);
    // A wave changes sign twice a period. Zero counts as positive, and the first sample has no
    // predecessor to compare with.
    if (i > 0 && (previous < 0) != (sample < 0)) ++crossings;
    previous = sample;
  }
  // For a 440 Hz tone, 8000 samples hold about 880 crossings: 880 / 2 / (8000 / 8000) = 440.
  return crossings / 2.0 / (count / 8000.0);
}

namespace {

double SoundSeconds(const std::string& media) {
  const TempDir scratch;
  const std::string rawPath = scratch / "sound.s16";
  const CommandResult r = RunProgram(
      {"ffmpeg", "-v", "error", "-y", "-i", media, "-map", "0:a:0", "-ac", "1", "-ar", "8000", "-f", "s16le", rawPath});
  if (r.exitCode != 0) return 0;
  // Two bytes a sample, one channel: 16000 bytes are 8000 samples, or 1 s.
  return ReadFile(rawPath).size() / 2 / 8000.0;
}

double PictureSeconds(const std::string& media) {
  const CommandResult r = RunProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                      "packet=pts_time", "-of", "csv=p=0", media});
  if (r.exitCode != 0) return 0;
  std::istringstream lines(r.output);
  double first = 0, last = 0;
  long count = 0;
  for (std::string line; std::getline(lines, line);) {
    // Skips lines that are no plain number, such as N/A, which atof would turn into a false time
    // of 0.
    if (line.empty() || line.find_first_not_of("0123456789.-\r") != std::string::npos) continue;
    const double pts = std::atof(line.c_str());
    // Packets come in decoding order, which differs from display order when frames are predicted
    // from later ones, so the lowest and highest times are sought.
    if (count == 0 || pts < first) first = pts;
    if (count == 0 || pts > last) last = pts;
    ++count;
  }
  // The times span one frame less than the picture lasts. 50 frames at 25 a second run from 0 to
  // 1.96, and 1.96 * 50 / 49 = 2. A single packet has no spacing and gives 0.
  return count > 1 ? (last - first) * count / (count - 1) : 0;
}

}  // namespace

MediaLengths DecodedLengths(const std::string& media) { return {PictureSeconds(media), SoundSeconds(media)}; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // Copies until the end without asking for the size first, so it also works for /proc files,
  // which report a size of 0.
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool FileExists(const std::string& path) { return fs::exists(path); }

bool GroupHasLiveProcess(pid_t group) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // /proc/PID/stat: "pid (comm) state ppid pgrp ..."; comm may hold blanks and parentheses.
    const std::string stat = ReadFile(entry.path().string() + "/stat");
    // The last ')' ends the name even if the name holds one: "7 (a) b) S 1 7" leaves " S 1 7". A
    // process that ended since the listing reads as empty and is skipped.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 1));
    char state = 0;
    long ppid = 0, pgrp = 0;
    if (!(fields >> state >> ppid >> pgrp)) continue;
    if (pgrp == group && state != 'Z' && state != 'X') return true;
  }
  return false;
}

bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0';
}

std::string RunUnprivileged(const std::function<std::string()>& fn) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return "child: no pipe";
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return "child: cannot fork";
  }
  if (pid == 0) {
    close(fds[0]);
    // The last test in the condition below tries to take root back; if that succeeds, the drop was
    // not complete and fn must not run.
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      const uid_t uid = nobody ? nobody->pw_uid : 65534;
      const gid_t gid = nobody ? nobody->pw_gid : 65534;
      // Groups first, then the group, then the user: once the user is
      // given up, the rest can no longer be.
      if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || setuid(0) == 0) {
        const char why[] = "child: cannot give up root";
        (void)!write(fds[1], why, sizeof why - 1);
        _exit(1);
      }
    }
    // fn runs in the child's copy of memory: only its returned text reaches the parent, not
    // changed variables or failed expectations. Only the forking thread exists here, so fn must
    // not need a lock another thread held.
    const std::string result = fn();
    // write may take only part of a long text, so the rest is sent in further rounds.
    for (size_t done = 0; done < result.size();) {
      const ssize_t n = write(fds[1], result.data() + done, result.size() - done);
      if (n <= 0) _exit(1);
      done += static_cast<size_t>(n);
    }
    _exit(0);  // no exit handlers: they belong to the parent
  }
  close(fds[1]);
  std::string result;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that failed or was killed may have sent part of its text; the prefix keeps that from
  // passing as fn's result.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child: " + result;
  return result;
}

std::vector<std::string> ListDir(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list, the same as an empty folder.
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tl::test
