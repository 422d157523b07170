#include "GuiThread.h"

#include "common/platform/WakeSignal.h"
#include "common/ui/Threads.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace ui::detail {
namespace {

struct Call {
    std::function<void()> body;
    bool waited = false;
    bool done = false;
};

std::mutex g_mutex;
std::condition_variable g_done;
std::deque<std::shared_ptr<Call>> g_calls;

// Set while a GuiWaitsForThisThread of the thread lives.
thread_local bool t_guiWaitsForThisThread = false;

// Any thread wakes the GUI thread by raising this signal. It stays for the life of the process,
// so that a worker still running at its end never raises a closed one.
platform::WakeSignal& wakeSignal() {
    static auto* const instance = new platform::WakeSignal;
    return *instance;
}

// Lives on the GUI thread: woken through the signal, it runs the queued calls.
class CallRunner : public QObject {
public:
    explicit CallRunner(QObject* parent)
        : QObject(parent), m_wakeUps(wakeSignal().fd(), QSocketNotifier::Read, this) {
        connect(&m_wakeUps, &QSocketNotifier::activated, this, &CallRunner::runQueuedCalls);
    }

private:
    void runQueuedCalls() {
        wakeSignal().clear();
        for (;;) {
            std::shared_ptr<Call> call;
            {
                const std::lock_guard lock(g_mutex);
                if (g_calls.empty()) {
                    return;
                }
                call = std::move(g_calls.front());
                g_calls.pop_front();
            }
            call->body();
            if (call->waited) {
                const std::lock_guard lock(g_mutex);
                call->done = true;
                g_done.notify_all();
            }
        }
    }

    QSocketNotifier m_wakeUps;
};

QPointer<CallRunner>& runner() {
    static QPointer<CallRunner> instance;
    return instance;
}

}  // namespace

void prepareGuiCalls() {
    if (runner().isNull() && QCoreApplication::instance() != nullptr && wakeSignal().isValid()) {
        runner() = new CallRunner(QCoreApplication::instance());
    }
}

void wakeGuiThread() {
    wakeSignal().raise();
}

void handOverToGui(std::function<void()> body, bool wait) {
    if (t_guiWaitsForThisThread) {
        // Carried out, the call could hang both threads for good; ending now shows where.
        std::fputs(
            "ui: a thread that the GUI thread waits for called the UI layer; such a thread must "
            "not (common/ui/Threads.h)\n",
            stderr);
        std::abort();
    }
    auto call = std::make_shared<Call>();
    call->body = std::move(body);
    call->waited = wait;
    {
        const std::lock_guard lock(g_mutex);
        g_calls.push_back(call);
    }
    wakeGuiThread();
    if (wait) {
        std::unique_lock lock(g_mutex);
        g_done.wait(lock, [&call] { return call->done; });
    }
}

}  // namespace ui::detail

namespace ui {

void RunOnGuiThread(const std::function<void()>& body) {
    detail::runOnGui([&body] { body(); });
}

GuiWaitsForThisThread::GuiWaitsForThisThread() {
    detail::t_guiWaitsForThisThread = true;
}

GuiWaitsForThisThread::~GuiWaitsForThisThread() {
    detail::t_guiWaitsForThisThread = false;
}

}  // namespace ui
