// Which folders `quellhort-pflege veroeffentlichen` reads and writes: every spelling of the
// program folder publishes the same index, an update folder that overlaps the program folder is
// refused, and a new publication removes what the earlier one listed and it no longer has.

#include "Pflege.h"

#include "support/ProgramDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sstream>

namespace {

using testsupport::FolderContents;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

class PublishFoldersTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override {
        ProgramDirFixture::SetUp();
        m_program = m_root + "/build/dist";
        for (const char* file :
             {"Quellhort", "Codes/K/Alt.pb", "Einstellungen/Kategorien.ini",
              "Einstellungen/K/Alt.ini", "Konfiguration.ini", "Index.ini",
              "Einstellungen/Bibliothek.lock", "Sicherungen/2024-05-01 14-03-22/Codes/K/Alt.pb"}) {
            WriteBytes(m_program + "/" + file, QByteArray("; ") + file);
        }
        QDir().mkpath(m_root + "/anderswo");
        QFile::link(m_program, m_root + "/verweis");
        QFile::link(m_root + "/build", m_root + "/bau");
    }

    // Runs the tool in `folder` as the current directory.
    int publish(const QString& folder, const std::string& program, const std::string& target) {
        m_out.str("");
        m_err.str("");
        QDir::setCurrent(folder);
        const int code = tools::RunPflege(
            {"veroeffentlichen", program, target, "--verzeichnis", "quellhort"}, m_out, m_err);
        QDir::setCurrent(m_programDir);
        return code;
    }
    QString updateFolder(const QString& target) const {
        return target + "/vedezorevavaze/quellhort";
    }

    QString m_program;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(PublishFoldersTest, EverySpellingOfTheProgramFolderPublishesTheSameIndex) {
    const QString target = m_root + "/www";
    ASSERT_EQ(publish(m_root, m_program.toStdString(), target.toStdString()), 0) << m_err.str();
    const QByteArray index = ReadBytes(updateFolder(target) + "/Index.ini");
    // Neither the installation's own files, nor the copies its updater kept, nor the library's
    // lock.
    QStringList names;
    const QStringList lines = QString::fromLatin1(index).split("\r\n");
    for (qsizetype line = 0; line + 2 < lines.size(); line += 3) {
        names.append(lines[line]);
    }
    EXPECT_EQ(names, (QStringList{"Codes\\K\\Alt.pb", "Einstellungen\\K\\Alt.ini",
                                  "Einstellungen\\Kategorien.ini", "Quellhort"}));

    const struct {
        QString folder;
        const char* program;
    } spellings[] = {
        {m_root, "build/dist"},
        {m_root, "build/dist/"},
        {m_root, "./build/dist"},
        {m_root, "build/./dist/."},
        {m_root + "/anderswo", "../build/dist"},
        {m_root + "/build", "dist"},
        {m_program, "."},
        {m_program, "./"},
        {m_root, "verweis"},
        {m_root, "bau/dist"},
        // The link's "..": the folder above its target, as the system takes it.
        {m_root, "verweis/../dist"},
    };
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling.program);
        QDir(target).removeRecursively();
        ASSERT_EQ(publish(spelling.folder, spelling.program, target.toStdString()), 0)
            << m_err.str();
        EXPECT_EQ(ReadBytes(updateFolder(target) + "/Index.ini"), index);
    }
}

TEST_F(PublishFoldersTest, AnUpdateFolderOverlappingTheProgramFolderIsRefused) {
    const auto before = FolderContents(m_root);
    const QString program = QFileInfo(m_program).canonicalFilePath();
    const struct {
        QString folder;
        std::string program;  // relative to the folder
        std::string target;
        QString update;  // where the update would have gone
    } inside[] = {
        {m_root, "build/dist", "build/dist", program},
        {m_root, "build/dist", "build/dist/www", program + "/www"},
        {m_program, ".", ".", program},
        {m_root, "verweis", "verweis/www", program + "/www"},
    };
    for (const auto& c : inside) {
        SCOPED_TRACE(c.target);
        for (const std::string& programFolder : {c.program, m_program.toStdString()}) {
            EXPECT_EQ(publish(c.folder, programFolder, c.target), 1);
            EXPECT_EQ(m_err.str(), "Das Update in " + updateFolder(c.update).toStdString() +
                                       " läge im Programmordner " + programFolder +
                                       " und würde beim nächsten Mal mitveröffentlicht; bitte "
                                       "einen ZIELORDNER außerhalb des Programmordners wählen.\n");
        }
        EXPECT_EQ(FolderContents(m_root), before);
    }

    // A program folder in the update folder: the next publication would drop its files.
    const QString nested = updateFolder(m_root + "/www") + "/Programm";
    WriteBytes(nested + "/Quellhort", "; Quellhort");
    EXPECT_EQ(publish(m_root, nested.toStdString(), "www"), 1);
    EXPECT_EQ(m_err.str(), "Der Programmordner " +
                               QFileInfo(nested).canonicalFilePath().toStdString() +
                               " liegt im Ordner des Updates www/vedezorevavaze/quellhort; bitte "
                               "einen anderen ZIELORDNER wählen.\n");
    EXPECT_EQ(FolderContents(m_root + "/www"),
              (std::map<QString, QByteArray>{
                  {"vedezorevavaze/quellhort/Programm/Quellhort", "; Quellhort"}}));
}

TEST_F(PublishFoldersTest, ANewPublicationRemovesWhatTheEarlierOneListedAndNothingElse) {
    const QString target = m_root + "/www";
    const QString update = updateFolder(target);
    ASSERT_EQ(publish(m_root, "build/dist", "www"), 0) << m_err.str();
    ASSERT_TRUE(QFile::exists(update + "/Codes/K/Alt.pb"));

    // Beside the publication: the server's own file, and, listed by a tampered earlier index,
    // names that lead out of the update folder, by "..", or through a link.
    WriteBytes(update + "/update.php", "<?php");
    WriteBytes(m_root + "/draussen.txt", "draussen");
    WriteBytes(m_root + "/draussen/opfer.txt", "opfer");
    QFile::link(m_root + "/draussen", update + "/Verweis");
    QFile index(update + "/Index.ini");
    ASSERT_TRUE(index.open(QIODevice::Append));
    index.write("..\\..\\..\\draussen.txt\r\n0\r\n1\r\nVerweis\\opfer.txt\r\n0\r\n1\r\n");
    index.close();

    QFile::remove(m_program + "/Codes/K/Alt.pb");
    QFile::remove(m_program + "/Einstellungen/K/Alt.ini");
    WriteBytes(m_program + "/Codes/K/Neu.pb", "; neu");
    ASSERT_EQ(publish(m_root, "build/dist", "www"), 0) << m_err.str();

    std::map<QString, QByteArray> expected = FolderContents(m_program);
    expected.erase("Konfiguration.ini");
    expected.erase("Index.ini");
    expected.erase("Einstellungen/Bibliothek.lock");
    expected.erase("Sicherungen/2024-05-01 14-03-22/Codes/K/Alt.pb");
    expected["Index.ini"] = ReadBytes(update + "/Index.ini");
    expected["update.php"] = "<?php";
    EXPECT_EQ(FolderContents(update), expected);
    EXPECT_EQ(ReadBytes(m_root + "/draussen.txt"), "draussen");
    EXPECT_EQ(ReadBytes(m_root + "/draussen/opfer.txt"), "opfer");
    EXPECT_TRUE(QDir(update + "/Codes/K").exists());
}

}  // namespace
