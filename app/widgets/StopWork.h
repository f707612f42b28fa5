#pragma once
// The windows' end of the program's work: every running tool is stopped and
// every worker waited for, while the UI thread goes on serving the calls
// that the workers make to it on their way out (a worker waiting for the
// UI thread while the UI thread waits for it would never end).

// UI thread only. Returns when no worker runs any more. User input is not
// served meanwhile.
void StopAllWorkServingEvents();
