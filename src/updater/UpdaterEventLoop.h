#pragma once
// The updater's event loop: it only answers close requests, from the close box and from
// "Abbrechen", with two questions. GUI thread.

#include "common/ui/Events.h"

namespace updater {

// Handles one event; false once the program has ended.
bool HandleUpdaterEvent(const ui::Event& event);
// Waits for and handles events until the program ends.
void RunUpdaterEventLoop();

}  // namespace updater
