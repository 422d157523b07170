// Submissions through the real widgets to FTP servers on 127.0.0.1: the real one, which stores
// what it receives, and the scripted one for progress, abort and failures.

#include "SubmissionFixture.h"
#include "support/FileSizeLimit.h"
#include "support/PlacedControls.h"
#include "support/ScopedEnvironment.h"
#include "support/Unprivileged.h"

#include "Connection.h"
#include "RemoteName.h"
#include "SubmissionControls.h"
#include "UploadWorker.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/platform/PrivateTemp.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Images.h"
#include "common/ui/Windows.h"
#include "submission/Submission.h"
#include "viewer/Viewer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace submissiontest {
namespace {

using namespace submission;
using numbers::kMainWindow;

// The title's curly quotes belong to the code page, so the trailer checks them byte for byte.
const FormEntries kEntries{text::Ansi("Jörg Müller"), "joerg@beispiel.de",
                           text::Ansi("Fenster „zentriert“")};

ui::testing::ShownMessage successMessage() {
    return UploadMessage("WinAPI-Code senden",
                         "Ihr Code wurde erfolgreich gesendet.\rVielen Dank für Ihre Mitarbeit.",
                         ui::MessageIcon::Information);
}

ui::testing::ShownMessage tempFolderFailedMessage() {
    return UploadMessage("Fehler", "Ihr Code konnte im Temp-Verzeichnis nicht erstellt werden.",
                         ui::MessageIcon::Error);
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

// These are the lines appended after the code. The code's own final break is not added, so a code
// without one is followed directly by CR LF and the first entry.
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
        // Starting the real server moves the submission away from the failing server or closed
        // port. Because the clock stays at kUploadTime, the file is stored as kRemoteName.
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
    // sendAndWait clicks a second time, so two clicks arrive. The single success box and single
    // stored file show that only one upload ran.
    sendAndWait();

    // Both the server's copy and the temporary file must be the code plus the trailer naming
    // Dateien, the entry chosen at index 1.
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
    // This holds the connection slot of the first submission, to compare the later ones with.
    FtpClient* slot = nullptr;
    int second = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime time = kUploadTime.addSecs(++second);
        setUploadTime(time);
        if (!c.categories) {
            // The emptied index already affects the next form, so the form reads the index each
            // time it opens.
            writeLibraryFile("Einstellungen/Kategorien.ini", "");
        }
        ui::testing::ClearShownMessages();
        openForm();
        EXPECT_EQ(formState(),
                  (std::vector<std::string>{"", "", "", c.categories ? "Fenster" : "", ""}))
            << "a fresh form";
        EXPECT_FALSE(ui::IsControlEnabled(kSendButton));
        // Typed cases start from an empty editor and are typed key by key. The typed CR arrives as
        // CR LF, as the expected content shows.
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
    // One stored file per case shows that the distinct times gave distinct names and nothing was
    // overwritten.
    EXPECT_EQ(static_cast<std::size_t>(QDir(m_serverDir).entryList(QDir::Files).size()),
              std::size(cases));
}

TEST_F(SubmissionUploadTest, ProgressShowsWhatTheServerTookAndAHundredOnlyOnceItStoredTheFile) {
    startWithCategoryIndex("Fenster\r\n");
    // The whole file fits into the sockets' buffers; this server takes about 50 KB a second.
    startScriptedServer("throttle-data");
    openForm();
    fillForm(kEntries, CodeOfLength(51200));
    // Only changes of value are recorded, so each list holds the sequence of states the control
    // passed through.
    std::vector<std::string> sizes;
    std::vector<std::string> percents;
    std::vector<int> positions;
    bool layoutChecked = false;
    sendUntilMessage([&] {
        // The watch also runs before the progress window exists, and it skips those turns.
        if (!ui::WindowExists(kProgressWindow)) {
            return;
        }
        // The layout is checked only once, on the first turn the progress window exists.
        if (!layoutChecked) {
            layoutChecked = true;
            EXPECT_EQ(ui::WindowTitle(kProgressWindow), "WinAPI-Code senden");
            EXPECT_EQ(ui::WindowWidth(kProgressWindow), 500);
            EXPECT_EQ(ui::WindowHeight(kProgressWindow), 140);
            EXPECT_TRUE(isCentredOn(kProgressWindow, kFormWindow));
            // While sending, both the form and the main window are disabled.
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
    // The message box stands over the final state.
    const QByteArray sent = submissionFile();
    expectMessages({successMessage()});
    EXPECT_EQ(ui::GetText(kPercentLabel), "100 %");
    // The bar counts bytes, so its final value is the submission file's size.
    EXPECT_EQ(ui::ProgressValue(kProgressBar), sent.size());
    // received.bin is compared only once the worker has ended and the windows are served.
    finishUpload();
    EXPECT_EQ(storedFile("received.bin"), sent);
    EXPECT_TRUE(layoutChecked);
    EXPECT_EQ(sizes.back(), text::Ansi("Größe: ") + std::to_string(sent.size()) + " Bytes");

    // Rising with what the server read, below a hundred until it confirmed the file: only the
    // last state seen, the confirmed one, may be full.
    if (percents.back() == "100 %") {
        percents.pop_back();
    }
    if (positions.back() == sent.size()) {
        positions.pop_back();
    }
    // atoi reads "42 %" as 42. The values may never fall or go above 99, and between counts those
    // strictly inside 0 to 99. For example, 0, 20, 50, 80, 99 gives 3, which passes.
    int previous = 0;
    int between = 0;
    for (const std::string& percent : percents) {
        ASSERT_TRUE(percent.ends_with(" %")) << percent;
        const int value = std::atoi(percent.c_str());
        EXPECT_GE(value, previous) << percent;
        EXPECT_LE(value, 99) << percent;
        between += value > 0 && value < 99 ? 1 : 0;
        previous = value;
    }
    EXPECT_GE(between, 3) << testing::PrintToString(percents);
    for (const int position : positions) {
        EXPECT_GE(position, 0);
        // Every bar position seen before the confirmation stays below the file's size.
        EXPECT_LT(position, sent.size());
    }
}

TEST_F(SubmissionUploadTest, AFastSuccessShowsAHundredUnderItsMessage) {
    startWithCategoryIndex("Fenster\r\n");
    startRealServer();
    openForm();
    fillForm(kEntries, "Debug 1");
    // On a fast server the transfer may end before any middle state is seen, but the message still
    // stands over 100 %.
    sendUntilMessage();
    expectMessages({successMessage()});
    EXPECT_EQ(ui::GetText(kPercentLabel), "100 %");
    finishUpload();
    expectBothClosed();
}

TEST_F(SubmissionUploadTest, AbbrechenStopsTheRunningTransferAndTheFormCanSendAgain) {
    startWithCategoryIndex("Fenster\r\n");
    // The server takes no data: the transfer runs until it is stopped, however slow the test.
    startScriptedServer("stall-data");
    openForm();
    fillForm(kEntries, CodeOfLength(51200));
    const std::vector<std::string> entered = formState();
    click(kSendButton);
    // Waiting for some progress makes sure the transfer is running before it is cancelled.
    ASSERT_TRUE(waitUntil([] { return ui::ProgressValue(kProgressBar) > 0; }));

    const auto start = std::chrono::steady_clock::now();
    click(kProgressCancel);
    // Cancelling must return within two seconds, even though the server never takes the data.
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
    // The same unchanged form is sent again for each case, and each failure must bring it back
    // unchanged and usable.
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

TEST_F(SubmissionUploadTest, AMultiLinePassiveReplyIsReadFromItsLastLine) {
    startWithCategoryIndex("Fenster\r\n");
    startScriptedServer("split-pasv");
    openForm();
    fillForm(kEntries, "Debug 1");
    sendAndWait();
    expectMessages({successMessage()});
    // received.bin must equal the submission file byte for byte, so the transfer went to the right
    // data port.
    EXPECT_EQ(storedFile("received.bin"), submissionFile());
}

TEST_F(SubmissionUploadTest, UsersSharingTheTemporaryFolderEachWriteInAFolderOfTheirOwn) {
    // A second user can only be run from root, so the test is skipped otherwise.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a second user takes root's rights";
    }
    startWithCategoryIndex("Fenster\r\n");
    startRealServer();
    // No TEMP and no XDG_RUNTIME_DIR: the shared temporary folder is the place.
    const QString shared = m_root + "/tmp";
    QDir().mkpath(shared);
    // Mode 01777 makes the folder sticky and writable by everyone, like a shared temporary folder.
    // ScopedEnvironment restores the three variables when the test ends.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const testsupport::ScopedEnvironment environment({"TEMP", "XDG_RUNTIME_DIR", "TMPDIR"});
    qunsetenv("TEMP");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(shared));
    // Our private folder is named after our own effective user id.
    const QString ours = shared + QStringLiteral("/quellhort-%1").arg(::geteuid());
    const QString other = m_root + "/andere";
    QDir().mkpath(other);

    // Another user left the shared file of the old name and made a folder under ours.
    const std::string theirs = testsupport::RunUnprivileged(other, [&] {
        QFile old(shared + "/qhort_sendcode.pb");
        const bool written = old.open(QIODevice::WriteOnly) && old.write("fremd") == 5;
        old.close();
        const std::optional<QString> own = platform::PrivateTempFolder();
        // The result is empty if any step failed: writing the old shared file, getting its own
        // folder, or creating ours first.
        return written && QDir().mkdir(ours) && own ? own->toStdString() : std::string();
    });
    // The other user's private folder carries that user's own id, not ours.
    EXPECT_EQ(theirs, (shared + "/quellhort-65534").toStdString());
    openForm();
    fillForm(kEntries, "Debug 1");
    const std::vector<std::string> entered = formState();
    sendAndWait();
    // With our folder created by someone else, the file is not written there. The temp-folder
    // error shows, nothing reaches the server, and the form comes back.
    expectMessages({tempFolderFailedMessage()});
    EXPECT_FALSE(serverHas(kRemoteName));
    expectFormBack(entered);

    // Once that folder is gone, ours is made, closed to everybody else.
    ASSERT_TRUE(QDir(ours).removeRecursively());
    ui::testing::ClearShownMessages();
    sendAndWait();
    expectMessages({successMessage()});
    const QString file = ours + "/qhort_sendcode.pb";
    EXPECT_EQ(storedFile(kRemoteName), testsupport::ReadBytes(file));
    struct stat folderInfo {};
    struct stat fileInfo {};
    ASSERT_EQ(::stat(QFile::encodeName(ours).constData(), &folderInfo), 0);
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &fileInfo), 0);
    EXPECT_EQ(folderInfo.st_uid, ::geteuid());
    // The folder must be ours with mode 0700, and the file must have mode 0600.
    EXPECT_EQ(folderInfo.st_mode & 07777, 0700u);
    EXPECT_EQ(fileInfo.st_mode & 07777, 0600u);
    const std::string read = testsupport::RunUnprivileged(other, [&] {
        QFile submission(file);
        return submission.open(QIODevice::ReadOnly) ? std::string("gelesen") : std::string();
    });
    // The other user must fail to open our submission file.
    EXPECT_EQ(read, "");
    // The other user's file at the old shared name is left untouched.
    EXPECT_EQ(testsupport::ReadBytes(shared + "/qhort_sendcode.pb"), "fremd");
}

TEST_F(SubmissionUploadTest, AnUnwritableTemporaryFolderStopsBeforeAnyNetworkActivity) {
    startWithCategoryIndex("Fenster\r\n");
    startScriptedServer("normal");
    writeFile("KeinOrdner", "eine Datei, wo ein Ordner sein sollte");
    // TEMP names a regular file, so no folder can be made there.
    qputenv("TEMP", path("KeinOrdner").toUtf8());
    openForm();
    fillForm(kEntries, "Debug 1");
    const std::vector<std::string> entered = formState();
    sendAndWait();
    expectMessages({tempFolderFailedMessage()});
    // No commands.log means the scripted server never received a command.
    EXPECT_FALSE(serverHas("commands.log"));
    expectFormBack(entered);
}

TEST_F(SubmissionUploadTest, ACodeTheFullDiskCutsIsNotSentNorAnOldOneInItsPlace) {
    startWithCategoryIndex("Fenster\r\n");
    startScriptedServer("normal");
    // The file of an earlier submission, which must not go out under the new entries.
    testsupport::WriteBytes(m_root + "/Temp/qhort_sendcode.pb", "; die alte Einreichung");
    openForm();
    // These roughly 3,000 bytes are more than the 1,024-byte limit below allows, so writing the
    // file is cut short.
    fillForm(kEntries, "; " + std::string(3000, 'x'));
    const std::vector<std::string> entered = formState();
    {
        // The limit holds only inside this block, so the send's write hits it but the checks
        // afterwards do not.
        const testsupport::FileSizeLimit fullDisk(1024);
        sendAndWait();
    }
    expectMessages({tempFolderFailedMessage()});
    // The old file was not sent in place of the new one: no command reached the server.
    EXPECT_FALSE(serverHas("commands.log"));
    expectFormBack(entered);
}

}  // namespace
}  // namespace submissiontest
