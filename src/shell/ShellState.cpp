#include "ShellState.h"
#include "common/ui/Events.h"

namespace shell {

ShellState& State() {
    static ShellState state;
    return state;
}

void ResetState() {
    ShellState& state = State();
    state.currentEvent = ui::Event{};
    state.runEnd = RunEnd::Shutdown;
}

void RequestQuit() {
    State().currentEvent.kind = ui::EventKind::CloseRequest;
}

void RequestRestart() {
    State().runEnd = RunEnd::ShutdownAndRestart;
}

}  // namespace shell
