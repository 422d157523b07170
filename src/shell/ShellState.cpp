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
    state.restartRequest = 0;
    state.endAtOnce = false;
}

void RequestQuit() {
    State().currentEvent.kind = ui::EventKind::CloseRequest;
}

void RequestRestart() {
    State().restartRequest = 1;
}

}  // namespace shell
