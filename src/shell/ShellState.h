#pragma once
// The small state of Quellhort's run that the shell keeps: the event being handled and how the
// run is to end. (The settings record is CurrentSettings(), the close flags belong to the
// submission.)

#include "common/ui/Events.h"

namespace shell {

// What follows the event loop.
enum class RunEnd {
    Shutdown,            // the settings are written
    ShutdownAndRestart,  // the settings are written, then the program starts itself again
    AtOnce,              // the updater was started: the program ends without its shutdown steps
};

struct ShellState {
    ui::Event currentEvent;
    RunEnd runEnd = RunEnd::Shutdown;
    // The main window's inner size when it opened: the saved size as far as the screen and the
    // minimum allowed it.
    int openedWidth = 0;
    int openedHeight = 0;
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
