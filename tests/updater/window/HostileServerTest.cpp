// The update server, or whoever stands between it and the updater, as an attacker. Whatever it
// sends, every file inside and outside the program directory stays as it was, but for the index
// (and its signature) that the updater took.

#include "common/text/AnsiText.h"
#include "common/ui/Dialogs.h"
#include "support/UpdaterFixture.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace updatertest {
namespace {

using ui::Answer;
using ui::MessageButtons;
using ui::MessageIcon;
using ui::testing::QueueAnswer;
using ui::testing::ShownMessage;

const ShownMessage kIndexNotReceived = Message("Fehler", "Fehler beim Downloaden der Index-Datei.",
                                               MessageIcon::Error, MessageButtons::Ok);
// Shown alone when every record of the index is passed over, so nothing is left to download and no
// update question comes.
const ShownMessage kNoNewVersion =
    Message("Vedezorevavaze",
            "Keine neue Version vorhanden.\rMöchten Sie die Software jetzt wieder starten?",
            MessageIcon::Information, MessageButtons::YesNo);

// SetUp installs the updater and makes the key "eigen" once for the whole fixture; each case of a
// test then starts again from freshState.
class HostileServerTest : public UpdaterFixture {
protected:
    void SetUp() override {
        UpdaterFixture::SetUp();
        installUpdater();
        m_key = makeSigningKey("eigen");
    }

    // The program directory and the folder beside it as a case starts: a data file in each, and
    // the configuration with or without the signing key; the server's folder empty.
    void freshState(bool withKey) {
        // Clears the program directory between cases but for the entries "Grafiken" and
        // "Vedezorevavaze", which SetUp's single installUpdater put there and no case makes again.
        for (const QString& entry : QDir(m_programDir)
                                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot)) {
            if (entry != "Grafiken" && entry != "Vedezorevavaze") {
                // Each entry may be a file, a link or a real folder: QFile::remove takes away
                // files and links, removeRecursively real folders.
                QFile::remove(path(entry));
                QDir(path(entry)).removeRecursively();
            }
        }
        // The served folder is emptied and made again, so files one case published cannot be
        // fetched in the next.
        QDir(m_root + "/Draussen").removeRecursively();
        QDir(served("")).removeRecursively();
        QDir().mkpath(served(""));
        // The victim outside the program directory that the outward links lead to; everything()
        // compares its bytes before and after each run.
        testsupport::WriteBytes(m_root + "/Draussen/Opfer.txt", "Opfer");
        writeFile("Daten.txt", "alt");
        // withKey decides whether the updater checks a signature on the index; without it the
        // index is taken unsigned.
        writeConfiguration(serverAddress(), "quellhort", withKey ? m_key : std::string());
    }

    void link(const QString& name, const QString& target) const {
        // A relative target is stored as it is and so resolves from the program directory, as in
        // "../Draussen/Opfer.txt".
        ASSERT_TRUE(QFile::link(target, path(name))) << name.toStdString();
    }

    // Every file and folder below the test's folder, but the server's, its log and the keys,
    // with the bytes of each file.
    std::map<QString, QByteArray> everything() const {
        std::map<QString, QByteArray> files = testsupport::FolderContents(m_root);
        // The served files, the server's request log and the "eigen." key files are left out; they
        // are not what the updater may write.
        std::erase_if(files, [](const auto& file) {
            return file.first.startsWith("Server/") || file.first.endsWith("requests.log") ||
                   file.first.startsWith("eigen.");
        });
        // Only the first level of the two folders is listed. QDir::Dirs also lists links to
        // folders, and QDir::System lists dangling links, so each of them shows up as an entry.
        for (const QString& folder : {m_root + "/Draussen", m_programDir}) {
            for (const QString& entry :
                 QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
                // Folders get a key ending in "/" and a placeholder value, so a folder made or
                // removed shows as a change; a "Sub" made under Draussen through LinkDir would
                // appear as "Draussen/Sub/".
                files[QDir(m_root).relativeFilePath(folder + "/" + entry) + "/"] = "Ordner";
            }
        }
        return files;
    }

