// Downloading into a file: only a complete, successful answer replaces the target; a replaced
// file keeps its mode, a new one that begins like a program becomes executable.

#include "Download.h"

#include "support/ServerProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

using testsupport::ServerProcess;

constexpr updater::HttpTimeouts kShortTimeouts{2000, 500};

class DownloadTest : public ::testing::Test {
protected:
    // ASSERT here aborts the test before its body, so no test runs without a valid folder and a
    // started server. The server is given the folder it serves and a path for its request log.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(m_dir.filePath("server"));
        QDir().mkpath(m_dir.filePath("program"));
        ASSERT_TRUE(m_server.start("updater/http_server.py",
                                   {m_dir.filePath("server"), m_dir.filePath("requests.log")}));
    }

    std::string address(const std::string& path) const {
        // Loopback address on the port the started server reports; the path is appended unchanged.
        return "http://127.0.0.1:" + std::to_string(m_server.port()) + path;
    }
    QString serverFile(const QString& name) const { return m_dir.filePath("server/" + name); }
    QString programFile(const QString& name) const { return m_dir.filePath("program/" + name); }

    static void write(const QString& path, const QByteArray& bytes, mode_t mode = 0644) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // chmod after writing sets the exact mode whatever the umask, so tests can compare modes
        // exactly.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        // The marker makes a vanished file differ from one that was emptied.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static mode_t modeOf(const QString& path) {
        // Zero-initialised, so if stat fails the result is mode 0.
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits, so
        // 0755 compares directly.
        return info.st_mode & 07777;
    }
    // Everything in the program folder, hidden files included.
    QStringList programFolder() const {
        // Hidden files are listed too, so any extra file left beside the target, dot-named or not,
        // makes the list differ.
        return QDir(m_dir.filePath("program"))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_dir;
    ServerProcess m_server;
};

TEST_F(DownloadTest, ASuccessfulAnswerReplacesTheTargetWhateverItsBodyCoding) {
    // The "Ende" tail is where a body cut short would differ.
    const QByteArray body = QByteArray(300000, 'x') + "Ende";
    write(serverFile("neu.bin"), body);
    for (const char* mode : {"file", "chunked", "toend", "interim"}) {
        // Reset each round, so each mode must replace the old content itself.
        write(programFile("neu.bin"), "alt");
        EXPECT_TRUE(updater::DownloadFile(address("/" + std::string(mode) + "/neu.bin"),
                                          programFile("neu.bin"), kShortTimeouts))
            << mode;
        EXPECT_EQ(read(programFile("neu.bin")), body) << mode;
    }
    // After all four modes only the target remains: no leftover file beside it.
    EXPECT_EQ(programFolder(), QStringList{"neu.bin"});
}

TEST_F(DownloadTest, AFailedAnswerLeavesTheTargetAsItWas) {
    write(serverFile("neu.bin"), QByteArray(200000, 'n'));
    // An executable mode, so a failure that recreated the file with default permissions would show
    // at the mode check.
    write(programFile("Quellhort"), "alte Version", 0755);
    for (const char* path :
         {"/status/404", "/status/500", "/redirect/301/neu.bin", "/short/neu.bin",
          "/shortchunked/neu.bin", "/stallbody/neu.bin", "/stall", "/nothttp", "/garbage",
          "/endlessheaders", "/longline", "/hugelength", "/chunkoverflow", "/fehlt.bin"}) {
        // After each failing answer, content, mode and folder listing must all be unchanged before
        // the next path is tried.
        EXPECT_FALSE(updater::DownloadFile(address(path), programFile("Quellhort"), kShortTimeouts))
            << path;
        EXPECT_EQ(read(programFile("Quellhort")), "alte Version") << path;
        EXPECT_EQ(modeOf(programFile("Quellhort")), 0755u) << path;
        EXPECT_EQ(programFolder(), QStringList{"Quellhort"}) << path;
    }
    // A new file is not even created.
    EXPECT_FALSE(
        updater::DownloadFile(address("/status/404"), programFile("neu.bin"), kShortTimeouts));
    // The failed download of a new name leaves no file and no leftover.
    EXPECT_EQ(programFolder(), QStringList{"Quellhort"});
}

