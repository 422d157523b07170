#pragma once
// The two flags through which the upload worker has its windows closed. The worker sets them,
// the event loop serves and clears them (ServeCloseFlags). Setting is safe from any thread.

namespace submission {

// Set when the worker has ended, whatever the outcome.
void SetCloseProgressFlag();
// Set after a successful upload only.
void SetCloseFormFlag();

}  // namespace submission
