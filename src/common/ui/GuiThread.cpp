#include "GuiThread.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace ui::detail {
namespace {

const QEvent::Type kRunCalls = static_cast<QEvent::Type>(QEvent::registerEventType());

struct Call {
    std::function<void()> body;
    bool waited = false;
    bool done = false;
};

std::mutex g_mutex;
std::condition_variable g_done;
std::deque<std::shared_ptr<Call>> g_calls;

// Lives on the GUI thread and runs the queued calls when it is woken.
class CallRunner : public QObject {
public:
    explicit CallRunner(QObject* parent) : QObject(parent) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() != kRunCalls) {
            return QObject::event(event);
        }
        for (;;) {
            std::shared_ptr<Call> call;
            {
                const std::lock_guard lock(g_mutex);
                if (g_calls.empty()) {
                    return true;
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
};

QPointer<CallRunner>& runner() {
    static QPointer<CallRunner> instance;
    return instance;
}

}  // namespace

void prepareGuiCalls() {
    if (runner().isNull() && QCoreApplication::instance() != nullptr) {
        runner() = new CallRunner(QCoreApplication::instance());
    }
}

void handOverToGui(std::function<void()> body, bool wait) {
    auto call = std::make_shared<Call>();
    call->body = std::move(body);
    call->waited = wait;
    {
        const std::lock_guard lock(g_mutex);
        g_calls.push_back(call);
    }
    QCoreApplication::postEvent(runner().data(), new QEvent(kRunCalls));
    if (wait) {
        std::unique_lock lock(g_mutex);
        g_done.wait(lock, [&call] { return call->done; });
    }
}

}  // namespace ui::detail
