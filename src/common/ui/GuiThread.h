#pragma once
// Carries a call over to the GUI thread: runOnGui waits for its result, postToGui does not.
// Every public function of the layer runs its body through one of them, so widgets are only
// touched by the GUI thread.

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <memory>
#include <type_traits>
#include <utility>

// Qt hands the call over with locks of its own, which the thread sanitizer does not see; these
// marks tell it that the worker's data reaches the GUI thread and the result comes back.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#define QH_HANDOVER_RELEASE(address) __tsan_release(address)
#define QH_HANDOVER_ACQUIRE(address) __tsan_acquire(address)
#else
#define QH_HANDOVER_RELEASE(address) static_cast<void>(address)
#define QH_HANDOVER_ACQUIRE(address) static_cast<void>(address)
#endif

namespace ui::detail {

inline bool isGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

// Runs `body` on the GUI thread; a worker blocks until it has run. Without an application
// object the body runs on the calling thread.
template <typename Body>
auto runOnGui(Body&& body) -> std::invoke_result_t<Body&> {
    using Result = std::invoke_result_t<Body&>;
    if (isGuiThread()) {
        return body();
    }
    void* handover = static_cast<void*>(&body);
    QH_HANDOVER_RELEASE(handover);
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&body, handover] {
                QH_HANDOVER_ACQUIRE(handover);
                body();
                QH_HANDOVER_RELEASE(handover);
            },
            Qt::BlockingQueuedConnection);
        QH_HANDOVER_ACQUIRE(handover);
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&body, &result, handover] {
                QH_HANDOVER_ACQUIRE(handover);
                result = body();
                QH_HANDOVER_RELEASE(handover);
            },
            Qt::BlockingQueuedConnection);
        QH_HANDOVER_ACQUIRE(handover);
        return result;
    }
}

// Runs `body` on the GUI thread without waiting for it: a worker goes on at once, and the body
// runs after everything the worker carried over before and before anything it carries over
// later. `body` must own what it uses.
template <typename Body>
void postToGui(Body&& body) {
    if (isGuiThread()) {
        body();
        return;
    }
    auto task = std::make_shared<std::decay_t<Body>>(std::forward<Body>(body));
    QH_HANDOVER_RELEASE(task.get());
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [task] {
            QH_HANDOVER_ACQUIRE(task.get());
            (*task)();
        },
        Qt::QueuedConnection);
}

}  // namespace ui::detail
