#pragma once
// A user of its own for an end-to-end run: a home and every folder the
// program reads from the environment (cache, settings, saved state, runtime,
// music library) made fresh under one temporary folder, so that no run
// touches the real ~/.cache or ~/.config, and none sees another's files.
// The variables are set in this process's environment while the object
// lives, so every program the test starts inherits them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"

namespace tl::test {

class E2eHome {
 public:
  E2eHome();
  ~E2eHome();
  E2eHome(const E2eHome&) = delete;
  E2eHome& operator=(const E2eHome&) = delete;

  std::string Home() const { return m_root / "home"; }
  std::string Cache() const { return m_root / "cache"; }      // XDG_CACHE_HOME
  std::string Config() const { return m_root / "config"; }    // XDG_CONFIG_HOME
  std::string State() const { return m_root / "state"; }      // XDG_STATE_HOME
  std::string Runtime() const { return m_root / "runtime"; }  // XDG_RUNTIME_DIR, mode 0700
  std::string Library() const { return m_root / "library"; }  // TESSELINK_LIBRARY
  // Where each run makes its working folder.
  std::string WorkFiles() const { return Cache() + "/tesselink"; }
  // What runs left where working files go, and in the runtime folder.
  std::vector<std::string> WorkFilesLeft() const;
  // The variables as "NAME=value", for a child started with an environment
  // of its own making.
  std::vector<std::string> Env() const;

 private:
  TempDir m_root;
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// A test fixture for end-to-end runs: each test has its own user.
class E2eTest : public ::testing::Test {
 protected:
  E2eHome m_home;
};

}  // namespace tl::test
