// Submissions through the real widgets to FTP servers on 127.0.0.1: the real one, which stores
// what it receives, and the scripted one for progress, abort and failures.

#include "SubmissionFixture.h"
#include "support/FileSizeLimit.h"
#include "support/PlacedControls.h"

#include "Connection.h"
#include "RemoteName.h"
#include "SubmissionControls.h"
#include "UploadWorker.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Images.h"
#include "common/ui/Windows.h"
#include "submission/Submission.h"
#include "viewer/Viewer.h"

#include <QDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace submissiontest {
namespace {

using namespace submission;
using numbers::kMainWindow;

const FormEntries kEntries{text::Ansi("Jörg Müller"), "joerg@beispiel.de",
                           text::Ansi("Fenster „zentriert“")};

ui::testing::ShownMessage successMessage() {
    return UploadMessage("WinAPI-Code senden",
                         "Ihr Code wurde erfolgreich gesendet.\rVielen Dank für Ihre Mitarbeit.",
                         ui::MessageIcon::Information);
}

ui::testing::ShownMessage abortedMessage() {
    return UploadMessage("WinAPI-Code senden", "Der Vorgang wurde abgebrochen.",
                         ui::MessageIcon::Warning);
}

ui::testing::ShownMessage connectionMessage() {
    return UploadMessage("Fehler",
                         "Eine Verbindung zum FTP-Server konnte nicht hergestellt werden.\r"
                         "Versuchen Sie es später noch einmal.",
                         ui::MessageIcon::Error);
}

std::string trailer(const FormEntries& entries, const std::string& category) {
    return "\r\n;Autor: " + entries.author + "\r\n;E-Mail-Adresse: " + entries.email +
           "\r\n;Titel: " + entries.title + "\r\n;Kategorie: " + category + "\r\n";
}

class SubmissionUploadTest : public SubmissionFixture {
protected:
    // The form, as the user left it, is back and usable; the main window still waits for it.
    void expectFormBack(const std::vector<std::string>& entered) const {
        EXPECT_FALSE(ui::WindowExists(kProgressWindow));
        ASSERT_TRUE(ui::WindowExists(kFormWindow));
        EXPECT_TRUE(ui::IsWindowEnabled(kFormWindow));
        EXPECT_FALSE(ui::IsWindowEnabled(kMainWindow));
        EXPECT_TRUE(ui::IsControlEnabled(kSendButton));
        EXPECT_EQ(formState(), entered);
    }
    // After a success both windows are gone and the main window is usable again.
    void expectBothClosed() const {
        EXPECT_FALSE(ui::WindowExists(kProgressWindow));
        EXPECT_FALSE(ui::WindowExists(kFormWindow));
        EXPECT_TRUE(ui::IsWindowEnabled(kMainWindow));
    }
    // The form left behind by a failure still sends its code whole to a working server.
    void expectTheFormStillSends() {
        ui::testing::ClearShownMessages();
        startRealServer();
        sendAndWait();
        expectMessages({successMessage()});
        EXPECT_EQ(storedFile(kRemoteName), submissionFile());
        expectBothClosed();
    }
};

TEST_F(SubmissionUploadTest, ACodeOfTheFullLengthReachesTheServerByteForByte) {
    startWithCategoryIndex("Fenster\r\nDateien\r\n");
    startRealServer();
    openForm();
    const std::string code = CodeOfLength(51200);
    fillForm(kEntries, code);
    ui::testing::ChooseComboEntry(kCategoryList, 1);
    // A second click that arrives before the form is disabled starts no second upload.
    ui::testing::Click(kSendButton);
    sendAndWait();

    const QByteArray expected = Bytes(code + trailer(kEntries, "Dateien"));
    EXPECT_EQ(storedFile(kRemoteName), expected);
    EXPECT_EQ(submissionFile(), expected);
    expectMessages({successMessage()});
    expectBothClosed();
}

TEST_F(SubmissionUploadTest, EntriesAndLineBreaksArriveAsTheyStandInEverySubmissionOfARun) {
    startWithCategoryIndex("Fenster\r\nDateien\r\n");
    startRealServer();
    const FormEntries empty{"", "", ""};
    const struct {
        const char* name;
        const FormEntries& entries;
        const char* code;
        bool typed;  // key by key; otherwise put in at once
        bool categories;
        std::string content;
    } cases[] = {
        {"no final line break", kEntries, "Debug 1", false, true,
         "Debug 1" + trailer(kEntries, "Fenster")},
        {"ending in CR LF", kEntries, "Debug 1\r\n", false, true,
         "Debug 1\r\n" + trailer(kEntries, "Fenster")},
        {"empty entries", empty, "Debug 1", false, true, "Debug 1" + trailer(empty, "Fenster")},
        {"typed lines", kEntries, "If a\rEndIf", true, true,
         "If a\r\nEndIf" + trailer(kEntries, "Fenster")},
        {"no categories", kEntries, "Debug 1", false, false, "Debug 1" + trailer(kEntries, "")},
    };
    FtpClient* slot = nullptr;
    int second = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime time = kUploadTime.addSecs(++second);
        setUploadTime(time);
        if (!c.categories) {
            writeLibraryFile("Einstellungen/Kategorien.ini", "");
        }
        ui::testing::ClearShownMessages();
        openForm();
        EXPECT_EQ(formState(),
                  (std::vector<std::string>{"", "", "", c.categories ? "Fenster" : "", ""}))
            << "a fresh form";
        EXPECT_FALSE(ui::IsControlEnabled(kSendButton));
        fillForm(c.entries, c.typed ? "" : c.code);
        if (c.typed) {
            type(kCodeEditor, c.code);
        }
        sendAndWait();

        expectMessages({successMessage()});
        expectBothClosed();
        const QString name = QString::fromStdString(RemoteFileName(time));
        EXPECT_EQ(storedFile(name), Bytes(c.content));
        EXPECT_EQ(submissionFile(), Bytes(c.content)) << "each submission overwrites the file";
        // The network is started once per run; later submissions reuse its connection slot.
        ASSERT_NE(ConnectionSlot(), nullptr);
        if (slot != nullptr) {
            EXPECT_EQ(ConnectionSlot().get(), slot);
        }
        slot = ConnectionSlot().get();
    }
    EXPECT_EQ(static_cast<std::size_t>(QDir(m_serverDir).entryList(QDir::Files).size()),
              std::size(cases));
}

