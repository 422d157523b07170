/*
 * Holds the single function-static ShellState and the setters that let handlers end or restart the
 * run by editing it.
 */
#include "ShellState.h"
#include "common/ui/Events.h"

namespace shell {

ShellState& State() {
    static ShellState state;
    return state;
}

void ResetState() {
    State() = ShellState{};
}

void RequestQuit() {
    State().currentEvent.kind = ui::EventKind::CloseRequest;
}

void RequestRestart() {
    State().runEnd = RunEnd::ShutdownAndRestart;
}

}  // namespace shell
