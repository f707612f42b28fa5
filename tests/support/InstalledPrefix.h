#pragma once
// `cmake --install` of this build into a temporary prefix, made once per test
// program and kept for its life (installing takes a few seconds). Needs
// TESSELINK_BINARY_DIR, which the test targets define.
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tl::test {

inline const TempDir& InstalledPrefix() {
  static TempDir* prefix = [] {
    auto* dir = new TempDir();
    const auto installed = RunProgram({"cmake", "--install", TESSELINK_BINARY_DIR, "--prefix", dir->path()});
    EXPECT_EQ(installed.exitCode, 0) << installed.output;
    return dir;
  }();
  return *prefix;
}

}  // namespace tl::test
