/*
 * Shows the worker's message boxes through the UI layer and keeps them from overlapping the two
 * close questions. Two GUI-thread globals carry the shared state. g_closeQuestionsOpen is set by
 * RequestClose and cleared once the questions are answered. g_waitingBox parks a worker box that
 * arrives meanwhile until closeQuestionsAnswered shows it. Each worker box gets its own
 * AnswerSlot, which the box's callback fills on the GUI thread and AskFromWorker waits on in the
 * worker.
 */
#include "UpdaterMessages.h"

#include "ProgramEnd.h"
#include "QuellhortProcess.h"
#include "common/text/AnsiText.h"
#include "common/ui/Threads.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace updater {
namespace {

// How often a worker waiting for an answer looks whether the program has ended meanwhile (only
// a test's ending lets it go on at all).
constexpr auto kEndLookInterval = std::chrono::milliseconds(50);

// Hands the answer of a box from the GUI thread to the worker waiting for it.
class AnswerSlot {
public:
    // The answer is stored under the lock before notifying, so a worker that wakes, or that only
    // looks at m_answer later, always finds it.
    void give(ui::Answer answer) {
        const std::lock_guard lock(m_mutex);
        m_answer = answer;
        m_given.notify_all();
    }

    // A given answer wins even after the program has ended; ifEnded is returned only while none is
    // given. Ending does not notify the slot, so the wait wakes every kEndLookInterval to look.
    ui::Answer wait(ui::Answer ifEnded) {
        std::unique_lock lock(m_mutex);
        while (!m_answer) {
            if (ProgramEnded()) {
                return ifEnded;
            }
            m_given.wait_for(lock, kEndLookInterval);
        }
        return *m_answer;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_given;
    std::optional<ui::Answer> m_answer;
};

struct WorkerBox {
    std::string title;
    std::string text;
    ui::MessageIcon icon;
    ui::MessageButtons buttons;
    // Shared with the box's callback, so the slot outlives an AskFromWorker that returned early on
    // program end, and a late answer still has a place to go.
    std::shared_ptr<AnswerSlot> slot;
};

// GUI thread only.
bool g_closeQuestionsOpen = false;
// Holds at most one box, since the worker waits in AskFromWorker for each answer before it can ask
// again.
std::optional<WorkerBox> g_waitingBox;

void show(const WorkerBox& box) {
    ui::ShowMessageBox(box.title, box.text, box.icon, box.buttons, ui::BoxStanding::BesideWindows,
                       [slot = box.slot](ui::Answer answer) { slot->give(answer); });
}

// Called on No to the first question. The flag is cleared first, so a later close request asks
// again. A parked box is shown now, and its worker, still waiting on the slot, gets the answer as
// usual.
void closeQuestionsAnswered() {
    g_closeQuestionsOpen = false;
    if (g_waitingBox) {
        const WorkerBox box = std::move(*g_waitingBox);
        g_waitingBox.reset();
        show(box);
    }
}

void askToStartAgain() {
    ui::ShowMessageBox("Vedezorevavaze",
                       text::Ansi("Möchten Sie die Software jetzt wieder starten?"),
                       ui::MessageIcon::Information, ui::MessageButtons::YesNo,
                       ui::BoxStanding::OverEverything, [](ui::Answer answer) {
                           // A waiting box of the worker is never shown: the program ends.
                           g_closeQuestionsOpen = false;
                           g_waitingBox.reset();
                           if (answer == ui::Answer::Yes) {
                               StartQuellhort();
                           }
                           EndProgram();
                       });
}

}  // namespace

ui::Answer AskFromWorker(const std::string& title, const std::string& text, ui::MessageIcon icon,
                         ui::MessageButtons buttons) {
    const WorkerBox box{title, text, icon, buttons, std::make_shared<AnswerSlot>()};
    ui::RunOnGuiThread([&box] {
        if (g_closeQuestionsOpen) {
            g_waitingBox = box;
        } else {
            show(box);
        }
    });
    return box.slot->wait(buttons == ui::MessageButtons::Ok ? ui::Answer::Ok : ui::Answer::No);
}

void RequestClose() {
    if (g_closeQuestionsOpen || ProgramEnded()) {
        return;
    }
    // Set before the box is shown, so a worker box that arrives while the question stands is
    // parked in g_waitingBox instead.
    g_closeQuestionsOpen = true;
    ui::ShowMessageBox("Vedezorevavaze",
                       text::Ansi("Die Vedezorevavaze läuft bereits.\rMöchten Sie diese Software "
                                  "wirklich beenden?"),
                       ui::MessageIcon::Question, ui::MessageButtons::YesNo,
                       ui::BoxStanding::OverEverything, [](ui::Answer answer) {
                           if (answer == ui::Answer::Yes) {
                               askToStartAgain();
                           } else {
                               closeQuestionsAnswered();
                           }
                       });
}

bool WorkerMessageWaiting() {
    return g_waitingBox.has_value();
}

}  // namespace updater
