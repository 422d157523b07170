#pragma once
// The code submission: the form (window 2), the progress window (window 3) and the upload
// worker. GUI thread unless a function says otherwise.

namespace submission {

// The windows the submission owns; their controls are numbered by these hundreds.
inline constexpr int kFormWindow = 2;
inline constexpr int kProgressWindow = 3;

// Served by the event loop after every event: when the worker has set the close-progress flag,
// closes the progress window (enabling the form), then, when it has set the close-form flag,
// the form (enabling the main window); each flag is cleared once acted on.
void ServeCloseFlags();

}  // namespace submission
