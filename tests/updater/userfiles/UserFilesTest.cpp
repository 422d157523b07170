// An update over a library that the user added to and changed, through the maintainers' tool, the
// real updater and Quellhort: the user's own codes and categories stay in the lists the update
// replaces, at their sorted places; a file the user changed is kept aside before the server's
// version replaces it; what only the server changed arrives to the byte.

#include "Pflege.h"
#include "Startup.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "library/LibraryFiles.h"
#include "library/LibraryPaths.h"
#include "library/Store.h"
#include "submission/SubmissionFile.h"
#include "support/LockHolder.h"
#include "support/UpdaterFixture.h"

#include <QDir>

#include <sstream>

namespace updatertest {
namespace {

using text::Ansi;
using ui::Answer;
using ui::MessageButtons;
using ui::MessageIcon;
using ui::testing::QueueAnswer;
using ui::testing::ShownMessage;

// Shown when the server offers nothing the installation lacks. SetUp expects it after its first
// run, and the first test expects it again after a merged update, because the merged list must not
// count as a difference.
const ShownMessage kNoNewVersion =
    Message("Vedezorevavaze",
            "Keine neue Version vorhanden.\rMöchten Sie die Software jetzt wieder starten?",
            MessageIcon::Information, MessageButtons::YesNo);
// The closing question after a successful update; update() answers it with No.
const ShownMessage kUpdated = Message("Vedezorevavaze",
                                      "Die Software wurde erfolgreich aktualisiert.\rMöchten Sie "
                                      "die aktualisierte Software jetzt starten?",
                                      MessageIcon::Question, MessageButtons::YesNo);

// A text of the source as the files hold it.
// Where the updater keeps the user's versions, by the time the tests set for its clock.
const QString kKeptFolder = "Sicherungen/2026-05-01 14-03-22";

// Turns a UTF-8 literal into the bytes the library files hold, so that names with umlauts compare
// byte for byte with what the updater and the tool write.
QByteArray AnsiBytes(const char* utf8) {
    return QByteArray::fromStdString(Ansi(utf8));
}

// The expected notice about files kept aside. Only the sentence goes through Ansi; the folder path
// follows the sentence's last \r as it stands.
ShownMessage KeptFiles(const std::string& utf8Count, const QString& folder) {
    return {"Vedezorevavaze", Ansi(utf8Count) + text::FromQString(folder), MessageIcon::Information,
            MessageButtons::Ok, 0};
}

// Each test starts from an installation identical to the release in m_release, with a kept index
// and the clock fixed. Tests then change either side through put, addCode, addCategory or
// removeCategory, publish with publishRelease, and run update() or the updater directly.
class UserFilesTest : public UpdaterFixture {
protected:
    // The installation and the maintainers' new version begin alike, and the installation has
    // taken that version from the server once, so that its index is kept.
    void SetUp() override {
        UpdaterFixture::SetUp();
        // The clock is fixed before any run, so every run names the same kept folder. 2026-05-01
        // at 14:03:22 gives "2026-05-01 14-03-22", which is kKeptFolder.
        platform::Surroundings surroundings = platform::CurrentSurroundings();
        surroundings.localTime = [] { return QDateTime(QDate(2026, 5, 1), QTime(14, 3, 22)); };
        platform::SetSurroundings(std::move(surroundings));
        installUpdater();
        m_release = m_root + "/Neu";
        // Both trees get the same library: two categories, CRLF-ended lists, and one settings file
        // per code. The first publish therefore differs from the installation in nothing.
        for (const QString& folder : {m_release, m_programDir}) {
            put(folder, "Einstellungen/Kategorien.ini", "Dateien\r\nNetzwerk\r\n");
            put(folder, "Einstellungen/Dateien.ini", AnsiBytes("Größe ermitteln\r\n"));
            put(folder, "Codes/Dateien/Größe ermitteln.pb", AnsiBytes("; Größe"));
            put(folder, "Einstellungen/Dateien/Größe ermitteln.ini",
                "FileSize\r\nhttps://learn.example/filesize\r\n");
            put(folder, "Einstellungen/Netzwerk.ini", AnsiBytes("Ping\r\nVerbindung prüfen\r\n"));
            put(folder, "Codes/Netzwerk/Ping.pb", "; Ping");
            put(folder, "Einstellungen/Netzwerk/Ping.ini",
                "IcmpSendEcho\r\nhttps://learn.example/icmp\r\n");
            put(folder, "Codes/Netzwerk/Verbindung prüfen.pb", "; Verbindung");
            // A code with an empty settings file; it still has to exist beside the code.
            put(folder, "Einstellungen/Netzwerk/Verbindung prüfen.ini", "");
        }
        // This first run finds nothing new and leaves the index that later runs compare the user's
        // files against. WithoutAKeptIndexNothingIsKeptAside deletes that index.
        publishRelease();
        ASSERT_TRUE(runUpdater());
        ASSERT_EQ(messages(), std::vector{kNoNewVersion});
        // After the reset, a test's checks of messages() and requests() see only its own run.
        resetRun();
    }

