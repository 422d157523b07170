// The update worker through the real window: the checks of steps 1 to 4, the two passes over the
// index with their counters and texts, the questions and their answers, the requests as the
// server read them, and names that would leave the program directory.

#include "UpdaterWindow.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "support/UpdaterFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace updatertest {
namespace {

using text::Ansi;
using ui::Answer;
using ui::MessageButtons;
using ui::MessageIcon;
using ui::testing::QueueAnswer;
using ui::testing::ShownMessage;

// Runs the updater window from start to end on top of UpdaterFixture. Each test writes files into
// the program folder, publishes files and an index on the local server, and queues answers for the
// message boxes. It then runs the updater and compares the six step icons, the messages shown, the
// labels and progress bar, the files on disk and the server's request log. Failure and the three
// ShownMessage constants are the expected messages that many tests share. Tests with several cases
// call resetRun between runs, and forgetRequests or removed local and served files keep one case's
// state out of the next.
ShownMessage Failure(const char* utf8Text) {
    return Message("Fehler", utf8Text, MessageIcon::Error, MessageButtons::Ok);
}

// Shown when no record of the index counts as changed; a Yes to it starts Quellhort again, as
// WithoutChangedSizesThereIsNoNewVersion checks through m_started.
const ShownMessage kNoNewVersion =
    Message("Vedezorevavaze",
            "Keine neue Version vorhanden.\rMöchten Sie die Software jetzt wieder starten?",
            MessageIcon::Information, MessageButtons::YesNo);
// Follows an update question answered No; the second queued answer decides whether Quellhort is
// started.
const ShownMessage kStartAgain =
    Message("Vedezorevavaze", "Möchten Sie die Software jetzt wieder starten?",
            MessageIcon::Information, MessageButtons::YesNo);
// Expected once every changed file was downloaded after a Yes to the update question.
const ShownMessage kUpdated = Message("Vedezorevavaze",
                                      "Die Software wurde erfolgreich aktualisiert.\rMöchten Sie "
                                      "die aktualisierte Software jetzt starten?",
                                      MessageIcon::Question, MessageButtons::YesNo);

// Adds request counting and a snapshot of the test's folder to the fixture, for tests that compare
// whole runs.
class UpdateTest : public UpdaterFixture {
protected:
    void SetUp() override {
        UpdaterFixture::SetUp();
        // The updater is installed after the fixture's own setup, so every test starts with it in
        // the program folder.
        installUpdater();
    }

    // How often the server was asked for a path.
    int requestCount(const std::string& path) const { return requests().count(request(path)); }

    // With the log deleted, the next requests() shows only the following run's requests, so a case
    // in a loop does not see those of earlier cases.
    void forgetRequests() const { QFile::remove(m_root + "/requests.log"); }