TEST_F(SubmissionUploadTest, ProgressWindowShowsSizeAndAPercentageThatNeverPassesAHundred) {
    startWithCategoryIndex("Fenster\r\n");
    startScriptedServer("throttle-data");
    openForm();
    fillForm(kEntries, CodeOfLength(51200));
    std::vector<std::string> sizes;
    std::vector<std::string> percents;
    std::vector<int> positions;
    bool layoutChecked = false;
    sendAndWait([&] {
        if (!ui::WindowExists(kProgressWindow)) {
            return;
        }
        if (!layoutChecked) {
            layoutChecked = true;
            EXPECT_EQ(ui::WindowTitle(kProgressWindow), "WinAPI-Code senden");
            EXPECT_EQ(ui::WindowWidth(kProgressWindow), 500);
            EXPECT_EQ(ui::WindowHeight(kProgressWindow), 140);
            EXPECT_TRUE(isCentredOn(kProgressWindow, kFormWindow));
            EXPECT_FALSE(ui::IsWindowEnabled(kFormWindow));
            EXPECT_FALSE(ui::IsWindowEnabled(kMainWindow));
            // The size and percent texts change while sending.
            testsupport::ExpectPlacedControls({
                {kProgressFrame, 10, 10, 480, 90, "Fortschritt"},
                {kProgressImage, 20, 30, ui::ImageWidth(numbers::kImageSubmitCode),
                 ui::ImageHeight(numbers::kImageSubmitCode), ""},
                {kWaitLabel, 60, 30, 470, 20,
                 "Bitte warten Sie, bis Ihr Code vollständig gesendet wurde."},
                {kSizeLabel, 60, 50, 470, 20},
                {kProgressBar, 60, 70, 380, 20},
                {kPercentLabel, 450, 70, 30, 20},
                {kProgressCancel, 390, 110, 100, 20, "Abbrechen"},
            });
        }
        const auto record = [](auto& seen, const auto& value) {
            if (seen.empty() || seen.back() != value) {
                seen.push_back(value);
            }
        };
        record(sizes, ui::GetText(kSizeLabel));
        record(percents, ui::GetText(kPercentLabel));
        record(positions, ui::ProgressValue(kProgressBar));
    });

    const QByteArray sent = submissionFile();
    EXPECT_EQ(storedFile("received.bin"), sent);
    expectMessages({successMessage()});
    EXPECT_TRUE(layoutChecked);
    EXPECT_EQ(sizes.back(), text::Ansi("Größe: ") + std::to_string(sent.size()) + " Bytes");
    int previous = 0;
    for (const std::string& percent : percents) {
        ASSERT_TRUE(percent.ends_with(" %")) << percent;
        const int value = std::atoi(percent.c_str());
        EXPECT_GE(value, previous) << percent;
        EXPECT_LE(value, 100) << percent;
        previous = value;
    }
    EXPECT_EQ(percents.back(), "100 %");
    for (const int position : positions) {
        EXPECT_GE(position, 0);
        EXPECT_LE(position, sent.size());
    }
}

