#pragma once
// The program's end: no worker thread may outlive the process-wide objects
// it uses (the busy flag, the folders, the import's turn), so the end stops
// every tool and waits for every worker before those objects go.

// Stops the conversion batch, the DVD probe and the DVD job (their running
// tools are terminated and they start nothing further), then waits until
// the batch worker, its conversion jobs, the probe and the DVD job (with
// any import they run) have ended. Any thread but those workers'. The
// workers' log and list calls wait for the UI thread, so a caller there must
// keep serving its events while it waits.
void StopAllWorkAndWait();
