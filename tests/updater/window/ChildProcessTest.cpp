// Vedezorevavaze as a process of its own: it ends with exit code 0 whichever way it ends, and
// killed (SIGKILL) in the middle of a download it leaves every file whole, old or new (a list of
// the library old or merged with the user's names), for the next run to complete the update.

#include "common/text/TextLines.h"
#include "common/ui/Dialogs.h"
#include "support/UpdaterFixture.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <functional>
#include <random>
#include <string>

namespace updatertest {
namespace {

using ui::Answer;
using ui::testing::QueueAnswer;

class ChildProcessTest : public UpdaterFixture {
protected:
    void TearDown() override {
        m_child.kill();
        UpdaterFixture::TearDown();
    }

    void startChild(const QString& program, const QStringList& arguments = {}) {
        ASSERT_TRUE(m_child.start(program, arguments, m_programDir));
    }

    // Bytes the child has written so far, as the kernel counts them.
    qint64 childWritten() const {
        QFile io(QString("/proc/%1/io").arg(m_child.pid()));
        if (!io.open(QIODevice::ReadOnly)) {
            return 0;
        }
        for (const QByteArray& line : io.readAll().split('\n')) {
            if (line.startsWith("wchar:")) {
                return line.mid(6).trimmed().toLongLong();
            }
        }
        return 0;
    }

    // Kills the child once it has written `bytes` after asking the server for `name`: counted
    // from the request on, what the program writes besides the download does not count.
    void killChildWhileDownloading(const std::string& name, qint64 bytes) {
        ASSERT_TRUE(ui::testing::WaitFor([&] { return requests().contains(request(name)); }, 30000))
            << "the child never asked for " << name;
        const qint64 before = childWritten();
        ASSERT_TRUE(ui::testing::WaitFor([&] { return childWritten() >= before + bytes; }, 30000))
            << "the child wrote " << childWritten() - before << " bytes";
        m_child.kill();
    }

    // Kills the child as soon as it has asked the server for `name`, whose answer then is on its
    // way.
    void killChildOnceAskedFor(const std::string& name) {
        ASSERT_TRUE(ui::testing::WaitFor([&] { return requests().contains(request(name)); }, 30000))
            << "the child never asked for " << name;
        m_child.kill();
    }

    // The program directory, hidden files included, without the pictures.
    QStringList programDirectory() const {
        QStringList names =
            QDir(m_programDir)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        names.removeAll("Grafiken");
        return names;
    }

    // Runs the updater in this process at full speed to the end, answering Yes to the update.
    void completeUpdate() {
        startServer();
        writeConfiguration(serverAddress());
        QueueAnswer(Answer::Yes);
        ASSERT_TRUE(runUpdater());
    }

    // Every file of the program directory's index has its fingerprint.
    void expectEveryFileMatchesTheIndex() {
        const std::string index = readFile("Index.ini").toStdString();
        const std::vector<std::string_view> lines = text::SplitLines(index);
        int files = 0;
        for (std::size_t i = 0; i + 1 < lines.size(); i += 3) {
            if (lines[i + 1].empty()) {
                continue;  // a record that names no file
            }
            const QString name = QString::fromLatin1(lines[i].data(), lines[i].size());
            EXPECT_EQ(Md5(readFile(name)), lines[i + 1]) << name.toStdString();
            ++files;
        }
        EXPECT_GT(files, 0);
    }

    static QByteArray RandomBytes(std::size_t size) {
        std::mt19937 random(9);
        QByteArray bytes(static_cast<qsizetype>(size), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random());
        }
        return bytes;
    }

