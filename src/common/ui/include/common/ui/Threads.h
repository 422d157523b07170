#pragma once
// The UI layer and threads. Only the GUI thread touches widgets. Every function of the layer may
// be called from any thread: a call from another thread is carried out on the GUI thread, and
// the calling thread waits for it without a time-out (a message box holds it until answered).
//
// The rule that keeps this free of deadlocks: a thread that the GUI thread waits for never calls
// the layer. The workers that call it (the upload worker, the update worker) are not waited for
// while they run; the thread the GUI thread does wait for without a time-out, the FTP client's
// transfer thread that "Abbrechen" stops, works without the layer. A call of the layer from such
// a thread would wait for the GUI thread while the GUI thread waits for it, and both would hang.
// So such a thread holds a GuiWaitsForThisThread mark while it runs, and the layer ends the
// program with a message when a marked thread hands it a call: a break of the rule shows at
// once in any test that runs it, not as a rare hang.

#include <functional>

namespace ui {

// Runs `body` on the GUI thread and returns once it has run; for widgets that the layer hosts
// but did not make (the code viewers), when a worker needs them.
void RunOnGuiThread(const std::function<void()>& body);

// Marks the thread it is made on, while it lives, as one the GUI thread may wait for. Make it
// first thing on such a thread, never on the GUI thread.
class GuiWaitsForThisThread {
public:
    GuiWaitsForThisThread();
    ~GuiWaitsForThisThread();
    GuiWaitsForThisThread(const GuiWaitsForThisThread&) = delete;
    GuiWaitsForThisThread& operator=(const GuiWaitsForThisThread&) = delete;
};

}  // namespace ui
