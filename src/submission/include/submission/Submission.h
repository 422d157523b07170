#pragma once
// The code submission: the form (window 2), the progress window (window 3) and the upload
// worker. GUI thread unless a function says otherwise.

#include "common/ui/Events.h"

namespace submission {

// The windows the submission owns; their controls are numbered by these hundreds.
inline constexpr int kFormWindow = 2;
inline constexpr int kProgressWindow = 3;

// Command 10: opens the form, owned by and centred on the main window, with empty fields, the
// categories of the category index and "Senden" disabled, then disables the main window.
void OpenSubmissionForm();

// Serves an event of a control of windows 2 and 3: the code editor enables "Senden" exactly
// when it holds more than spaces; "Senden" checks the code's length, then opens the progress
// window and starts the upload worker; the form's "Abbrechen" closes the form; the progress
// window's "Abbrechen" stops a running transfer and returns once it has stopped.
void HandleControl(const ui::Event& event);

// Served by the event loop after every event: when the worker has set the close-progress flag,
// closes the progress window (enabling the form), then, when it has set the close-form flag,
// the form (enabling the main window); each flag is cleared once acted on.
void ServeCloseFlags();

}  // namespace submission