    // Every file below the test's folder but the server's and its log, by its path below the
    // test's folder, with its content.
    std::map<QString, QByteArray> filesOfTheTest() const {
        // The server folder changes with every publish and the log with every request, so both are
        // dropped; what remains is only what the updater could have written.
        std::map<QString, QByteArray> files = testsupport::FolderContents(m_root);
        std::erase_if(files, [](const auto& file) {
            return file.first.startsWith("Server/") || file.first.endsWith("requests.log");
        });
        return files;
    }
};

// Each letter case of the program name is tried in turn; the running copy is killed and its file
// removed before the next pass, so only one such program runs at a time.
TEST_F(UpdateTest, AQuellhortOfThisFolderUnderAnyLetterCaseStopsStepOne) {
    // A short grace keeps the wait brief before step one reports the running program.
    m_options.quellhortGraceMs = 200;
    const QString name = QString::fromStdString(m_options.quellhortProgram);
    for (const QString& running : {name, name.toUpper(), name.toLower()}) {
        runProgramNamed(running, 30);
        ASSERT_TRUE(runUpdater()) << running.toStdString();
        EXPECT_EQ(stepIcons(), "F-----");
        EXPECT_EQ(messages(), std::vector{Failure("Es wurde festgestellt, dass die Anwendung "
                                                  "''Quellhort'' noch läuft.\rBitte beenden Sie "
                                                  "diese Anwendung.")});
        // The kill and the removal happen before resetRun so that the next letter case starts with
        // no program of the old name.
        m_programs.back()->kill();
        QFile::remove(path(running));
        resetRun();
    }
    // After all three runs the log is still empty, because step one stops the update before the
    // server is asked.
    EXPECT_EQ(requests(), "");
}

// Another installation's Quellhort, or another user's, holds no update of this one.
TEST_F(UpdateTest, AQuellhortOfAnotherFolderDoesNotStopTheUpdate) {
    // An empty index lets the run reach the no-new-version question, which shows that neither
    // running copy held it back.
    publish("Index.ini", "");
    m_options.quellhortGraceMs = 200;
    const QString name = QString::fromStdString(m_options.quellhortProgram);
    // One copy runs in a folder beside the installation and one in a subfolder of the program
    // folder; neither runs from the program folder itself.
    runProgramNamed(name, 30, m_root + "/Andere Installation");
    runProgramNamed(name, 30, m_programDir + "/Unterordner");
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(stepIcons(), "DDDDP-");
    EXPECT_EQ(messages(), std::vector{kNoNewVersion});
}

TEST_F(UpdateTest, AQuellhortEndingWithinItsGraceIsWaitedFor) {
    publish("Index.ini", "");
    // A program that ends soon after it starts, long before the 10000 ms grace runs out.
    runProgramNamed(QString::fromStdString(m_options.quellhortProgram), 0.5);
    m_options.quellhortGraceMs = 10000;
    // The program must still be running when the updater starts, or the wait for it would not be
    // exercised.
    ASSERT_TRUE(m_programs.back()->running());
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(stepIcons(), "DDDDP-");
    EXPECT_EQ(messages(), std::vector{kNoNewVersion});
}

TEST_F(UpdateTest, NoNetworkStopsStepTwo) {
    // With the network reported as down, step two fails and the server is never asked.
    m_networkConnected = false;
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(stepIcons(), "DF----");
    EXPECT_EQ(messages(), std::vector{Failure("Fehler beim Überprüfen der Internetverbindung.")});
    EXPECT_EQ(requests(), "");
}

TEST_F(UpdateTest, AServerOutOfReachStopsStepThree) {
    // Listening and then closing yields a local port that nobody listens on; port 0 is the second
    // address that cannot be reached.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const std::string closedPort = std::to_string(closed.serverPort());
    closed.close();
    for (const std::string& server :
         {"http://127.0.0.1:" + closedPort, std::string("http://127.0.0.1:0")}) {
        writeConfiguration(server);
        ASSERT_TRUE(runUpdater()) << server;
        EXPECT_EQ(stepIcons(), "DDF---");
        EXPECT_EQ(messages(), std::vector{Failure("Fehler beim Überprüfen des Servers.")});
        resetRun();
    }
}

TEST_F(UpdateTest, AnIndexNotReceivedStopsStepFourAndKeepsTheOldOne) {
    // An old index must survive the failed download byte for byte.
    writeFile("Index.ini", "alt");
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(stepIcons(), "DDDF--");
    EXPECT_EQ(messages(), std::vector{Failure("Fehler beim Downloaden der Index-Datei.")});
    EXPECT_EQ(readFile("Index.ini"), "alt");
    // The server notice is asked first; its failure is not reported.
    EXPECT_EQ(requests(),
              request(kServedFolder + "update.php") + request(kServedFolder + "Index.ini"));
}

TEST_F(UpdateTest, WithoutChangedSizesThereIsNoNewVersion) {
    // The local Quellhort matches the fingerprint in the second case, so that record counts as
    // unchanged.
    writeFile("Quellhort", "Programm");
    struct Case {
        QByteArray index;
        Answer answer;
    };
    // Case one is an empty index. Case two has size 4000 but a matching fingerprint, so the total
    // is 0, and its answer No starts nothing. Case three has two changed records sized 0 and "
    // -0", so the total is 0 again and there is still no new version.
    const Case cases[] = {
        {"", Answer::Yes},
        {IndexRecord("Quellhort", Md5("Programm"), "4000"), Answer::No},
        // Changed files of size 0 alone: the total decides, not the count.
        {IndexRecord("Quellhort", Md5("neu"), "0") + IndexRecord("Neu.txt", Md5("x"), " -0"),
         Answer::Yes},
    };
    // Neu.txt is on the server but must never be fetched, because no case leads to a download.
    publish("Neu.txt", "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index.toStdString());
        publish("Index.ini", c.index);
        forgetRequests();
        QueueAnswer(c.answer);
        ASSERT_TRUE(runUpdater());
        EXPECT_EQ(stepIcons(), "DDDDP-");
        EXPECT_EQ(messages(), std::vector{kNoNewVersion});
        // A Yes to kNoNewVersion starts Quellhort once; a No starts nothing.
        EXPECT_EQ(m_started.size(), c.answer == Answer::Yes ? 1u : 0u);
        // No download began, so the labels keep their bare captions and name no file.
        EXPECT_EQ(ui::GetText(updater::kFileLabel), "Datei:");
        EXPECT_EQ(ui::GetText(updater::kSizeLabel), Ansi("Größe:"));
        EXPECT_EQ(requests(),
                  request(kServedFolder + "update.php") + request(kServedFolder + "Index.ini"));
        resetRun();
    }
    // After all three runs, nothing in the program folder has changed.
    EXPECT_EQ(readFile("Quellhort"), "Programm");
    EXPECT_FALSE(exists("Neu.txt"));
}

TEST_F(UpdateTest, TheUpdateSizeInBytesOrKilobytesAndTheAnswerNo) {
    struct Case {
        std::vector<const char*> sizes;
        const char* sizeText;
        Answer startAgain;
    };
    // The size text divides by 1024 and drops the rest: 1023 stays in bytes, 1000 + 24 = 1024
    // gives 1 KB, and 2047 / 1024 is about 1.99, which also gives 1 KB.
    const Case cases[] = {
        {{"1023"}, "1023 Bytes", Answer::Yes},
        {{"1000", "24"}, "1 KB", Answer::No},
        {{"2047"}, "1 KB", Answer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeText);
        QByteArray index;
        // Each size becomes its own record, named after a file that does not exist locally, so
        // every record counts as changed.
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            index += IndexRecord("Datei" + std::to_string(i), Md5("neu"), c.sizes[i]);
        }
        publish("Index.ini", index);
        // The first answer declines the update question and the second answers kStartAgain.
        QueueAnswer(Answer::No);
        QueueAnswer(c.startAgain);
        ASSERT_TRUE(runUpdater());
        EXPECT_EQ(stepIcons(), "DDDDP-");
        EXPECT_EQ(messages(), (std::vector{UpdateQuestion(c.sizeText), kStartAgain}));
        EXPECT_EQ(m_started.size(), c.startAgain == Answer::Yes ? 1u : 0u);
        // Declining the update downloads nothing.
        EXPECT_FALSE(exists("Datei0"));
        resetRun();
    }
}

