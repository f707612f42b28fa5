// When the windowed program has a display to open its windows on.
#include "app/DisplayCheck.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* display;
  const char* wayland;
  // Can be a list split by semicolons, where one usable entry is enough: with only wayland-0 set,
  // xcb fails but xcb;wayland passes. Options after a colon do not change the platform's name.
  const char* platform;
  bool expected;
};

TEST(DisplayCheck, NeedsAWindowSystemUnlessAPlatformNeedsNone) {
  const Case cases[] = {
      {"", "", "", false},
      {":0", "", "", true},
      {"", "wayland-0", "", true},
      {"", "", "offscreen", true},
      {"", "", "offscreen:size=800x600", true},
      {"", "", "vnc", true},
      {"", "", "xcb", false},
      {"", "", "wayland", false},
      {"", "", "wayland-egl;xcb", false},
      {":99", "", "xcb", true},
      // A Wayland-only session, and the platform chosen must find its own.
      {"", "wayland-0", "wayland", true},
      {"", "wayland-0", "xcb", false},
      {":0", "", "wayland", false},
      {"", "wayland-0", "xcb;wayland", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tl::HasDisplay({c.display, c.wayland, c.platform}), c.expected)
        << "DISPLAY=" << c.display << " WAYLAND_DISPLAY=" << c.wayland << " QT_QPA_PLATFORM=" << c.platform;
  }
}

TEST(DisplayCheck, APlatformArgumentCounts) {
  char prog[] = "tesselink", opt[] = "-platform", value[] = "offscreen";
  char* argv[] = {prog, opt, value, nullptr};
  // A display inherited from the session running the tests would make the first check below true,
  // so only the argument may decide.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("QT_QPA_PLATFORM");
  // The count of 1 leaves -platform and its value out of the same argv; the count of 3 takes both
  // in, and offscreen needs no display.
  EXPECT_FALSE(tl::HasDisplay(tl::DisplayEnvironment::FromProcess(1, argv)));
  EXPECT_TRUE(tl::HasDisplay(tl::DisplayEnvironment::FromProcess(3, argv)));
}

}  // namespace