    std::string m_key;
};

TEST_F(HostileServerTest, NothingChangesThatTheServerMayNotReplace) {
    // Five bytes, which is why the records list "5" and the update question says "5 Bytes".
    const QByteArray evil = "boese";
    const QByteArray ownConfiguration = "[Konfiguration]\r\nServer = http://boese.example\r\n";
    struct Case {
        const char* what;
        bool withKey;
        std::function<void()> prepare;  // links, the served files and the index
        std::vector<ShownMessage> shown;
    };
    const std::vector<Case> cases = {
        {"outward file link",
         false,
         [&] {
             // From the program directory the link resolves to Draussen/Opfer.txt, so a download
             // written through it would overwrite the victim.
             link("Link.txt", "../Draussen/Opfer.txt");
             publish("Link.txt", evil);
             // The served bytes match the listed fingerprint and size, so only the link's target
             // can make the download fail.
             publish("Index.ini", IndexRecord("Link.txt", Md5(evil), "5"));
         },
         {UpdateQuestion("5 Bytes"), DownloadFailure("Link.txt")}},
        {"outward folder link",
         false,
         [&] {
             link("LinkDir", "../Draussen");
             // The served path mirrors the record, whose separators are backslashes, as in the
             // index's own form.
             publish("LinkDir/neu.txt", evil);
             publish("Index.ini", IndexRecord("LinkDir\\neu.txt", Md5(evil), "5"));
         },
         {UpdateQuestion("5 Bytes"), DownloadFailure("LinkDir\\neu.txt")}},
        {"outward folder link, a folder below it",
         false,
         [&] {
             // An absolute target; "Sub" does not exist yet, so making it would make a new folder
             // inside Draussen.
             link("LinkDir", m_root + "/Draussen");
             publish("LinkDir/Sub/neu.txt", evil);
             publish("Index.ini", IndexRecord("LinkDir\\Sub\\neu.txt", Md5(evil), "5"));
         },
         {UpdateQuestion("5 Bytes"), DownloadFailure("LinkDir\\Sub\\neu.txt")}},
        {"outward link to a file not there yet",
         false,
         [&] {
             // A dangling link: writing through it would make a new file outside the program
             // directory.
             link("Weg.txt", "../Draussen/neu.txt");
             publish("Weg.txt", evil);
             publish("Index.ini", IndexRecord("Weg.txt", Md5(evil), "5"));
         },
         {UpdateQuestion("5 Bytes"), DownloadFailure("Weg.txt")}},
        {"older serial",
         true,
         [&] {
             // The first signature, with serial 2000, is copied into the program directory as the
             // one kept from the last index taken; the index then served is signed with 1999,
             // below it.
             publish("Index.ini", "alter Index");
             signServedIndex("eigen", Stamp("quellhort", 2000));
             writeFile("Index.ini", "alter Index");
             QFile::copy(served("Index.ini.minisig"), path("Index.ini.minisig"));
             publish("Daten.txt", evil);
             publish("Index.ini", IndexRecord("Daten.txt", Md5(evil), "5"));
             signServedIndex("eigen", Stamp("quellhort", 1999));
         },
         {kIndexNotReceived}},
        {"another Verzeichnis",
         true,
         [&] {
             publish("Daten.txt", evil);
             publish("Index.ini", IndexRecord("Daten.txt", Md5(evil), "5"));
             // The trusted comment names a folder other than the "quellhort" written into the
             // configuration.
             signServedIndex("eigen", Stamp("andere-software", 5000));
         },
         {kIndexNotReceived}},
        {"fingerprint not met, without a key",
         false,
         [&] {
             publish("Daten.txt", evil);
             // The listed fingerprint and size belong to "neu", not to the served bytes, so the
             // download must be rejected.
             publish("Index.ini", IndexRecord("Daten.txt", Md5("neu"), "3"));
         },
         {UpdateQuestion("3 Bytes"), DownloadFailure("Daten.txt")}},
        {"fingerprint not met, with a key",
         true,
         [&] {
             publish("Daten.txt", evil);
             publish("Index.ini", IndexRecord("Daten.txt", Md5("neu"), "3"));
             // The same mismatch under a valid signature: the signed fingerprint still rules out
             // the served file.
             signServedIndex("eigen", Stamp("quellhort", 1000));
         },
         {UpdateQuestion("3 Bytes"), DownloadFailure("Daten.txt")}},
        {"the updater's own files listed",
         false,
         [&] {
             // A link inside the program directory to the configuration; an update of
             // "Einstellungen.ini" would overwrite the configuration through it.
             link("Einstellungen.ini", "Konfiguration.ini");
             // An existing signature that must survive: with no key the updater has no reason to
             // write it.
             writeFile("Index.ini.minisig", "behalten");
             publish("Konfiguration.ini", ownConfiguration);
             publish("Index.ini.minisig", evil);
             publish("Einstellungen.ini", ownConfiguration);
             const std::string config = Md5(ownConfiguration);
             // Every record names a file of the updater's own, once with a ".\\" prefix; all are
             // passed over, so the run ends with kNoNewVersion and no update question.
             publish("Index.ini", IndexRecord("Konfiguration.ini", config, "40") +
                                      IndexRecord(".\\Konfiguration.ini", config, "40") +
                                      IndexRecord("Einstellungen.ini", config, "40") +
                                      IndexRecord("Index.ini.minisig", Md5(evil), "5") +
                                      IndexRecord("Index.ini", Md5(evil), "5"));
         },
         {kNoNewVersion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshState(c.withKey);
        c.prepare();
        // Taken after prepare, so the links and the kept files count as part of the state that
        // must stay.
        const std::map<QString, QByteArray> before = everything();
        QueueAnswer(Answer::Yes);
        ASSERT_TRUE(runUpdater());
        EXPECT_EQ(messages(), c.shown);
        std::map<QString, QByteArray> expected = before;
        // Only a taken index may change the program directory: its copy of Index.ini, plus its
        // signature when a key is configured, become the served bytes.
        if (c.shown.front() != kIndexNotReceived) {
            expected["Programm/Index.ini"] = testsupport::ReadBytes(served("Index.ini"));
            if (c.withKey) {
                expected["Programm/Index.ini.minisig"] =
                    testsupport::ReadBytes(served("Index.ini.minisig"));
            }
        }
        EXPECT_EQ(everything(), expected);
        resetRun();
    }
    // The server was never asked for a file of the updater's own.
    EXPECT_FALSE(requests().contains("Konfiguration.ini HTTP"));
    EXPECT_FALSE(requests().contains("Einstellungen.ini HTTP"));
}

// Links that stay in the program directory keep working: the file they lead to is updated.
TEST_F(HostileServerTest, LinksThatStayInsideAreFollowed) {
    freshState(false);
    writeFile("Daten/Ziel.txt", "alt");
    // One file link with a relative target and one folder link with an absolute target, both
    // staying inside the program directory.
    link("Innen.txt", "Daten/Ziel.txt");
    link("InnenDir", m_programDir + "/Daten");
    publish("Innen.txt", "neu");
    publish("InnenDir/Neu.txt", "ganz neu");
    // "ganz neu" is eight bytes, hence the size "8".
    publish("Index.ini", IndexRecord("Innen.txt", Md5("neu"), "3") +
                             IndexRecord("InnenDir\\Neu.txt", Md5("ganz neu"), "8"));
    QueueAnswer(Answer::Yes);
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(stepIcons(), "DDDDDD");
    EXPECT_EQ(readFile("Daten/Ziel.txt"), "neu");
    // Innen.txt is still a link to Ziel.txt: the update was written through the link, not over it.
    EXPECT_EQ(QFileInfo(path("Innen.txt")).symLinkTarget(), path("Daten/Ziel.txt"));
    // The new file, listed under InnenDir, lands in the folder the link leads to.
    EXPECT_EQ(readFile("Daten/Neu.txt"), "ganz neu");
}

}  // namespace
}  // namespace updatertest
