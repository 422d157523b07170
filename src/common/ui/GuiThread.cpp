#include "GuiThread.h"

#include "common/platform/WakeSignal.h"
#include "common/ui/Threads.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

namespace ui::detail {
namespace {

struct Call {
    std::function<void()> body;
    bool waited = false;
    bool done = false;
};

// A quicker pace of changing texts costs the GUI thread the processor that the worker needs,
// and nobody reads them.
constexpr std::chrono::milliseconds kLatestCallsPace{40};

std::mutex g_mutex;
std::condition_variable g_done;
std::deque<std::shared_ptr<Call>> g_calls;
// The newest call of each key that postLatestToGui has not run yet.
std::map<int, std::function<void()>> g_latestCalls;
// Set from the first waiting latest call until the GUI thread has run them.
bool g_latestCallsDue = false;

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
        m_latestCallsTimer.setSingleShot(true);
        connect(&m_latestCallsTimer, &QTimer::timeout, this, &CallRunner::runLatestCalls);
    }

private:
    void runQueuedCalls() {
        wakeSignal().clear();
        for (;;) {
            std::shared_ptr<Call> call;
            bool latestCallsDue = false;
            {
                const std::lock_guard lock(g_mutex);
                latestCallsDue = g_latestCallsDue;
                if (!g_calls.empty()) {
                    call = std::move(g_calls.front());
                    g_calls.pop_front();
                }
            }
            if (call == nullptr) {
                if (latestCallsDue) {
                    scheduleLatestCalls();
                }
                return;
            }
            // Whatever a thread carries over later sees the latest calls it made before; those
            // were made due under the same lock that handed this call over.
            if (latestCallsDue) {
                runLatestCalls();
            }
            call->body();
            if (call->waited) {
                const std::lock_guard lock(g_mutex);
                call->done = true;
                g_done.notify_all();
            }
        }
    }

    void scheduleLatestCalls() {
        if (m_latestCallsTimer.isActive()) {
            return;
        }
        const auto sinceLast = std::chrono::steady_clock::now() - m_latestCallsRun;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::max(kLatestCallsPace - sinceLast, std::chrono::steady_clock::duration::zero()));
        m_latestCallsTimer.start(wait);
    }

    void runLatestCalls() {
        std::map<int, std::function<void()>> calls;
        {
            const std::lock_guard lock(g_mutex);
            calls.swap(g_latestCalls);
            g_latestCallsDue = false;
        }
        if (calls.empty()) {
            return;
        }
        m_latestCallsTimer.stop();
        m_latestCallsRun = std::chrono::steady_clock::now();
        for (auto& [key, body] : calls) {
            body();
        }
    }

    QSocketNotifier m_wakeUps;
    QTimer m_latestCallsTimer;
    std::chrono::steady_clock::time_point m_latestCallsRun;
};

QPointer<CallRunner>& runner() {
    static QPointer<CallRunner> instance;
    return instance;
}

}  // namespace

void prepareGuiCalls() {
    if (runner().isNull() && QCoreApplication::instance() != nullptr && wakeSignal().isValid()) {
        // Changes left by an earlier application object were meant for its widgets.
        dropLatestCalls();
        runner() = new CallRunner(QCoreApplication::instance());
    }
}

void dropLatestCalls() {
    const std::lock_guard lock(g_mutex);
    g_latestCalls.clear();
    g_latestCallsDue = false;
}

void wakeGuiThread() {
    wakeSignal().raise();
}

namespace {

void refuseIfGuiWaitsForThisThread() {
    if (t_guiWaitsForThisThread) {
        // Carried out, the call could hang both threads for good; ending now shows where.
        std::fputs(
            "ui: a thread that the GUI thread waits for called the UI layer; such a thread must "
            "not (common/ui/Threads.h)\n",
            stderr);
        std::abort();
    }
}

}  // namespace

void handOverToGui(std::function<void()> body, bool wait) {
    refuseIfGuiWaitsForThisThread();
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

void handOverLatestToGui(int key, std::function<void()> body) {
    refuseIfGuiWaitsForThisThread();
    bool wake = false;
    {
        const std::lock_guard lock(g_mutex);
        g_latestCalls[key] = std::move(body);
        wake = !std::exchange(g_latestCallsDue, true);
    }
    if (wake) {
        wakeGuiThread();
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
