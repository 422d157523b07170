#pragma once
// The update worker: on a thread of its own it checks that Quellhort has ended, the network and
// the server, fetches the index, counts and asks, downloads the changed files and offers to
// start Quellhort again. It shows each step in the updater's window and its own messages
// (UpdaterMessages.h: they block only the worker, and wait while the close questions are open),
// and ends the program on every path. Its calls of the UI layer wait for the GUI thread, so the
// GUI thread never waits for it while it runs (the rule of common/ui/Threads.h).

#include "Configuration.h"
#include "UpdaterOptions.h"

#include <atomic>
#include <thread>

namespace updater {

// The steps, on the calling thread; returns once the program has ended.
void RunUpdate(const Configuration& configuration, const UpdaterOptions& options);

// RunUpdate on its own thread. The program ends the process under it and never joins it.
class UpdateWorker {
public:
    UpdateWorker(Configuration configuration, UpdaterOptions options);
    // Waits for the thread (only ever reached when the process did not end, and in tests only
    // once the worker has finished).
    ~UpdateWorker();
    UpdateWorker(const UpdateWorker&) = delete;
    UpdateWorker& operator=(const UpdateWorker&) = delete;

    void start();
    bool finished() const { return m_finished; }

private:
    Configuration m_configuration;
    UpdaterOptions m_options;
    std::thread m_thread;
    std::atomic<bool> m_finished{false};
};

}  // namespace updater
