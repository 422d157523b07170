#pragma once
// The UI layer and threads. Only the GUI thread touches widgets. Every function of the layer may
// be called from any thread: a call from another thread is carried out on the GUI thread, and
// the calling thread waits for it without a time-out (a message box holds it until answered).

#include <functional>

namespace ui {

// Runs `body` on the GUI thread and returns once it has run; for widgets that the layer hosts
// but did not make (the code viewers), when a worker needs them.
void RunOnGuiThread(const std::function<void()>& body);

}  // namespace ui
