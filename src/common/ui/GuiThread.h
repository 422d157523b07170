#pragma once
// Carries a call over to the GUI thread: runOnGui waits for its result, postLatestToGui does not.
// Every public function of the layer runs its body through one of them, so widgets are only
// touched by the GUI thread. The calls wait in a queue of our own, guarded by a standard mutex,
// and the GUI thread is woken through a wake signal rather than a Qt event made on the worker; so
// every hand-over between the threads is one that the thread sanitizer can follow.
//
// runOnGui waits without a time-out. That is safe only because a thread the GUI thread waits for
// never hands it a call (the rule of common/ui/Threads.h); handOverToGui checks the rule.

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace ui::detail {

inline bool isGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

// Queues `call` for the GUI thread and wakes it; with `wait`, returns once the call has run.
// Must not be called on the GUI thread. On a thread marked as one the GUI thread waits for, it
// writes why to standard error and aborts the program instead.
void handOverToGui(std::function<void()> call, bool wait);

// Keeps `call` as the newest of `key` for the GUI thread, in place of one of the same key that
// has not run yet; see postLatestToGui. The same rule as handOverToGui for marked threads.
void handOverLatestToGui(int key, std::function<void()> call);

// Forgets the latest calls that have not run yet, when the controls they change are cleared.
void dropLatestCalls();

// Makes the GUI thread run the calls queued for it; created on the GUI thread with the
// application object.
void prepareGuiCalls();

// Makes the GUI thread's event loop return from its wait, from any thread.
void wakeGuiThread();

// Runs `body` on the GUI thread; a worker blocks until it has run. Without an application
// object the body runs on the calling thread.
template <typename Body>
auto runOnGui(Body&& body) -> std::invoke_result_t<Body&> {
    using Result = std::invoke_result_t<Body&>;
    if (isGuiThread()) {
        return body();
    }
    if constexpr (std::is_void_v<Result>) {
        handOverToGui([&body] { body(); }, true);
    } else {
        Result result{};
        handOverToGui([&body, &result] { result = body(); }, true);
        return result;
    }
}

// Runs `body` on the GUI thread without waiting for it, for changes that only the newest of
// counts: a worker goes on at once; the GUI thread runs the newest body of each key at most 25
// times a second, and before anything the worker carries over later. `body` must own what it
// uses.
template <typename Body>
void postLatestToGui(int key, Body&& body) {
    if (isGuiThread()) {
        body();
        return;
    }
    handOverLatestToGui(key, std::forward<Body>(body));
}

}  // namespace ui::detail
