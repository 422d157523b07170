// "Abbrechen" of the progress window wherever the upload waits: it ends with "Der Vorgang wurde
// abgebrochen." within a second, nothing is stored, and what a server stored of the code is
// deleted again.

#include "SubmissionFixture.h"

#include "SubmissionControls.h"
#include "UploadWorker.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Windows.h"
#include "submission/Submission.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace submissiontest {
namespace {

using namespace submission;
using Clock = std::chrono::steady_clock;

const FormEntries kEntries{text::Ansi("Jörg Müller"), "joerg@beispiel.de", "Fenster"};
const QByteArray kLogin = "USER lum72d8\r\nPASS Tb4nYe2v\r\n";
const QByteArray kUpload = kLogin + "TYPE I\r\nPASV\r\nSTOR " + QByteArray(kRemoteName) + "\r\n";
const QByteArray kRemoval = "ABOR\r\nDELE " + QByteArray(kRemoteName) + "\r\n";

ui::testing::ShownMessage abortedMessage() {
    return UploadMessage("WinAPI-Code senden", "Der Vorgang wurde abgebrochen.",
                         ui::MessageIcon::Warning);
}

class SubmissionAbortTest : public SubmissionFixture {
protected:
    // Clicks "Abbrechen" and returns how long the user then waits for the outcome's message.
    long long abortAndWaitForMessage() {
        const Clock::time_point start = Clock::now();
        click(kProgressCancel);
        EXPECT_TRUE(waitUntil([] { return !ui::testing::ShownMessages().empty(); }));
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    }
    // The form is back as the user left it, and a second try is possible.
    void expectFormBack(const std::vector<std::string>& entered) {
        finishUpload();
        ASSERT_TRUE(ui::WindowExists(kFormWindow));
        EXPECT_TRUE(ui::IsWindowEnabled(kFormWindow));
        EXPECT_FALSE(ui::IsWindowEnabled(numbers::kMainWindow));
        EXPECT_EQ(formState(), entered);
    }
    QByteArray commands() const { return storedFile("commands.log"); }
};

TEST_F(SubmissionAbortTest, AbbrechenEndsTheUploadWithinASecondWhereverItWaits) {
    startWithCategoryIndex("Fenster\r\n");
    // Where the upload waits when "Abbrechen" comes.
    enum class Moment { Connecting, LoggingIn, Sending };
    struct Case {
        const char* what;
        const char* behaviour;
        Moment moment;
        QByteArray commands;  // all the server ever received
    };
    const std::vector<Case> cases = {
        {"while connecting", "full-backlog", Moment::Connecting, ""},
        {"before the greeting", "slow-greeting", Moment::Connecting, ""},
        {"during login", "slow-pass", Moment::LoggingIn, kLogin},
        {"during the transfer", "throttle-data", Moment::Sending, kUpload + kRemoval},
        // The user hears nothing of a refused DELE.
        {"during the transfer, DELE refused", "refuse-dele", Moment::Sending, kUpload + kRemoval},
    };
    openForm();
    fillForm(kEntries, CodeOfLength(51200));
    const std::vector<std::string> entered = formState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startScriptedServer(c.behaviour);
        ui::testing::ClearShownMessages();
        click(kSendButton);
        switch (c.moment) {
            case Moment::Connecting:
                // The file is written; the worker connects next, or already does.
                ASSERT_TRUE(waitUntil(
                    [] { return ui::GetText(kSizeLabel) != text::Ansi("Größe: 0 Bytes"); }));
                break;
            case Moment::LoggingIn:
                ASSERT_TRUE(waitUntil([&] { return commands() == kLogin; }));
                break;
            case Moment::Sending:
                ASSERT_TRUE(waitUntil([] { return ui::ProgressValue(kProgressBar) > 0; }));
                break;
        }
        EXPECT_LT(abortAndWaitForMessage(), 1000);
        expectMessages({abortedMessage()});
        expectFormBack(entered);
        // Nothing is stored after the abort, and a part that was is deleted.
        EXPECT_TRUE(waitUntil([&] { return commands() == c.commands; }, 10000))
            << commands().toStdString();
    }
}

TEST_F(SubmissionAbortTest, AbbrechenLeavesNothingOfTheCodeOnARealServer) {
    startWithCategoryIndex("Fenster\r\n");
    // About six seconds for the whole code.
    startRealServer(8192);
    openForm();
    fillForm(kEntries, CodeOfLength(51200));
    const std::vector<std::string> entered = formState();
    click(kSendButton);
    ASSERT_TRUE(waitUntil([&] { return serverHas(kRemoteName); }));
    EXPECT_LT(abortAndWaitForMessage(), 1000);
    expectMessages({abortedMessage()});
    expectFormBack(entered);
    EXPECT_TRUE(waitUntil([&] { return !serverHas(kRemoteName); }));
}

}  // namespace
}  // namespace submissiontest
