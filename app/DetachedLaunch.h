#pragma once
// Starting a program that lives on by itself (a browser): no shell, no
// waiting, no zombie, and outside our process group, so stopping our own
// tools or a Ctrl-C in our terminal leaves it alone.
#include <string>
#include <vector>

namespace tl {

// Starts argv[0] with argv. A name without '/' is looked up on PATH.
// Returns kLaunchStarted (app/BrowserLauncher.h) once the program has been
// executed, kErrorFileNotFound when it cannot be found or executed.
int LaunchDetached(const std::vector<std::string>& argv);

}  // namespace tl
