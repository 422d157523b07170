// Calls from worker threads are carried out on the GUI thread, and workers can wake the loop.

#include "UiFixture.h"

#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Events.h"
#include "common/ui/Threads.h"
#include "common/ui/Windows.h"

#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

namespace uitest {
namespace {

using ui::Answer;

class ThreadsTest : public UiTest {
protected:
    // Runs `work` on a new thread while this (GUI) thread serves the calls it makes.
    template <typename Work>
    static void runWorker(Work work) {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            work();
            done = true;
        });
        const bool finished = driver::WaitFor([&] { return done.load(); });
        worker.join();
        ASSERT_TRUE(finished);
    }
};

TEST_F(ThreadsTest, WorkerSetsTextsOnTheGuiThread) {
    ASSERT_TRUE(ui::OpenWindow(3, 500, 140, "WinAPI-Code senden", ui::kWindowDefault));
    ASSERT_TRUE(ui::CreateLabel(304, 60, 50, 470, 20, text::Ansi("Größe: 0 Bytes")));
    ASSERT_TRUE(ui::CreateProgressBar(305, 60, 70, 380, 20, 0, 0));
    std::string readBack;
    int value = -1;
    runWorker([&] {
        ui::SetText(304, text::Ansi("Größe: 2048 Bytes"));
        ui::SetProgressRange(305, 0, 2048);
        ui::SetProgressValue(305, 1024);
        readBack = ui::GetText(304);
        value = ui::ProgressValue(305);
    });
    EXPECT_EQ(readBack, text::Ansi("Größe: 2048 Bytes"));
    EXPECT_EQ(value, 1024);
    EXPECT_EQ(ui::GetText(304), text::Ansi("Größe: 2048 Bytes"));
}

TEST_F(ThreadsTest, PostedTextsDoNotHoldTheWorkerAndKeepTheirOrder) {
    ASSERT_TRUE(ui::OpenWindow(0, 500, 370, "Vedezorevavaze", ui::kWindowDefault));
    ASSERT_TRUE(ui::CreateLabel(17, 20, 240, 460, 20, "Datei:"));
    std::atomic<bool> posted{false};
    std::atomic<bool> readDone{false};
    std::string readBack;
    std::thread worker([&] {
        ui::PostText(17, "Datei: Eins.txt");
        ui::PostText(17, "Datei: Zwei.txt");
        posted = true;
        readBack = ui::GetText(17);
        readDone = true;
    });
    // This thread serves no call meanwhile, yet the worker gets past its posts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!posted && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(posted);
    EXPECT_EQ(ui::GetText(17), "Datei:");
    EXPECT_TRUE(driver::WaitFor([&] { return readDone.load(); }));
    worker.join();
    EXPECT_EQ(readBack, "Datei: Zwei.txt");
    // A worker that ends after its posts leaves its newest text shown soon after.
    std::thread([] {
        ui::PostText(17, "Datei: Fuenf.txt");
        ui::PostText(17, "Datei: Sechs.txt");
    }).join();
    EXPECT_TRUE(driver::WaitFor([] { return ui::GetText(17) == "Datei: Sechs.txt"; }));
    // On the GUI thread itself the text is set at once.
    ui::PostText(17, "Datei: Drei.txt");
    EXPECT_EQ(ui::GetText(17), "Datei: Drei.txt");
}

TEST_F(ThreadsTest, PostedTextsNotShownYetDoNotOutliveTheirControls) {
    ASSERT_TRUE(ui::OpenWindow(0, 500, 370, "Vedezorevavaze", ui::kWindowDefault));
    ASSERT_TRUE(ui::CreateLabel(17, 20, 240, 460, 20, "Datei:"));
    std::thread([] {
        ui::PostText(17, "Datei: Eins.txt");
        ui::PostText(17, "Datei: Zwei.txt");
    }).join();
    ui::ResetAll();
    ASSERT_TRUE(ui::OpenWindow(0, 500, 370, "Vedezorevavaze", ui::kWindowDefault));
    ASSERT_TRUE(ui::CreateLabel(17, 20, 240, 460, 20, "Datei:"));
    EXPECT_FALSE(driver::WaitFor([] { return ui::GetText(17) != "Datei:"; }, 200));
}

TEST_F(ThreadsTest, WorkerCreatesWidgetsOwnedByTheGuiThread) {
    ASSERT_TRUE(ui::OpenWindow(2, 300, 200, "Formular", ui::kWindowDefault));
    runWorker([] { ui::CreateButton(214, 0, 0, 100, 20, "Senden"); });
    ASSERT_TRUE(ui::ControlExists(214));
    EXPECT_EQ(ui::ControlWidget(214)->thread(), QThread::currentThread());
}

TEST_F(ThreadsTest, WorkerMessageBoxWaitsForItsAnswer) {
    driver::QueueAnswer(Answer::Yes);
    Answer answer = Answer::Ok;
    runWorker([&] {
        answer = ui::MessageBox("Vedezorevavaze",
                                text::Ansi("Möchten Sie die Software jetzt wieder starten?"),
                                ui::MessageIcon::Information, ui::MessageButtons::YesNo);
    });
    EXPECT_EQ(answer, Answer::Yes);
    ASSERT_EQ(driver::ShownMessages().size(), 1u);
    EXPECT_EQ(driver::ShownMessages()[0].title, "Vedezorevavaze");
}

TEST_F(ThreadsTest, WorkerRunsABodyOnTheGuiThread) {
    QThread* ranOn = nullptr;
    runWorker([&] { ui::RunOnGuiThread([&] { ranOn = QThread::currentThread(); }); });
    EXPECT_EQ(ranOn, QThread::currentThread());
}

// The hang this guards against: the GUI thread waits for a thread that waits for the GUI
// thread. The layer ends the program instead, naming the rule.
TEST_F(ThreadsTest, AThreadTheGuiThreadWaitsForMustNotCallTheLayer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(ui::OpenWindow(3, 500, 140, "WinAPI-Code senden", ui::kWindowDefault));
    EXPECT_DEATH(
        {
            std::thread transfer([] {
                const ui::GuiWaitsForThisThread mark;
                ui::SetText(304, "Abbrechen");
            });
            transfer.join();
        },
        "a thread that the GUI thread waits for called the UI layer");

    // The mark lasts only as long as it lives.
    bool exists = false;
    runWorker([&] {
        { const ui::GuiWaitsForThisThread mark; }
        exists = ui::WindowExists(3);
    });
    EXPECT_TRUE(exists);
}

TEST_F(ThreadsTest, WakeFromAWorkerEndsAWaitingWaitEvent) {
    // The worker's first call can only be served once the GUI thread waits inside WaitEvent, so
    // the wake-up really reaches a waiting loop.
    std::thread worker([] {
        ui::WindowExists(0);
        ui::WakeEventLoop();
    });
    const ui::Event event = ui::WaitEvent();
    worker.join();
    EXPECT_EQ(event.kind, ui::EventKind::None);
    EXPECT_TRUE(driver::TakeEvents().empty());
}

TEST_F(ThreadsTest, EventPostedByAWorkerIsDelivered) {
    std::thread worker([] {
        ui::WindowExists(0);
        ui::Event event;
        event.kind = ui::EventKind::Control;
        event.number = 307;
        event.window = 3;
        event.type = ui::ControlEventType::Click;
        ui::PostEvent(event);
    });
    const ui::Event event = ui::WaitEvent();
    worker.join();
    EXPECT_EQ(event.kind, ui::EventKind::Control);
    EXPECT_EQ(event.number, 307);
}

}  // namespace
}  // namespace uitest