    // The path is converted from UTF-8 so umlauts become real file-name characters. The contents
    // are written exactly as given, so callers pass bytes already in the library's encoding.
    static void put(const QString& folder, const char* utf8Path, const QByteArray& ansiBytes) {
        testsupport::WriteBytes(folder + "/" + QString::fromUtf8(utf8Path), ansiBytes);
    }

    // quellhort-pflege with these arguments; its output goes to `out`.
    int pflege(const std::vector<std::string>& args, std::string* out = nullptr) {
        std::ostringstream output;
        std::ostringstream errors;
        // Runs the maintainers' tool in this process. Anything it writes to the error stream fails
        // the test through the check below, even when the exit code is 0.
        const int code = tools::RunPflege(args, output, errors);
        // Puts the current directory back to the program directory after every run of the tool,
        // whatever the tool left as current.
        QDir::setCurrent(m_programDir);
        EXPECT_EQ(errors.str(), "");
        if (out != nullptr) {
            *out = output.str();
        }
        return code;
    }

    // Publishes m_release to the server tree under the directory quellhort. The served files end
    // up in Server/vedezorevavaze/quellhort, from which one test deletes a file after publishing.
    void publishRelease() {
        ASSERT_EQ(pflege({"veroeffentlichen", m_release.toStdString(),
                          (m_root + "/Server").toStdString(), "--verzeichnis", "quellhort"}),
                  0);
    }

    // A code stored in a library as the maintainers' tool stores a submission.
    void addCode(const QString& folder, const char* utf8Category, const char* utf8Title,
                 const QByteArray& code) {
        const QString submission = m_root + "/einreichung.pb";
        testsupport::WriteBytes(submission, code);
        // The trailer carries the submitter, the title and the category, the last two in the
        // library's encoding. The tool's "einreichung" command then files the code into `folder`
        // and lists it.
        ASSERT_TRUE(submission::AppendTrailer(
            submission, {"Erika", "erika@example.org", Ansi(utf8Title), Ansi(utf8Category)}));
        ASSERT_EQ(pflege({"einreichung", submission.toStdString(), folder.toStdString()}), 0);
    }

    // A category made as the administrator's dialog makes it.
    void addCategory(const QString& folder, const char* utf8Name) {
        const std::string name = Ansi(utf8Name);
        // The library path helpers give paths relative to the current directory, so the folder is
        // made current around the edits and the program directory is restored afterwards.
        QDir::setCurrent(folder);
        QDir().mkpath(text::DiskPath(*library::CategoryCodeFolder(name)));
        QDir().mkpath(text::DiskPath(*library::CategoryLinkFolder(name)));
        // A new category starts with an empty code list. Its name then goes into the category
        // list, which the tests expect in sorted order.
        library::WriteWholeFile(*library::CodeIndexPath(name), "");
        EXPECT_TRUE(library::InsertName(library::CategoryIndexPath(), name));
        QDir::setCurrent(m_programDir);
    }

    // A category taken out of a library with all its files, as the administrator's dialog does.
    void removeCategory(const QString& folder, const char* utf8Name) {
        const std::string name = Ansi(utf8Name);
        QDir::setCurrent(folder);
        QDir(text::DiskPath(*library::CategoryCodeFolder(name))).removeRecursively();
        QDir(text::DiskPath(*library::CategoryLinkFolder(name))).removeRecursively();
        QFile::remove(text::DiskPath(*library::CodeIndexPath(name)));
        // Removing the name needs a temporary path beside the category list.
        EXPECT_TRUE(library::RemoveName(library::CategoryIndexPath(),
                                        library::CategoryIndexTempPath(), name));
        QDir::setCurrent(m_programDir);
    }

