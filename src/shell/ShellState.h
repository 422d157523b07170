#pragma once
// The small state of Quellhort's run that the shell keeps: the event being handled and the
// restart request. (The settings record is CurrentSettings(), the close flags belong to the
// submission.)

#include "common/ui/Events.h"

namespace shell {

struct ShellState {
    ui::Event currentEvent;
    int restartRequest = 0;
    // The updater was started: the program ends without its shutdown steps.
    bool endAtOnce = false;
};

// The one state of the running program. GUI thread.
ShellState& State();
// Puts the state back to its initial values (a new start in the same process, as tests do).
void ResetState();

// Ends the event loop in the pass that handles the current event.
void RequestQuit();
// Restarts the program after the settings are written at shutdown.
void RequestRestart();

}  // namespace shell
