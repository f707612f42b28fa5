#pragma once
// For a test that cannot run without a tool that ./test installs: under CI
// the tool's absence fails the test, so that nothing passes there by not
// running; elsewhere the test is skipped with its reason. Returns from the
// test (or its SetUp) either way.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

#define TL_MISSING_TOOL(why)                                             \
  do {                                                                   \
    const std::string tlMissingWhy = (why);                              \
    if (tl::test::UnderCi()) FAIL() << tlMissingWhy << " (CI needs it)"; \
    GTEST_SKIP() << tlMissingWhy;                                        \
  } while (false)
