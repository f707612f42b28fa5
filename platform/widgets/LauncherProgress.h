#pragma once
// The progress on the program's taskbar or dock entry: the
// com.canonical.Unity.LauncherEntry Update signal on the session bus, which
// docks and task managers read (KDE Plasma's, GNOME's Dash to Dock). Fed
// with the same progress as the main window's title; like the title, when
// the converter and the ripper both run the job that started last shows.
//
// A signal goes out only when the shown percentage changes, and at most
// every kMinGapMs: the tool output that moves the progress comes in bursts.
// When the last job ends the entry's bar is hidden again.
//
// UI thread only, every function.
#include <optional>

namespace tl {

inline constexpr int kLauncherMinGapMs = 250;

// job: any address that names the job while it runs; fraction: how far it
// has come (0..1), or none while not known.
void SetLauncherProgress(const void* job, std::optional<double> fraction);
void EndLauncherProgress(const void* job);

}  // namespace tl