    // Runs the update, answering Yes to it and No to starting Quellhort.
    void update() {
        // Answers are taken in order: Yes to the question whether to update, then No to the
        // question whether to start Quellhort.
        QueueAnswer(Answer::Yes);
        QueueAnswer(Answer::No);
        ASSERT_TRUE(runUpdater());
        // All six steps must end with D. A failed backup ends with "DDDDDP" instead.
        EXPECT_EQ(stepIcons(), "DDDDDD");
    }

    // The messages after the question whether to update.
    std::vector<ShownMessage> messagesAfterTheQuestion() const {
        std::vector<ShownMessage> shown = messages();
        EXPECT_FALSE(shown.empty());
        if (!shown.empty()) {
            // rfind with position 0 is a prefix test: it returns 0 only when the text begins with
            // the question.
            EXPECT_EQ(shown.front().text.rfind("Neue Version vorhanden.", 0), 0u);
            // The erase is guarded, so a run that showed nothing yields one failed expectation
            // instead of a crash.
            shown.erase(shown.begin());
        }
        return shown;
    }

    void expectTheLibraryIsClean() {
        std::string report;
        // The tool's "pruefen" check must exit with 0 and report exactly this one line.
        EXPECT_EQ(pflege({"pruefen", m_programDir.toStdString()}, &report), 0);
        EXPECT_EQ(report, "Die Bibliothek ist in Ordnung.\n");
    }

    // The main tree of Quellhort started over the program directory, as "level:text".
    std::vector<std::string> quellhortTree() {
        ui::ResetAll();
        ui::testing::ScriptDialogs();
        // An empty file named Quellhort is written into the program directory before startup.
        writeFile("Quellhort", "");
        EXPECT_TRUE(copyFromDist("SyntaxHilighting.so"));
        // Settings with a PureBasic path are written first, so startup finds what it reads from
        // the settings file.
        testsupport::WriteBytes(m_appData + "/Velmora/Quellhort/Einstellungen.ini",
                                "[Einstellungen]\r\nPBPfad = /opt/pb/purebasic\r\n");
        shell::StartupOptions options = shell::DefaultStartupOptions();
        options.executableDir = m_programDir;
        EXPECT_TRUE(shell::StartQuellhort(options));
        std::vector<std::string> items;
        // Categories sit at level 0 and their codes at level 1, in the order the tree shows them.
        for (int i = 0; i < ui::ItemCount(numbers::kLibraryTree); ++i) {
            items.push_back(std::to_string(ui::TreeItemLevel(numbers::kLibraryTree, i)) + ":" +
                            ui::TreeItemText(numbers::kLibraryTree, i));
        }
        return items;
    }

