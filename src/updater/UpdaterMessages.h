#pragma once
// The updater's message boxes while its window is up, and how they take turns. A box of the
// worker leaves the window usable, so that "Abbrechen" and the close box can be answered while
// one is open; the close questions then stand over everything, and a box the worker shows
// meanwhile waits until they are answered. So the two never stand on top of each other the
// other way round, and the GUI thread never waits for a box.

#include "common/ui/Dialogs.h"

#include <string>

namespace updater {

// Worker thread: shows a box of the worker and waits for its answer. Once the program has ended
// it waits no more and returns what closing the box would (No, or Ok).
ui::Answer AskFromWorker(const std::string& title, const std::string& text, ui::MessageIcon icon,
                         ui::MessageButtons buttons);

// GUI thread: a close request, from the close box or "Abbrechen". Asks whether to end, then
// whether to start Quellhort again, and ends the program; No to the first question goes back to
// the update. A request while the questions are open changes nothing.
void RequestClose();

// GUI thread: whether a box of the worker waits for the close questions to be answered.
bool WorkerMessageWaiting();

}  // namespace updater
