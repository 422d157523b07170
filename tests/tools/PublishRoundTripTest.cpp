// What `quellhort-pflege veroeffentlichen` publishes is what the real updater, served by a plain
// web server, brings into an installation: to the byte, names with blanks, umlauts and
// sub-folders included, and with a signing key only when the index is signed.

#include "Pflege.h"
#include "Publish.h"

#include "common/ui/Dialogs.h"
#include "support/UpdaterFixture.h"
#include "updater/IndexSignature.h"
#include "updater/PublicationStamp.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>

#include <map>
#include <optional>
#include <sstream>

namespace updatertest {
namespace {

using ui::Answer;
using ui::testing::QueueAnswer;

const ui::testing::ShownMessage kNoNewVersion =
    Message("Vedezorevavaze",
            "Keine neue Version vorhanden.\rMöchten Sie die Software jetzt wieder starten?",
            ui::MessageIcon::Information, ui::MessageButtons::YesNo);
const ui::testing::ShownMessage kUpdated =
    Message("Vedezorevavaze",
            "Die Software wurde erfolgreich "
            "aktualisiert.\rMöchten Sie die aktualisierte "
            "Software jetzt starten?",
            ui::MessageIcon::Question, ui::MessageButtons::YesNo);

class PublishRoundTripTest : public UpdaterFixture {
protected:
    void SetUp() override {
        UpdaterFixture::SetUp();
        installUpdater();
        m_release = m_root + "/Neu";
        // The installation and the new version begin alike: the staged program and a library.
        for (const QString& folder : {m_programDir, m_release}) {
            QDir().mkpath(folder);
            for (const char* file : {"Quellhort", "Vedezorevavaze", "SyntaxHilighting.so"}) {
                QFile::remove(folder + "/" + file);
                ASSERT_TRUE(QFile::copy(testsupport::DistDir() + "/" + file, folder + "/" + file));
            }
            write(folder, "Codes/Dateien und Ordner/Größe ermitteln.pb",
                  "; Gr\xF6\xDF"
                  "e");
            write(folder, "Einstellungen/Kategorien.ini", "Dateien und Ordner\r\n");
            write(folder, "Grafiken/Banner.png", "Banner 1");
        }
    }

    static void write(const QString& folder, const char* relative, const QByteArray& bytes) {
        testsupport::WriteBytes(folder + "/" + QString::fromUtf8(relative), bytes);
    }

    // As a maintainer types it: both folders relative to the current directory.
    int publish(const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {"veroeffentlichen", "Neu", "Server", "--verzeichnis",
                                         "quellhort"};
        args.insert(args.end(), more.begin(), more.end());
        std::ostringstream out;
        std::ostringstream err;
        QDir::setCurrent(m_root);
        const int code = tools::RunPflege(args, out, err);
        QDir::setCurrent(m_programDir);
        EXPECT_EQ(code, 0) << err.str();
        return code;
    }

    // Every file of a folder with its bytes, but the installation's own configuration and index.
    static std::map<QString, QByteArray> contents(const QString& folder) {
        std::map<QString, QByteArray> files = testsupport::FolderContents(folder);
        files.erase("Konfiguration.ini");
        files.erase("Index.ini");
        return files;
    }

    QString m_release;
};

TEST_F(PublishRoundTripTest, TheUpdaterBringsThePublishedVersionToTheByte) {
    // The installation's own updater file differs: it is the one running.
    QFile::remove(m_release + "/Vedezorevavaze");
    QFile::copy(m_programDir + "/Vedezorevavaze", m_release + "/Vedezorevavaze");
    QDirIterator pictures(m_programDir + "/Grafiken", QDir::Files);
    while (pictures.hasNext()) {
        const QString picture = pictures.next();
        QFile::copy(picture, m_release + "/Grafiken/" + QFileInfo(picture).fileName());
    }

    ASSERT_EQ(publish(), 0);
    EXPECT_TRUE(QFileInfo::exists(m_root + "/Server/vedezorevavaze/quellhort/Quellhort"));
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(messages(), std::vector{kNoNewVersion});
    resetRun();

    // One program file changed, a code changed, a new file in a new sub-folder, names with
    // blanks and umlauts, and a program made executable.
    write(m_release, "Grafiken/Banner.png", "Banner 2");
    write(m_release, "Codes/Dateien und Ordner/Größe ermitteln.pb", "; neu \xE4");
    write(m_release, "Codes/Netz und Web/Über den Rand.pb", "; rand");
    ASSERT_EQ(publish({"--ohne", "*.bak"}), 0);
    QueueAnswer(Answer::Yes);
    QueueAnswer(Answer::No);
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(messages().back(), kUpdated);
    EXPECT_EQ(stepIcons(), "DDDDDD");
    EXPECT_EQ(contents(m_programDir), contents(m_release));
    EXPECT_TRUE(QFileInfo(m_programDir + "/Quellhort").isExecutable());
}

TEST_F(PublishRoundTripTest, WithASigningKeyOnlyASignedIndexIsTaken) {
    QProcess minisign;
    minisign.start("minisign", {"-G", "-W", "-p", m_root + "/schluessel.pub", "-s",
                                m_root + "/schluessel.key"});
    ASSERT_TRUE(minisign.waitForFinished(10000));
    const std::string key =
        testsupport::ReadBytes(m_root + "/schluessel.pub").split('\n').value(1).toStdString();
    writeFile("Konfiguration.ini",
              QByteArray::fromStdString(
                  "[Konfiguration]\r\nSoftware = Quellhort\r\nServer = " + serverAddress() +
                  "\r\nVerzeichnis = quellhort\r\nSignaturschluessel = " + key + "\r\n"));
    write(m_release, "Grafiken/Banner.png", "Banner 2");

    ASSERT_EQ(publish(), 0);
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(stepIcons(), "DDDF--");
    resetRun();

    ASSERT_EQ(publish({"--signieren", (m_root + "/schluessel.key").toStdString()}), 0);
    QueueAnswer(Answer::Yes);
    QueueAnswer(Answer::No);
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(stepIcons(), "DDDDDD");
    EXPECT_EQ(readFile("Grafiken/Banner.png"), "Banner 2");

    // The signature names the folder and a serial; a publication within the same second still
    // follows the last, so that updaters, which refuse a lower serial, never take the older one.
    const auto stamp = [this] {
        const std::optional<std::string> comment = updater::StatedTrustedComment(
            testsupport::ReadBytes(served("Index.ini.minisig")).toStdString());
        return comment ? updater::ParsePublicationStamp(*comment) : std::nullopt;
    };
    const std::optional<updater::PublicationStamp> first = stamp();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->folder, "quellhort");
    ASSERT_EQ(publish({"--signieren", (m_root + "/schluessel.key").toStdString()}), 0);
    const std::optional<updater::PublicationStamp> second = stamp();
    ASSERT_TRUE(second.has_value());
    EXPECT_GT(second->serial, first->serial);
}

TEST(PublishPatternsTest, MatchWithinAFolderOrAcrossFolders) {
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    };
    const Case cases[] = {
        {"*.bak", "a/b/c.bak", true},         {"*.bak", "c.bak.txt", false},
        {"Codes/*", "Codes/x.pb", true},      {"Codes/*", "Codes/Kat/x.pb", false},
        {"Codes/**", "Codes/Kat/x.pb", true}, {"?.ini", "a.ini", true},
        {"?.ini", "ab.ini", false},           {"Grafiken/B*.png", "Grafiken/Banner.png", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tools::MatchesPattern(c.pattern, c.path), c.matches)
            << c.pattern << " " << c.path;
    }
}

}  // namespace
}  // namespace updatertest
