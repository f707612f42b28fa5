#pragma once
// The main window's title (what the taskbar shows) carries the progress of
// the jobs that run: a job sets its prefix ("42% (2/5) - ") as it goes and
// ends it when it is over; with no job left the title is the window's own
// again, exactly as it was. When the converter and the ripper both run, the
// job that started last shows; when it ends, the other's shows again.
//
// UI thread only, every function. The main window is g_hMainWnd; without
// one nothing is shown.
#include <string>

namespace tl {

// job: any address that names the job while it runs. An empty prefix
// shows the plain title but keeps the job's place.
void SetTitleProgress(const void* job, const std::string& prefix);
void EndTitleProgress(const void* job);

}  // namespace tl