    testsupport::ChildProcess m_child;
};

TEST_F(ChildProcessTest, EndsWithExitCodeZeroWhicheverWayItEnds) {
    // The child answers Yes to the update and No to every other question.
    startServer();
    installUpdater();
    writeFile("Daten.txt", "alt");
    publish("Daten.txt", "neu");
    publish("Index.ini", IndexRecord("Daten.txt", Md5("neu"), "3"));
    struct Case {
        const char* way;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no configuration", [this] { QFile::remove(path("Konfiguration.ini")); }},
        {"no server", [this] { writeConfiguration("http://127.0.0.1:1"); }},
        {"updated", [this] { writeConfiguration(serverAddress()); }},
        {"no new version", [] {}},
    };
    for (const Case& c : cases) {
        c.prepare();
        startChild(QStringLiteral(QH_SCRIPTED_UPDATER));
        ASSERT_TRUE(m_child.waitForFinished(20000)) << c.way;
        EXPECT_EQ(m_child.exitCode(), 0) << c.way << ": " << m_child.output().toStdString();
    }
    EXPECT_EQ(readFile("Daten.txt"), "neu");
}

// Of its command line the updater reads only Quellhort's own argument: with it, a failed update
// starts Quellhort again; without it, or with any other argument, it does not.
TEST_F(ChildProcessTest, OnlyQuellhortsArgumentBringsQuellhortBackAfterAFailure) {
    installUpdater();
    writeConfiguration("http://127.0.0.1:1");  // the server check fails
    // A Quellhort that notes each start.
    writeFile("Quellhort", "#!/bin/sh\necho gestartet >> Starts.txt\n");
    ::chmod(QFile::encodeName(path("Quellhort")).constData(), 0755);
    // Ours last: once its start is noted, the others' would have been too.
    const QStringList argumentLists[] = {
        {}, {"--irgendwas"}, {"--VON-QUELLHORT"}, {"--von-quellhort"}};
    for (const QStringList& arguments : argumentLists) {
        startChild(QStringLiteral(QH_SCRIPTED_UPDATER), arguments);
        ASSERT_TRUE(m_child.waitForFinished(20000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(m_child.exitCode(), 0);
    }
    // The shell creates the file before it writes the line, so wait for the line's end.
    EXPECT_TRUE(
        ui::testing::WaitFor([this] { return readFile("Starts.txt").endsWith('\n'); }, 10000));
    EXPECT_EQ(readFile("Starts.txt"), "gestartet\n");
}

TEST_F(ChildProcessTest, TheUpdaterReplacesItsOwnProgramFile) {
    startServer();
    installUpdater();
    QFile::remove(path("Vedezorevavaze"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QH_SCRIPTED_UPDATER), path("Vedezorevavaze")));
    const QByteArray newUpdater =
        "\x7F"
        "ELF neue Version";
    publish("Vedezorevavaze", newUpdater);
    publish("Index.ini",
            IndexRecord("Vedezorevavaze", Md5(newUpdater), std::to_string(newUpdater.size())));

    startChild(path("Vedezorevavaze"));
    ASSERT_TRUE(m_child.waitForFinished(20000));
    EXPECT_EQ(m_child.exitCode(), 0) << m_child.output().toStdString();
    EXPECT_EQ(readFile("Vedezorevavaze"), newUpdater);
}

TEST_F(ChildProcessTest, KilledWhileReplacingAProgramFileThenTheNextRunCompletes) {
    startServer({"--rate", "1000000"});
    installUpdater();
    const QByteArray newProgram =
        "\x7F"
        "ELF" +
        RandomBytes(4 * 1024 * 1024);
    writeFile("Quellhort", "alte Version");
    ::chmod(QFile::encodeName(path("Quellhort")).constData(), 0750);
    writeFile("Daten.txt", "alt");
    publish("Quellhort", newProgram);
    publish("Daten.txt", "neu");
    publish("Index.ini",
            IndexRecord("Quellhort", Md5(newProgram), std::to_string(newProgram.size())) +
                IndexRecord("Daten.txt", Md5("neu"), "3"));

    startChild(QStringLiteral(QH_SCRIPTED_UPDATER));
    killChildWhileDownloading(kServedFolder + "Quellhort", 512 * 1024);

    EXPECT_EQ(readFile("Quellhort"), "alte Version");
    EXPECT_EQ(readFile("Daten.txt"), "alt");
    EXPECT_EQ(programDirectory(), (QStringList{"Daten.txt", "Index.ini", "Konfiguration.ini",
                                               "Quellhort", "Vedezorevavaze"}));

    completeUpdate();
    EXPECT_EQ(stepIcons(), "DDDDDD");
    expectEveryFileMatchesTheIndex();
    EXPECT_EQ(readFile("Quellhort"), newProgram);
    struct stat info {};
    ::stat(QFile::encodeName(path("Quellhort")).constData(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
}

TEST_F(ChildProcessTest, TheProgramKilledWhileFetchingTheIndexKeepsTheOldOne) {
    startServer({"--rate", "200000"});
    installUpdater();
    ASSERT_TRUE(copyFromDist("Vedezorevavaze"));
    writeFile("Index.ini", "alt");
    writeFile("Daten.txt", "alt");
    publish("Daten.txt", "neu");
    // Records of long names without fingerprints match no file and change nothing; they make
    // the index slow to arrive.
    QByteArray index = IndexRecord("Daten.txt", Md5("neu"), "3");
    for (int i = 0; i < 8; ++i) {
        index += IndexRecord(std::string(50000, 'x'), "", "0");
    }
    publish("Index.ini", index);

    startChild(path("Vedezorevavaze"));
    killChildWhileDownloading(kServedFolder + "Index.ini", 128 * 1024);

    EXPECT_EQ(readFile("Index.ini"), "alt");
    EXPECT_EQ(programDirectory(),
              (QStringList{"Daten.txt", "Index.ini", "Konfiguration.ini", "Vedezorevavaze"}));

    completeUpdate();
    EXPECT_EQ(stepIcons(), "DDDDDD");
    expectEveryFileMatchesTheIndex();
    EXPECT_EQ(readFile("Daten.txt"), "neu");
}

TEST_F(ChildProcessTest, KilledDuringTheUpdateLeavesTheOldOrTheMergedList) {
    startServer({"--rate", "200000"});
    installUpdater();
    // The installation: what the last update brought, and a code of the user's own added to its
    // list.
    const QByteArray installedList = "Ping\r\n";
    const QByteArray localList = installedList + "Mein Code\r\n";
    const QByteArray ping = "; Ping";
    writeFile("Einstellungen/Netzwerk.ini", localList);
    writeFile("Codes/Netzwerk/Ping.pb", ping);
    writeFile("Codes/Netzwerk/Mein Code.pb", "; meins");
    const QByteArray pingRecord = IndexRecord("Codes\\Netzwerk\\Ping.pb", Md5(ping), "6");
    writeFile("Index.ini",
              pingRecord + IndexRecord("Einstellungen\\Netzwerk.ini", Md5(installedList),
                                       std::to_string(installedList.size())));
    // The server's list takes seconds to arrive at that rate; a picture follows it.
    QByteArray serverList = "Ping\r\n";
    for (int code = 100000; code < 150000; ++code) {
        serverList += "Zeit " + QByteArray::number(code) + "\r\n";
    }
    const QByteArray picture = RandomBytes(2 * 1024 * 1024);
    publish("Einstellungen/Netzwerk.ini", serverList);
    publish("Grafiken/Bild.png", picture);
    publish("Index.ini",
            pingRecord +
                IndexRecord("Einstellungen\\Netzwerk.ini", Md5(serverList),
                            std::to_string(serverList.size())) +
                IndexRecord("Grafiken\\Bild.png", Md5(picture), std::to_string(picture.size())));
    const QByteArray mergedList = "Mein Code\r\n" + serverList;

    // Killed while the list arrives: the old list.
    startChild(QStringLiteral(QH_SCRIPTED_UPDATER));
    killChildOnceAskedFor(kServedFolder + "Einstellungen/Netzwerk.ini");
    EXPECT_EQ(readFile("Einstellungen/Netzwerk.ini"), localList);

    // Killed after it, while the picture arrives: the merged list.
    startChild(QStringLiteral(QH_SCRIPTED_UPDATER));
    killChildWhileDownloading(kServedFolder + "Grafiken/Bild.png", 256 * 1024);
    EXPECT_EQ(readFile("Einstellungen/Netzwerk.ini"), mergedList);
    EXPECT_NE(readFile("Grafiken/Bild.png"), picture);

    completeUpdate();
    EXPECT_EQ(stepIcons(), "DDDDDD");
    EXPECT_EQ(readFile("Einstellungen/Netzwerk.ini"), mergedList);
    EXPECT_EQ(readFile("Grafiken/Bild.png"), picture);
}

}  // namespace
}  // namespace updatertest
