#pragma once
// The upload worker: per submission a thread of its own, not waited for, that writes the
// submission file, uploads it to the submission server while showing the progress, reports the
// outcome in a message box and then sets the close flags. It reaches the windows only through
// the UI layer, whose calls wait for the GUI thread; the GUI thread never waits for it (the rule
// of common/ui/Threads.h). It holds its own share of the server, the clock and the connection
// slot, so nothing it uses is destroyed under it. The event loop cannot end while it runs: the
// main window, whose close request alone ends the loop, stays disabled until the worker's flags
// have been served.

namespace submission {

// Starts the worker for the form's current entries and returns at once. GUI thread.
void StartUploadWorker();
// "Abbrechen" of the progress window: the request stands until the worker's end, which then
// reports the abort; the worker stops at its next step, before the server stores anything. A
// connect or a reply the worker waits for is cut short at once, and a running transfer is
// stopped: this returns once it has. GUI thread, which it blocks until the FTP client's
// transfer has ended; that thread never calls the UI layer.
void AbortUpload();
// Whether a worker runs, from its start until it has set the close flags. Any thread.
bool IsUploadRunning();

// The percentage shown for a bar at `position` of a file of `size` bytes: position * 100 /
// size in 64 bits, truncated; 0 for an empty file.
int ProgressPercent(int position, long long size);

}  // namespace submission
