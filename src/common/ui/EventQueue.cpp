/*
 * Keeps one process-wide first-in, first-out queue of UI events behind a mutex. The layer's signal
 * handlers and other threads append through PostEvent, and the program takes events out one at a
 * time with WaitEvent or PollEvent. Taking first pumps the Qt event loop on the GUI thread, where
 * the handlers that fill the queue run. A post from another thread wakes that loop so a blocked
 * WaitEvent looks again.
 */
#include "EventQueue.h"

#include "GuiThread.h"
#include "Registry.h"
#include "common/ui/Controls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include <deque>
#include <mutex>
#include <optional>

namespace ui {
namespace {

std::mutex g_queueMutex;
std::deque<Event> g_queue;

std::optional<Event> takeQueued() {
    std::lock_guard lock(g_queueMutex);
    if (g_queue.empty()) {
        return std::nullopt;
    }
    Event event = g_queue.front();
    g_queue.pop_front();
    return event;
}

// Objects released with deleteLater by Qt itself are freed here, where no handler of ours is on
// the stack.
void processPendingDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

Event WaitEvent() {
    if (QCoreApplication::instance() == nullptr) {
        // Without an application object nothing could ever fill the queue, so an empty Event comes
        // back at once.
        return {};
    }
    processPendingDeletes();
    for (;;) {
        if (std::optional<Event> event = takeQueued()) {
            return *event;
        }
        // Sleeps until Qt has work, such as the wake from another thread's PostEvent, then checks
        // the queue again.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

Event PollEvent() {
    if (QCoreApplication::instance() != nullptr && detail::isGuiThread()) {
        processPendingDeletes();
        QCoreApplication::processEvents();
    }
    // An empty queue yields a default-constructed Event.
    return takeQueued().value_or(Event{});
}

void PostEvent(const Event& event) {
    {
        std::lock_guard lock(g_queueMutex);
        g_queue.push_back(event);
    }
    // A post on the GUI thread is seen once control gets back to WaitEvent's loop, which checks
    // the queue before it sleeps.
    if (!detail::isGuiThread()) {
        detail::wakeGuiThread();
    }
}

void WakeEventLoop() {
    PostEvent(Event{});
}

void SetFlagAndWake(std::atomic<int>& flag) {
    flag = 1;
    WakeEventLoop();
}

namespace detail {

void queueControlEvent(int control, ControlEventType type) {
    Event event;
    event.kind = EventKind::Control;
    event.number = control;
    event.window = WindowOfControl(control);
    event.type = type;
    PostEvent(event);
}

void queueMenuEvent(int command) {
    Event event;
    event.kind = EventKind::Menu;
    event.number = command;
    PostEvent(event);
}

void queueWindowEvent(EventKind kind, int window) {
    Event event;
    event.kind = kind;
    event.number = window;
    event.window = window;
    PostEvent(event);
}

void queueKeyEvent(int binding, int window) {
    Event event;
    event.kind = EventKind::Key;
    event.number = binding;
    event.window = window;
    PostEvent(event);
}

void clearEventQueue() {
    std::lock_guard lock(g_queueMutex);
    g_queue.clear();
}

std::vector<Event> takeQueuedEvents() {
    std::lock_guard lock(g_queueMutex);
    std::vector<Event> events(g_queue.begin(), g_queue.end());
    g_queue.clear();
    return events;
}

}  // namespace detail
}  // namespace ui