    // The maintainers' next version, built in m_root/Neu and published from there.
    QString m_release;
};

TEST_F(UserFilesTest, TheUsersOwnCodeStaysListedWhenTheMaintainersAddOneToItsCategory) {
    // The user's code and the maintainers' new code land in the same list, Netzwerk.ini.
    addCode(m_programDir, "Netzwerk", "Mein eigener Code", "; mein Code");
    addCode(m_release, "Netzwerk", "Adresse ermitteln", "; Adresse");
    publishRelease();

    update();
    EXPECT_EQ(messagesAfterTheQuestion(), std::vector{kUpdated});
    // The merged list holds both sides' names in sorted order. "Adresse" comes before "Mein" and
    // "Ping", so it is not simply appended.
    EXPECT_EQ(readFile("Einstellungen/Netzwerk.ini"),
              AnsiBytes("Adresse ermitteln\r\nMein eigener Code\r\nPing\r\nVerbindung prüfen\r\n"));
    EXPECT_EQ(readFile("Codes/Netzwerk/Mein eigener Code.pb"), "; mein Code");
    // The list the user changed is merged rather than kept aside, so no backup folder appears.
    EXPECT_FALSE(exists("Sicherungen"));
    expectTheLibraryIsClean();

    // The merged list holds the server's list and no more than the user's names: no new version.
    resetRun();
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(messages(), std::vector{kNoNewVersion});

    const std::vector<std::string> tree = quellhortTree();
    EXPECT_EQ(tree, (std::vector<std::string>{"0:Dateien", Ansi("1:Größe ermitteln"), "0:Netzwerk",
                                              "1:Adresse ermitteln", "1:Mein eigener Code",
                                              "1:Ping", Ansi("1:Verbindung prüfen")}));
}

TEST_F(UserFilesTest, AUserAddedCategoryStaysInTheCategoryList) {
    // The user's category holds a code of its own, so its list must survive next to the
    // maintainers' new category.
    addCategory(m_programDir, "Eigenes");
    addCode(m_programDir, "Eigenes", "Notiz", "; Notiz");
    addCategory(m_release, "Benutzeroberfläche");
    addCode(m_release, "Benutzeroberfläche", "Fenster zentrieren", "; zentriert");
    publishRelease();

    update();
    EXPECT_EQ(messagesAfterTheQuestion(), std::vector{kUpdated});
    // Benutzeroberfläche sorts first and Eigenes sorts between Dateien and Netzwerk.
    EXPECT_EQ(readFile("Einstellungen/Kategorien.ini"),
              AnsiBytes("Benutzeroberfläche\r\nDateien\r\nEigenes\r\nNetzwerk\r\n"));
    // The user's own list is not on the server and stays as the tool wrote it.
    EXPECT_EQ(readFile("Einstellungen/Eigenes.ini"), "Notiz\r\n");
    expectTheLibraryIsClean();
}

TEST_F(UserFilesTest, AListIsMergedUnderTheLibrarysLockSoNoNameOfAnotherWriterIsLost) {
    addCode(m_release, "Netzwerk", "Adresse ermitteln", "; Adresse");
    publishRelease();
    // The helper holds the library's lock on the program directory, so the updater cannot merge
    // until it is released.
    testsupport::LockHolder writer;
    ASSERT_TRUE(writer.hold(m_programDir));
    QueueAnswer(Answer::Yes);
    QueueAnswer(Answer::No);
    // The updater runs asynchronously, and the test continues once it has asked for Netzwerk.ini,
    // waiting up to 10000 ms.
    ASSERT_TRUE(startUpdater());
    ASSERT_TRUE(ui::testing::WaitFor(
        [&] { return requests().contains(request(kServedFolder + "Einstellungen/Netzwerk.ini")); },
        10000));

    // Meanwhile the other writer lists a code of the user's.
    writeFile("Codes/Netzwerk/Mein eigener Code.pb", "; mein Code");
    writeFile("Einstellungen/Netzwerk/Mein eigener Code.ini", "");
    writeFile("Einstellungen/Netzwerk.ini",
              AnsiBytes("Mein eigener Code\r\nPing\r\nVerbindung prüfen\r\n"));
    // Only now may the updater merge. If it had read the list before the lock was released, "Mein
    // eigener Code" would be missing below.
    ASSERT_TRUE(writer.release());

    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(stepIcons(), "DDDDDD");
    EXPECT_EQ(readFile("Einstellungen/Netzwerk.ini"),
              AnsiBytes("Adresse ermitteln\r\nMein eigener Code\r\nPing\r\nVerbindung prüfen\r\n"));
}

TEST_F(UserFilesTest, WhatTheMaintainersRemovedLeavesTheListsAndTheUsersOwnStays) {
    addCode(m_programDir, "Netzwerk", "Mein eigener Code", "; mein Code");
    // The maintainers remove the code Ping together with its settings file and its name in the
    // list, and remove the whole category Dateien.
    QFile::remove(m_release + "/Codes/Netzwerk/Ping.pb");
    QFile::remove(m_release + "/Einstellungen/Netzwerk/Ping.ini");
    put(m_release, "Einstellungen/Netzwerk.ini", AnsiBytes("Verbindung prüfen\r\n"));
    removeCategory(m_release, "Dateien");
    publishRelease();

    update();
    // The category list keeps only Netzwerk, because Dateien held no code of the user's.
    EXPECT_EQ(readFile("Einstellungen/Kategorien.ini"), "Netzwerk\r\n");
    // Ping leaves the list while the user's code stays, still in sorted order.
    EXPECT_EQ(readFile("Einstellungen/Netzwerk.ini"),
              AnsiBytes("Mein eigener Code\r\nVerbindung prüfen\r\n"));
}

TEST_F(UserFilesTest, ACategoryTheMaintainersRemovedStaysWhileItHoldsACodeOfTheUsers) {
    addCode(m_programDir, "Netzwerk", "Mein eigener Code", "; mein Code");
    // The maintainers drop Netzwerk entirely, but the user's code in it keeps the category.
    removeCategory(m_release, "Netzwerk");
    addCategory(m_release, "Benutzeroberfläche");
    addCode(m_release, "Benutzeroberfläche", "Fenster zentrieren", "; zentriert");
    publishRelease();

    update();
    EXPECT_EQ(readFile("Einstellungen/Kategorien.ini"),
              AnsiBytes("Benutzeroberfläche\r\nDateien\r\nNetzwerk\r\n"));
    const std::vector<std::string> tree = quellhortTree();
    // The first four items are Benutzeroberfläche, its code, Dateien and its code. The rest is
    // Netzwerk, which keeps the user's code and the maintainers' two codes.
    EXPECT_EQ(std::vector(tree.begin() + 4, tree.end()),
              (std::vector<std::string>{"0:Netzwerk", "1:Mein eigener Code", "1:Ping",
                                        Ansi("1:Verbindung prüfen")}));
}

TEST_F(UserFilesTest, ACodeChangedOnBothSidesIsKeptAsideByteForByteAndReplaced) {
    // Non-ASCII bytes and a CR LF inside, so any text conversion on the way to the backup would
    // change the file.
    const QByteArray mine = "; meine Fassung \xE4\r\nDebug 1\r\n\x80";
    writeFile("Codes/Netzwerk/Ping.pb", mine);
    put(m_release, "Codes/Netzwerk/Ping.pb", "; Ping, neu");
    publishRelease();

    update();
    const QString kept = path(kKeptFolder);
    EXPECT_EQ(
        messagesAfterTheQuestion(),
        (std::vector{kUpdated, KeptFiles("1 von Ihnen geänderte Datei wurde vor dem Aktualisieren "
                                         "gesichert.\rDie Sicherung liegt im Ordner:\r",
                                         kept)}));
    // The backup folder holds exactly this one file, at its own relative path under the
    // time-stamped folder.
    EXPECT_EQ(
        testsupport::FolderContents(path("Sicherungen")),
        (std::map<QString, QByteArray>{{"2026-05-01 14-03-22/Codes/Netzwerk/Ping.pb", mine}}));
    EXPECT_EQ(readFile("Codes/Netzwerk/Ping.pb"), "; Ping, neu");
    expectTheLibraryIsClean();
}

// Two changed files on both sides go into the same time-stamped folder, and the notice switches to
// plural wording.
TEST_F(UserFilesTest, SeveralFilesKeptAsideGoIntoOneFolder) {
    writeFile("Codes/Netzwerk/Ping.pb", "; meins");
    writeFile("Einstellungen/Netzwerk/Ping.ini", "Meins\r\nhttps://example.org\r\n");
    put(m_release, "Codes/Netzwerk/Ping.pb", "; Ping, neu");
    put(m_release, "Einstellungen/Netzwerk/Ping.ini",
        "IcmpSendEcho2\r\nhttps://learn.example/icmp2\r\n");
    publishRelease();

    update();
    const QString kept = path(kKeptFolder);
    EXPECT_EQ(messagesAfterTheQuestion(),
              (std::vector{kUpdated,
                           KeptFiles("2 von Ihnen geänderte Dateien wurden vor dem Aktualisieren "
                                     "gesichert.\rDie Sicherungen liegen im Ordner:\r",
                                     kept)}));
    EXPECT_EQ(
        testsupport::FolderContents(path("Sicherungen")),
        (std::map<QString, QByteArray>{{"2026-05-01 14-03-22/Codes/Netzwerk/Ping.pb", "; meins"},
                                       {"2026-05-01 14-03-22/Einstellungen/Netzwerk/Ping.ini",
                                        "Meins\r\nhttps://example.org\r\n"}}));
}

TEST_F(UserFilesTest, WhatOnlyTheServerChangedIsReplacedToTheByteWithoutACopy) {
    // The server changes a code the user left alone, so it is replaced with no backup.
    put(m_release, "Codes/Dateien/Größe ermitteln.pb", AnsiBytes("; Größe, neu"));
    // A list as a hand may write it, with LF line ends and none after its last line.
    put(m_release, "Einstellungen/Netzwerk.ini", AnsiBytes("Ping\nVerbindung prüfen\nZeit"));
    put(m_release, "Codes/Netzwerk/Zeit.pb", "; Zeit");
    put(m_release, "Einstellungen/Netzwerk/Zeit.ini", "");
    publishRelease();

    update();
    EXPECT_EQ(messagesAfterTheQuestion(), std::vector{kUpdated});
    EXPECT_EQ(readFile("Codes/Dateien/Größe ermitteln.pb"), AnsiBytes("; Größe, neu"));
    EXPECT_EQ(readFile("Einstellungen/Netzwerk.ini"), AnsiBytes("Ping\nVerbindung prüfen\nZeit"));
    EXPECT_FALSE(exists("Sicherungen"));
}

TEST_F(UserFilesTest, AFileThatCannotBeKeptAsideStopsTheUpdateAndStaysTheUsers) {
    // A file already stands where the backup folder must go, so backing up cannot succeed.
    writeFile("Sicherungen", "eine Datei, wo der Ordner hin soll");
    writeFile("Codes/Netzwerk/Ping.pb", "; meins");
    put(m_release, "Codes/Netzwerk/Ping.pb", "; Ping, neu");
    publishRelease();

    // Only one answer is queued, because a failed update asks no question about starting.
    QueueAnswer(Answer::Yes);
    ASSERT_TRUE(runUpdater());
    // The sixth step ends with P instead of D.
    EXPECT_EQ(stepIcons(), "DDDDDP");
    EXPECT_EQ(
        messagesAfterTheQuestion(),
        std::vector{Message("Fehler", "Fehler beim Sichern der Datei: Codes\\Netzwerk\\Ping.pb",
                            MessageIcon::None, MessageButtons::Ok)});
    // The update stops before replacing the file, so the user's version stays.
    EXPECT_EQ(readFile("Codes/Netzwerk/Ping.pb"), "; meins");
}

TEST_F(UserFilesTest, AnUpdateThatFailsLaterStillSaysWhereTheKeptFilesAre) {
    writeFile("Codes/Netzwerk/Ping.pb", "; meins");
    put(m_release, "Codes/Netzwerk/Ping.pb", "; Ping, neu");
    put(m_release, "Codes/Netzwerk/Verbindung prüfen.pb", "; Verbindung, neu");
    publishRelease();
    // The served copy is deleted after publishing, so this file's download fails after Ping.pb has
    // already been backed up.
    QFile::remove(m_root + "/Server/vedezorevavaze/quellhort/Codes/Netzwerk/Verbindung prüfen.pb");

    QueueAnswer(Answer::Yes);
    ASSERT_TRUE(runUpdater());
    const QString kept = path(kKeptFolder);
    // The download error comes first, and the notice of the kept file still follows it.
    EXPECT_EQ(messagesAfterTheQuestion(),
              (std::vector{Message("Fehler",
                                   "Fehler beim Herunterladen der Datei: "
                                   "Codes\\Netzwerk\\Verbindung prüfen.pb",
                                   MessageIcon::None, MessageButtons::Ok),
                           KeptFiles("1 von Ihnen geänderte Datei wurde vor dem Aktualisieren "
                                     "gesichert.\rDie Sicherung liegt im Ordner:\r",
                                     kept)}));
    EXPECT_EQ(testsupport::ReadBytes(kept + "/Codes/Netzwerk/Ping.pb"), "; meins");
}

TEST_F(UserFilesTest, WithoutAKeptIndexNothingIsKeptAside) {
    // With no kept index there is nothing to compare the user's file against, so it is replaced
    // without a backup.
    QFile::remove(path("Index.ini"));
    writeFile("Codes/Netzwerk/Ping.pb", "; meins");
    put(m_release, "Codes/Netzwerk/Ping.pb", "; Ping, neu");
    publishRelease();

    update();
    EXPECT_EQ(messagesAfterTheQuestion(), std::vector{kUpdated});
    EXPECT_EQ(readFile("Codes/Netzwerk/Ping.pb"), "; Ping, neu");
    EXPECT_FALSE(exists("Sicherungen"));
}

}  // namespace
}  // namespace updatertest