TEST_F(DownloadTest, ANewFileThatBeginsLikeAProgramBecomesExecutable) {
    struct Case {
        QByteArray body;
        bool executable;
    };
    // Only the full seven-byte header start or "#!" counts; a lone "#", a cut-short header, "ELF"
    // without its first byte, an empty body and plain text stay non-executable.
    const Case cases[] = {
        {QByteArray("\x7F"
                    "ELF\x02\x01\x01",
                    7),
         true},
        {"#!/bin/sh\necho Hallo\n", true},
        {"#", false},
        {"\x7F"
         "EL",
         false},
        {"ELF", false},
        {"", false},
        {"[Konfiguration]\r\n", false},
    };
    int number = 0;
    for (const Case& c : cases) {
        // datei1, datei2 and so on: each case downloads to a name not yet in the program folder,
        // so it is a new file.
        const QString name = QString("datei%1").arg(++number);
        write(serverFile(name), c.body);
        ASSERT_TRUE(updater::DownloadFile(address("/file/" + name.toStdString()), programFile(name),
                                          kShortTimeouts));
        EXPECT_EQ(read(programFile(name)), c.body);
        // Any of the three execute bits counts as executable.
        EXPECT_EQ((modeOf(programFile(name)) & 0111) != 0, c.executable)
            << testing::PrintToString(c.body.toStdString());
    }
}

// The content does not decide the mode of a replaced file: the program-like body keeps 0640
// without execute bits, and the text keeps 0750 with them.
TEST_F(DownloadTest, AReplacedFileKeepsItsMode) {
    write(serverFile("programm"),
          "\x7F"
          "ELF neu");
    write(serverFile("text"), "nur Text");
    write(programFile("programm"), "alt", 0640);
    write(programFile("text"), "alt", 0750);
    ASSERT_TRUE(
        updater::DownloadFile(address("/file/programm"), programFile("programm"), kShortTimeouts));
    ASSERT_TRUE(updater::DownloadFile(address("/file/text"), programFile("text"), kShortTimeouts));
    EXPECT_EQ(modeOf(programFile("programm")), 0640u);
    EXPECT_EQ(modeOf(programFile("text")), 0750u);
}

TEST_F(DownloadTest, ATargetThatCannotBeWrittenFails) {
    write(serverFile("sleep"), "neu");
    // A running program's file cannot be opened for writing, not even by root.
    ASSERT_TRUE(QFile::copy("/bin/sleep", programFile("sleep")));
    QProcess running;
    running.start(programFile("sleep"), {"30"});
    ASSERT_TRUE(running.waitForStarted());
    // Taken while the copy runs, so the comparison shows the failed attempt left the bytes alone.
    const QByteArray before = read(programFile("sleep"));
    EXPECT_FALSE(
        updater::DownloadFile(address("/file/sleep"), programFile("sleep"), kShortTimeouts));
    EXPECT_EQ(read(programFile("sleep")), before);
    // Killed and waited for, so the process does not outlive the temporary folder.
    running.kill();
    running.waitForFinished();
    // A folder under the target's name.
    QDir().mkpath(programFile("Grafiken"));
    EXPECT_FALSE(
        updater::DownloadFile(address("/file/sleep"), programFile("Grafiken"), kShortTimeouts));
}

TEST_F(DownloadTest, AStoppedDownloadLeavesTheTargetAsItWas) {
    write(serverFile("gross.bin"), QByteArray(4 * 1024 * 1024, 'g'));
    write(programFile("gross.bin"), "alt");
    int pieces = 0;
    EXPECT_FALSE(updater::DownloadFile(address("/file/gross.bin"), programFile("gross.bin"),
                                       kShortTimeouts, [&] { return ++pieces > 2; }));
    EXPECT_EQ(read(programFile("gross.bin")), "alt");
    EXPECT_EQ(programFolder(), QStringList{"gross.bin"});
}

}  // namespace