TEST_F(SubmissionUploadTest, AbbrechenStopsTheRunningTransferAndTheFormCanSendAgain) {
    startWithCategoryIndex("Fenster\r\n");
    // The server takes no data: the transfer runs until it is stopped, however slow the test.
    startScriptedServer("stall-data");
    openForm();
    fillForm(kEntries, CodeOfLength(51200));
    const std::vector<std::string> entered = formState();
    click(kSendButton);
    ASSERT_TRUE(waitUntil([] { return ui::ProgressValue(kProgressBar) > 0; }));

    const auto start = std::chrono::steady_clock::now();
    click(kProgressCancel);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_TRUE(waitUntil([] { return !IsUploadRunning() && !ui::WindowExists(kProgressWindow); }));
    expectMessages({abortedMessage()});
    expectFormBack(entered);
    expectTheFormStillSends();
}

TEST_F(SubmissionUploadTest, FailuresShowTheirMessageAndLeaveTheFormAsItWas) {
    startWithCategoryIndex("Fenster\r\n");
    openForm();
    // More than the two blocks the dropping server takes before it drops the data connection.
    fillForm(kEntries, CodeOfLength(20000));
    const std::vector<std::string> entered = formState();
    const struct {
        const char* behaviour;  // nullptr: nothing listens
        ui::testing::ShownMessage message;
    } cases[] = {
        {nullptr, connectionMessage()},    {"user230", connectionMessage()},
        {"refuse-type", abortedMessage()}, {"refuse-pasv", abortedMessage()},
        {"refuse-stor", abortedMessage()}, {"drop-data", abortedMessage()},
        {"final-552", abortedMessage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour != nullptr ? c.behaviour : "closed port");
        if (c.behaviour != nullptr) {
            startScriptedServer(c.behaviour);
        } else {
            pointAtClosedPort();
        }
        ui::testing::ClearShownMessages();
        sendAndWait();
        expectMessages({c.message});
        expectFormBack(entered);
    }
    expectTheFormStillSends();
}

TEST_F(SubmissionUploadTest, AnUnwritableTemporaryFolderStopsBeforeAnyNetworkActivity) {
    startWithCategoryIndex("Fenster\r\n");
    startScriptedServer("normal");
    writeFile("KeinOrdner", "eine Datei, wo ein Ordner sein sollte");
    qputenv("TEMP", path("KeinOrdner").toUtf8());
    openForm();
    fillForm(kEntries, "Debug 1");
    const std::vector<std::string> entered = formState();
    sendAndWait();
    expectMessages(
        {UploadMessage("Fehler", "Ihr Code konnte im Temp-Verzeichnis nicht erstellt werden.",
                       ui::MessageIcon::Error)});
    EXPECT_FALSE(serverHas("commands.log"));
    expectFormBack(entered);
}

TEST_F(SubmissionUploadTest, ACodeTheFullDiskCutsIsNotSentNorAnOldOneInItsPlace) {
    startWithCategoryIndex("Fenster\r\n");
    startScriptedServer("normal");
    // The file of an earlier submission, which must not go out under the new entries.
    testsupport::WriteBytes(m_root + "/Temp/qhort_sendcode.pb", "; die alte Einreichung");
    openForm();
    fillForm(kEntries, "; " + std::string(3000, 'x'));
    const std::vector<std::string> entered = formState();
    {
        const testsupport::FileSizeLimit fullDisk(1024);
        sendAndWait();
    }
    expectMessages(
        {UploadMessage("Fehler", "Ihr Code konnte im Temp-Verzeichnis nicht erstellt werden.",
                       ui::MessageIcon::Error)});
    EXPECT_FALSE(serverHas("commands.log"));
    expectFormBack(entered);
}

}  // namespace
}  // namespace submissiontest
