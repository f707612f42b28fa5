// Each adapter without its real tool on PATH: one clear line naming the
// Debian package, exit 127, and nothing run in its place.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace {

TEST(MissingTool, EachAdapterNamesThePackageAndExits127) {
  tl::test::TempDir app;
  tl::test::PopulateAppDir(app.path());
  tl::test::TempDir bin;  // empty: no tool at all
  const struct {
    const char* adapter;
    const char* message;
  } rows[] = {
      {"codec.dll", "codec.dll: ffmpeg not found on PATH (install the Debian package ffmpeg)\n"},
      {"excodec.dll", "excodec.dll: mencoder not found on PATH (install the Debian package mencoder)\n"},
      {"faad.dll", "faad.dll: faad not found on PATH (install the Debian package faad)\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.adapter);
    // The application folder is the current directory and on PATH, and
    // holds the adapters themselves: they must not be taken for the tools.
    const tl::test::CommandResult r =
        tl::test::RunProgram({app / row.adapter, "-o", "out.wav", "-i", "in.avi", "out.avi"}, app.path(),
                             {"PATH=" + bin.path() + ":" + app.path()});
    EXPECT_EQ(r.exitCode, 127);
    EXPECT_EQ(r.output, row.message);
  }
}

}  // namespace
