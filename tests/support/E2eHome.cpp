/*
 * Builds the folders and sets the variables from the one list Env() returns, keeping the earlier
 * values in m_saved for the destructor to put back.
 */
#include "tests/support/E2eHome.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace tl::test {

E2eHome::E2eHome() {
  for (const std::string& entry : Env()) {
    const size_t eq = entry.find('=');
    const std::string name = entry.substr(0, eq), value = entry.substr(eq + 1);
    // The library is made by the run that first adds to it.
    if (name != "TESSELINK_LIBRARY") std::filesystem::create_directories(value);
    const char* old = std::getenv(name.c_str());
    // Copied before setenv, which may invalidate getenv's pointer; nullopt marks a variable that
    // was unset, as distinct from one set to empty.
    m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }
  // The base directory rules want the runtime folder the user's alone.
  chmod(Runtime().c_str(), 0700);
}

// Objects whose lives overlap must end in reverse order, or the last to go restores the other's
// folders.
E2eHome::~E2eHome() {
  for (const auto& [name, value] : m_saved) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
}

std::vector<std::string> E2eHome::Env() const {
  return {"HOME=" + Home(),
          "XDG_CACHE_HOME=" + Cache(),
          "XDG_CONFIG_HOME=" + Config(),
          "XDG_STATE_HOME=" + State(),
          "XDG_DATA_HOME=" + m_root / "data",
          "XDG_RUNTIME_DIR=" + Runtime(),
          "TESSELINK_LIBRARY=" + Library()};
}

std::vector<std::string> E2eHome::WorkFilesLeft() const {
  std::vector<std::string> left;
  // The constructor makes Cache() but not this folder below it, which may not exist yet.
  for (const std::string& name : ListDir(WorkFiles())) left.push_back(WorkFiles() + "/" + name);
  for (const std::string& name : ListDir(Runtime())) left.push_back(Runtime() + "/" + name);
  return left;
}

}  // namespace tl::test