// The files are fingerprinted on several threads, some records at a time: every record counts
// once, however the records fall into those groups.
TEST_F(UpdateTest, EveryRecordOfALongIndexIsCountedOnce) {
    // 150 records are spread over the fingerprinting groups. Every third one (i % 3 == 0, so 50
    // records) has a changed fingerprint, and the total must be 50 × 10 = 500 Bytes.
    QByteArray index;
    for (int i = 0; i < 150; ++i) {
        const std::string name = "Datei" + std::to_string(i);
        writeFile(QString::fromStdString(name), QByteArray::fromStdString("alt " + name));
        const bool changed = i % 3 == 0;
        index += IndexRecord(name, Md5(QByteArray::fromStdString(changed ? "neu" : "alt " + name)),
                             "10");
    }
    publish("Index.ini", index);
    // The update is declined and so is the restart; only the counted total matters here.
    QueueAnswer(Answer::No);
    QueueAnswer(Answer::No);
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(stepIcons(), "DDDDP-");
    EXPECT_EQ(messages(), (std::vector{UpdateQuestion("500 Bytes"), kStartAgain}));
    EXPECT_EQ(ui::GetText(updater::kFileLabel), "Datei:");
}

TEST_F(UpdateTest, ChangedAndMissingFilesAreDownloadedIntoTheirFolders) {
    // Names in the index use backslashes and ANSI bytes, while the local and served names are
    // UTF-8 with slashes.
    const std::string umlautName = Ansi("Bilder\\Größe 1.png");
    writeFile("Quellhort", "Programm");
    writeFile("Daten.txt", "alt");
    publish("Quellhort", "Programm");
    publish("Daten.txt", "neu\r\n");
    publish("Sub/Dir/Neu.txt", "ganz neu");
    publish(QString::fromUtf8("Bilder/Größe 1.png"), "PNG");
    publish("update.php", "Danke");
    // Quellhort matches, so the total is 10 + 20 + 30 = 60 Bytes, three files are fetched, and the
    // progress bar ends at 3.
    const QByteArray index = IndexRecord("Quellhort", Md5("Programm"), "8") +
                             IndexRecord("Daten.txt", Md5("neu\r\n"), "10") +
                             IndexRecord("Sub\\Dir\\Neu.txt", Md5("ganz neu"), "20") +
                             IndexRecord(umlautName, Md5("PNG"), "30");
    publish("Index.ini", index);
    QueueAnswer(Answer::Yes);
    QueueAnswer(Answer::Yes);
    ASSERT_TRUE(runUpdater());

    EXPECT_EQ(messages(), (std::vector{UpdateQuestion("60 Bytes"), kUpdated}));
    // Quellhort is started from the program folder after the Yes to kUpdated.
    EXPECT_EQ(m_started, std::vector<QString>{m_programDir + "/Quellhort"});
    EXPECT_EQ(m_ends, 1);
    EXPECT_EQ(stepIcons(), "DDDDDD");
    EXPECT_EQ(readFile("Daten.txt"), "neu\r\n");
    EXPECT_EQ(readFile("Sub/Dir/Neu.txt"), "ganz neu");
    EXPECT_EQ(readFile(QString::fromUtf8("Bilder/Größe 1.png")), "PNG");
    // After a complete update, the local index is replaced by the served one.
    EXPECT_EQ(readFile("Index.ini"), index);
    // The server notice's answer is stored in Temp/qhx.tmp.
    EXPECT_EQ(testsupport::ReadBytes(m_root + "/Temp/qhx.tmp"), "Danke");
    EXPECT_EQ(ui::ProgressValue(updater::kProgressBar), 3);
    EXPECT_EQ(ui::GetText(updater::kPercentLabel), "100 %");
    // The labels show the last file: its name without its folders, its size, and a remaining count
    // that still includes that file.
    EXPECT_EQ(ui::GetText(updater::kFileLabel), Ansi("Datei: Größe 1.png"));
    EXPECT_EQ(ui::GetText(updater::kSizeLabel), Ansi("Größe: 30 Bytes"));
    EXPECT_EQ(ui::GetText(updater::kRemainingLabel), "Verbleibende Dateien: 1 (30 Bytes)");
    // Requests come in index order; the UTF-8 name is percent-encoded, with the blank as %20.
    EXPECT_EQ(requests(), request(kServedFolder + "update.php") +
                              request(kServedFolder + "Index.ini") +
                              request(kServedFolder + "Daten.txt") +
                              request(kServedFolder + "Sub/Dir/Neu.txt") +
                              request(kServedFolder + "Bilder/Gr%C3%B6%C3%9Fe%201.png"));
}

