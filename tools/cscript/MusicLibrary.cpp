#include "tools/cscript/MusicLibrary.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

// xdg-user-dir prints the home folder itself when no music folder is
// configured; that is not a music folder.
std::string XdgMusicFolder() {
  tl::ChildProcess child;
  if (!child.Start("xdg-user-dir MUSIC", true, nullptr)) return {};
  std::string out;
  char buffer[1024];
  long n;
  while ((n = child.Read(buffer, sizeof buffer)) > 0 && out.size() < 8192) out.append(buffer, n);
  const tl::ExitStatus status = child.WaitForEnd();
  child.Reap();
  if (!status.exited || status.code != 0) return {};
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  if (out.empty() || out.front() != '/') return {};
  std::error_code ec;
  if (fs::equivalent(out, HomeFolder(), ec)) return {};
  return out;
}

fs::path FreeName(const fs::path& folder, const fs::path& name) {
  fs::path candidate = folder / name;
  for (int n = 2; fs::exists(candidate); ++n)
    candidate = folder / (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
  return candidate;
}

bool AppendToPlaylist(const fs::path& folder, const std::string& entry) {
  const fs::path playlist = folder / kLibraryPlaylist;
  const bool fresh = !fs::exists(playlist);
  std::ofstream out(playlist, std::ios::binary | std::ios::app);
  if (fresh) out << "#EXTM3U\n";
  out << entry << '\n';
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

std::string LibraryFolder() {
  if (const char* library = std::getenv("TESSELINK_LIBRARY"); library && *library) return library;
  std::string music = XdgMusicFolder();
  if (music.empty()) music = HomeFolder() + "/Music";
  return music + "/Tesselink";
}

bool AddFileToLibrary(const std::string& file, const std::string& folder, std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    *error = "not a file: " + file;
    return false;
  }
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    *error = "cannot create the library folder " + folder;
    return false;
  }
  const fs::path target = FreeName(folder, fs::path(file).filename());
  if (!fs::copy_file(file, target, fs::copy_options::none, ec)) {
    fs::remove(target, ec);
    *error = "cannot copy " + file + " to " + target.string() + ": " + ec.message();
    return false;
  }
  if (!AppendToPlaylist(folder, target.filename().string())) {
    *error = "cannot write the playlist in " + folder;
    return false;
  }
  return true;
}