TEST_F(UpdateTest, AnUpperCaseFingerprintIsDownloadedOnEveryRun) {
    publish("Gross.txt", "x");
    publish("Klein.txt", "y");
    // The record for Gross.txt carries its fingerprint in upper case letters.
    publish(
        "Index.ini",
        IndexRecord("Gross.txt", QByteArray::fromStdString(Md5("x")).toUpper().toStdString(), "1") +
            IndexRecord("Klein.txt", Md5("y"), "1"));
    // In the first run both files are missing, so 1 + 1 = 2 Bytes. In the second run Klein.txt
    // matches, but Gross.txt still counts as changed (1 Bytes), so the local comparison treats the
    // upper case fingerprint as different and the file is fetched again.
    for (const char* size : {"2 Bytes", "1 Bytes"}) {
        QueueAnswer(Answer::Yes);
        ASSERT_TRUE(runUpdater());
        EXPECT_EQ(messages(), (std::vector{UpdateQuestion(size), kUpdated}));
        resetRun();
    }
    EXPECT_EQ(requestCount(kServedFolder + "Gross.txt"), 2);
    EXPECT_EQ(requestCount(kServedFolder + "Klein.txt"), 1);
}

TEST_F(UpdateTest, RemainingFilesCountTheFileBeingDownloadedAndAFailureStops) {
    const char* const names[] = {"A.txt", "B.txt", "C.txt"};
    QByteArray index;
    for (int i = 0; i < 3; ++i) {
        // Sizes 100, 200 and 300 make a total of 600 Bytes.
        index += IndexRecord(names[i], Md5("neu"), std::to_string(100 * (i + 1)));
    }
    publish("Index.ini", index);
    struct Case {
        int missing;  // the file the server does not have
        const char* remaining;
        const char* percent;
        const char* size;
    };
    // The remaining count includes the failing file: with missing 1, B and C remain, 200 + 300 =
    // 500 Bytes. The percent is files done over three, truncated, so 1/3 gives 33 % and 2/3 gives
    // 66 %.
    const Case cases[] = {
        {0, "Verbleibende Dateien: 3 (600 Bytes)", "0 %", "Größe: 100 Bytes"},
        {1, "Verbleibende Dateien: 2 (500 Bytes)", "33 %", "Größe: 200 Bytes"},
        {2, "Verbleibende Dateien: 1 (300 Bytes)", "66 %", "Größe: 300 Bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // Every run starts with all local files old; only the case's missing file is taken off the
        // server.
        for (int i = 0; i < 3; ++i) {
            writeFile(names[i], "alt");
            if (i == c.missing) {
                QFile::remove(m_root + "/Server/vedezorevavaze/quellhort/" + names[i]);
            } else {
                publish(names[i], "neu");
            }
        }
        QueueAnswer(Answer::Yes);
        ASSERT_TRUE(runUpdater());
        EXPECT_EQ(messages(),
                  (std::vector{UpdateQuestion("600 Bytes"), DownloadFailure(names[c.missing])}));
        EXPECT_EQ(stepIcons(), "DDDDDP");
        EXPECT_EQ(ui::GetText(updater::kRemainingLabel), c.remaining);
        EXPECT_EQ(ui::GetText(updater::kPercentLabel), c.percent);
        EXPECT_EQ(ui::GetText(updater::kFileLabel), std::string("Datei: ") + names[c.missing]);
        EXPECT_EQ(ui::GetText(updater::kSizeLabel), Ansi(c.size));
        // The progress bar equals the number of files finished before the failure.
        EXPECT_EQ(ui::ProgressValue(updater::kProgressBar), c.missing);
        for (int i = 0; i < 3; ++i) {
            // Files before the missing one were replaced, while it and those after it stay old, so
            // the update stops at the first failure.
            EXPECT_EQ(readFile(names[i]), i < c.missing ? "neu" : "alt") << names[i];
        }
        EXPECT_TRUE(m_started.empty());
        resetRun();
    }
}

TEST_F(UpdateTest, ARecordCutShortReadsItsMissingLinesAsEmpty) {
    publish("Voll.txt", "voll");
    publish("Kurz.txt", "kurz");
    struct Case {
        QByteArray lastRecord;
        const char* sizeText;
        bool downloaded;
    };
    const Case cases[] = {
        // Fingerprint but no size: changed, counted, adds nothing to the total.
        {QByteArray::fromStdString("Kurz.txt\r\n" + Md5("kurz")), "100 Bytes", true},
        {QByteArray::fromStdString("Kurz.txt\r\n" + Md5("kurz") + "\r\n"), "100 Bytes", true},
        // Name only: the empty fingerprint matches the missing file's.
        {"Kurz.txt", "100 Bytes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastRecord.toStdString());
        // Both local files are removed, so every case starts with them missing.
        QFile::remove(path("Voll.txt"));
        QFile::remove(path("Kurz.txt"));
        // The last record is appended raw, so the index ends before all of that record's lines.
        publish("Index.ini", IndexRecord("Voll.txt", Md5("voll"), "100") + c.lastRecord);
        QueueAnswer(Answer::Yes);
        ASSERT_TRUE(runUpdater());
        EXPECT_EQ(messages(), (std::vector{UpdateQuestion(c.sizeText), kUpdated}));
        EXPECT_EQ(readFile("Voll.txt"), "voll");
        EXPECT_EQ(exists("Kurz.txt"), c.downloaded);
        // The progress bar counts downloaded files: 2 when Kurz.txt is fetched, 1 when only
        // Voll.txt is.
        EXPECT_EQ(ui::ProgressValue(updater::kProgressBar), c.downloaded ? 2 : 1);
        resetRun();
    }
}

TEST_F(UpdateTest, AProgramFileInUseStopsTheUpdateWithItsName) {
    // The file of a program that runs is not replaced.
    ASSERT_TRUE(QFile::copy("/bin/sleep", path("Werkzeug")));
    // The copied binary runs from the program folder, so its file is in use during the update.
    testsupport::ChildProcess running;
    ASSERT_TRUE(running.start(path("Werkzeug"), {"30"}));
    const QByteArray program = readFile("Werkzeug");
    writeFile("Vorher.txt", "alt");
    publish("Vorher.txt", "neu");
    publish("Werkzeug", "neues Werkzeug");
    // Vorher.txt comes first in the index, so it is replaced before Werkzeug fails; the total is 3
    // + 14 = 17 Bytes.
    publish("Index.ini", IndexRecord("Vorher.txt", Md5("neu"), "3") +
                             IndexRecord("Werkzeug", Md5("neues Werkzeug"), "14"));
    QueueAnswer(Answer::Yes);
    ASSERT_TRUE(runUpdater());
    // The child is stopped as soon as the updater has ended, before the checks.
    running.kill();
    EXPECT_EQ(messages(), (std::vector{UpdateQuestion("17 Bytes"), DownloadFailure("Werkzeug")}));
    EXPECT_EQ(stepIcons(), "DDDDDP");
    EXPECT_EQ(readFile("Vorher.txt"), "neu");
    // The running binary keeps its original bytes.
    EXPECT_EQ(readFile("Werkzeug"), program);
}

TEST_F(UpdateTest, NamesThatLeaveTheProgramDirectoryAreNeverWritten) {
    // Absolute names point into the test's folder, so a fault would show there.
    const std::string outside = m_root.toStdString() + "/Draussen.txt";
    // The same absolute path with backslashes, the separator used by the index.
    std::string backslashed = outside;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    // These names climb out of the folder, are absolute, hold an empty segment, end in a
    // separator, contain a tab, or are empty; every one must stop the update with
    // DownloadFailure(name).
    const std::string names[] = {
        "..\\Draussen.txt",    "Sub\\..\\..\\Draussen.txt",
        "../Draussen.txt",     outside,
        backslashed,           "C:\\Draussen.txt",
        "Sub\\\\Draussen.txt", "Sub\\",
        "Draussen\t.txt",      "",
    };
    // Draussen.txt is on the server, so only the check of its name keeps it from being fetched.
    publish("Draussen.txt", "fremd");
    writeFile("Vorher.txt", "alt");
    publish("Vorher.txt", "neu");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        writeFile("Vorher.txt", "alt");
        // The snapshot taken before the run is what the folder must look like afterwards, except
        // for the index and Vorher.txt.
        const std::map<QString, QByteArray> before = filesOfTheTest();
        forgetRequests();
        publish("Index.ini",
                IndexRecord("Vorher.txt", Md5("neu"), "3") + IndexRecord(name, Md5("fremd"), "5"));
        QueueAnswer(Answer::Yes);
        ASSERT_TRUE(runUpdater());
        EXPECT_EQ(messages(), (std::vector{UpdateQuestion("8 Bytes"), DownloadFailure(name)}));
        // Only the index and the file before it have changed; the name was never asked for.
        std::map<QString, QByteArray> expected = before;
        expected["Programm/Index.ini"] = readFile("Index.ini");
        expected["Programm/Vorher.txt"] = "neu";
        EXPECT_EQ(filesOfTheTest(), expected);
        EXPECT_EQ(requests(), request(kServedFolder + "update.php") +
                                  request(kServedFolder + "Index.ini") +
                                  request(kServedFolder + "Vorher.txt"));
        resetRun();
    }
    // Nothing was written beside the program folder on any run.
    EXPECT_FALSE(QFileInfo::exists(m_root + "/Draussen.txt"));
    // Grafiken stays the only subfolder, so names such as "Sub\\" created no folders.
    EXPECT_EQ(QDir(m_programDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"Grafiken"});
}

// Sizes and totals past 2 GB and 4 GB count in 64 bits: neither a negative total nor one that
// adds up to nothing.
TEST_F(UpdateTest, SizesPastThirtyOneBitsAddUpAsTheyAre) {
    struct Case {
        std::vector<const char*> sizes;
        const char* sizeText;
        const char* lastRemaining;
    };
    // Sizes are divided by 1024 in 64 bits: 3000000000 / 1024 = 2929687 KB and 2^32 / 1024 =
    // 4194304 KB. Two sizes of 2^31 add up to 2^32, which a 32-bit sum would wrap to 0. For the
    // last file, the remaining count shows its own 2^31 / 1024 = 2097152 KB.
    const Case cases[] = {
        {{"3000000000"}, "2929687 KB", "Verbleibende Dateien: 1 (2929687 KB)"},
        {{"4294967296"}, "4194304 KB", "Verbleibende Dateien: 1 (4194304 KB)"},
        {{"2147483648", "2147483648"}, "4194304 KB", "Verbleibende Dateien: 1 (2097152 KB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeText);
        QByteArray index;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const std::string name = "Gross" + std::to_string(i) + ".bin";
            // The local copy is removed, so every record counts as changed.
            QFile::remove(path(QString::fromStdString(name)));
            publish(QString::fromStdString(name), "neu");
            index += IndexRecord(name, Md5("neu"), c.sizes[i]);
        }
        publish("Index.ini", index);
        QueueAnswer(Answer::Yes);
        ASSERT_TRUE(runUpdater());
        EXPECT_EQ(messages(), (std::vector{UpdateQuestion(c.sizeText), kUpdated}));
        EXPECT_EQ(ui::GetText(updater::kRemainingLabel), c.lastRemaining);
        // The index sizes are used as they stand; the served files themselves hold only three
        // bytes.
        EXPECT_EQ(readFile("Gross0.bin"), "neu");
        resetRun();
    }
}

// Each file is taken only as its record's fingerprint says, whether the index is signed or not:
// letters of the fingerprint in either case.
TEST_F(UpdateTest, EveryDownloadIsCheckedAgainstItsFingerprint) {
    writeFile("Daten.txt", "alt");
    publish("Daten.txt", "neu");
    const struct {
        const char* what;
        std::string fingerprint;
        bool taken;
    } cases[] = {
        {"lower case", Md5("neu"), true},
        {"upper case", QByteArray::fromStdString(Md5("neu")).toUpper().toStdString(), true},
        {"of other bytes", Md5("anders"), false},
        {"not a fingerprint", "neu", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the old local file and an empty request log.
        writeFile("Daten.txt", "alt");
        forgetRequests();
        publish("Index.ini", IndexRecord("Daten.txt", c.fingerprint, "3"));
        QueueAnswer(Answer::Yes);
        ASSERT_TRUE(runUpdater());
        // A download whose bytes do not match its record is refused, and the old file is kept.
        EXPECT_EQ(messages(), (std::vector{UpdateQuestion("3 Bytes"),
                                           c.taken ? kUpdated : DownloadFailure("Daten.txt")}));
        EXPECT_EQ(readFile("Daten.txt"), c.taken ? "neu" : "alt");
        resetRun();
    }
}

// New files and folders get what the umask leaves of rw (rwx for programs and folders); a
// replaced file keeps its own mode.
TEST_F(UpdateTest, NewFilesAndFoldersFollowTheUmask) {
    // A shell script stands for a program, so it is expected to get the rwx mode.
    const QByteArray program = "#!/bin/sh\necho neu\n";
    publish("Neu/Programm", program);
    publish("Neu/Daten.txt", "neu");
    publish("Alt.txt", "neu");
    publish("Index.ini", IndexRecord("Neu\\Programm", Md5(program), "20") +
                             IndexRecord("Neu\\Daten.txt", Md5("neu"), "3") +
                             IndexRecord("Alt.txt", Md5("neu"), "3"));
    const auto modeOf = [this](const char* relative) {
        // info starts zeroed, and only the permission bits are compared (st_mode & 07777).
        struct stat info {};
        ::stat(QFile::encodeName(path(relative)).constData(), &info);
        return info.st_mode & 07777;
    };
    const struct {
        mode_t umask;
        mode_t program;
        mode_t file;
    } cases[] = {{022, 0755, 0644}, {077, 0700, 0600}, {027, 0750, 0640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        // Neu is removed so it is created anew, and Alt.txt is reset to 0664 so that the mode it
        // keeps can be seen.
        QDir(path("Neu")).removeRecursively();
        writeFile("Alt.txt", "alt");
        ::chmod(QFile::encodeName(path("Alt.txt")).constData(), 0664);
        // The process umask is changed only around the run and restored before the ASSERT, because
        // a failed ASSERT returns and would otherwise leave it for later tests.
        const mode_t previous = ::umask(c.umask);
        QueueAnswer(Answer::Yes);
        const bool ended = runUpdater();
        ::umask(previous);
        ASSERT_TRUE(ended);
        EXPECT_EQ(stepIcons(), "DDDDDD");
        // The new folder gets the program mode, rwx less the umask.
        EXPECT_EQ(modeOf("Neu"), c.program);
        EXPECT_EQ(modeOf("Neu/Programm"), c.program);
        EXPECT_EQ(modeOf("Neu/Daten.txt"), c.file);
        // The replaced file keeps the 0664 it had, whatever the umask.
        EXPECT_EQ(modeOf("Alt.txt"), 0664u);
        resetRun();
    }
}

// A Verzeichnis with blanks and umlauts is asked for percent-encoded, as file names are.
TEST_F(UpdateTest, TheVerzeichnisIsPercentEncodedInEveryAddress) {
    // The served folder's name has blanks and an umlaut; the configuration gives the same name in
    // ANSI.
    const QString folder = m_root + QString::fromUtf8("/Server/vedezorevavaze/Mein Ordner ä/");
    testsupport::WriteBytes(folder + "Neu.txt", "neu");
    testsupport::WriteBytes(folder + "Index.ini", IndexRecord("Neu.txt", Md5("neu"), "3"));
    writeConfiguration(serverAddress(), Ansi("Mein Ordner ä"));
    QueueAnswer(Answer::Yes);
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(messages(), (std::vector{UpdateQuestion("3 Bytes"), kUpdated}));
    EXPECT_EQ(readFile("Neu.txt"), "neu");
    const std::string served = "/vedezorevavaze/Mein%20Ordner%20%C3%A4/";
    EXPECT_EQ(requests(), request(served + "update.php") + request(served + "Index.ini") +
                              request(served + "Neu.txt"));
}

// The server notice's answer is not used: a server that keeps it going holds the update for
// the notice's own time only.
TEST_F(UpdateTest, AServerNoticeThatNeverEndsHoldsTheUpdateOnlyForItsTime) {
    // The server dribbles its answer to update.php, so that request never ends on its own.
    startServer({"--dribble", "update.php"});
    writeConfiguration(serverAddress());
    publish("Index.ini", "");
    // The notice gets 500 ms, less than the 2000 ms timeouts, and the whole run must end within
    // the 5000 passed to runUpdater, with no new version found.
    m_options.noticeMs = 500;
    m_options.timeouts = {2000, 2000};
    ASSERT_TRUE(runUpdater(5000));
    EXPECT_EQ(stepIcons(), "DDDDP-");
    EXPECT_EQ(messages(), std::vector{kNoNewVersion});
    // A notice that was cut off leaves no qhx.tmp behind.
    EXPECT_FALSE(QFileInfo::exists(m_root + "/Temp/qhx.tmp"));
}

// Started by Quellhort's update command, the updater brings Quellhort back after a failure;
// not when Quellhort itself still runs, and not when it was started otherwise.
TEST_F(UpdateTest, AfterAFailureQuellhortIsStartedAgainWhenItStartedTheUpdater) {
    // Listening and then closing yields a local port that nobody listens on, for the cases without
    // a server.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const std::string closedAddress = "http://127.0.0.1:" + std::to_string(closed.serverPort());
    closed.close();
    struct Case {
        const char* what;
        bool startedByQuellhort;
        std::function<void()> prepare;
        bool startsQuellhort;
    };
    const QString quellhort = QString::fromStdString(m_options.quellhortProgram);
    // Only the cases where Quellhort still runs, or where the updater was started otherwise,
    // expect no restart.
    const std::vector<Case> cases = {
        {"no network", true, [this] { m_networkConnected = false; }, true},
        {"no server", true, [&] { writeConfiguration(closedAddress); }, true},
        {"no index", true, [this] { QFile::remove(served("Index.ini")); }, true},
        {"a file not received", true,
         [this] {
             publish("Index.ini", IndexRecord("Fehlt.txt", Md5("neu"), "3"));
             QueueAnswer(Answer::Yes);
         },
         true},
        {"no configuration", true, [this] { QFile::remove(path("Konfiguration.ini")); }, true},
        {"Quellhort still running", true,
         [&] {
             m_options.quellhortGraceMs = 200;
             runProgramNamed(quellhort, 30);
         },
         false},
        {"no server, started otherwise", false, [&] { writeConfiguration(closedAddress); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a working configuration, an empty index and a connected network,
        // then prepare breaks one thing.
        writeConfiguration(serverAddress());
        publish("Index.ini", "");
        m_networkConnected = true;
        m_options.startedByQuellhort = c.startedByQuellhort;
        c.prepare();
        startUpdater();
        ASSERT_TRUE(waitForEnd());
        // A file that is not received follows the update question, so that case shows two
        // messages; every other case shows only the failure.
        EXPECT_EQ(messages().size(), c.what == std::string("a file not received") ? 2u : 1u);
        EXPECT_EQ(messages().back().title, "Fehler");
        EXPECT_EQ(m_started, c.startsQuellhort ? std::vector<QString>{m_programDir + "/Quellhort"}
                                               : std::vector<QString>{});
        EXPECT_EQ(m_ends, 1);
        // Programs started by a case, such as the running Quellhort, are killed before the next
        // case.
        for (const auto& program : m_programs) {
            program->kill();
        }
        resetRun();
    }
}

}  // namespace
}  // namespace updatertest
