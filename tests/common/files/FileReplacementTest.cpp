// Replacing files: what cannot be replaced stays as it was, links are followed unless another
// user laid them in a shared folder, and several files can be made ready before any of them is
// replaced.

#include "common/files/FileReplacement.h"
#include "support/ChildProcess.h"
#include "support/ProgramDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

class FileReplacementTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.path() + "/" + name; }
    QStringList folder() const {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    QTemporaryDir m_dir;
};

TEST_F(FileReplacementTest, WhatMayNotBeWrittenIsLeftAsItWas) {
    QDir().mkdir(path("Ordner"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0666), 0);
    // A program that runs cannot be written; renaming over it is not done either.
    ASSERT_TRUE(QFile::copy("/bin/sleep", path("laeuft")));
    testsupport::ChildProcess running;
    ASSERT_TRUE(running.start(path("laeuft"), {"30"}));

    for (const char* name : {"Ordner", "fifo", "laeuft"}) {
        SCOPED_TRACE(name);
        files::FileReplacement replacement(path(name));
        EXPECT_FALSE(replacement.open());  // the pipe does not hold it
        EXPECT_FALSE(files::ReplaceFile(path(name), "neu"));
    }
    EXPECT_TRUE(QFileInfo(path("Ordner")).isDir());
    EXPECT_EQ(ReadBytes(path("laeuft")), ReadBytes("/bin/sleep"));
    EXPECT_EQ(folder(), (QStringList{"Ordner", "fifo", "laeuft"}));
}

TEST_F(FileReplacementTest, ALinkKeepsPointingAtTheReplacedFile) {
    QDir().mkdir(path("echt"));
    WriteBytes(path("echt/Einstellungen.ini"), "alt");
    ASSERT_TRUE(QFile::link(path("echt/Einstellungen.ini"), path("Einstellungen.ini")));
    ASSERT_TRUE(files::ReplaceFile(path("Einstellungen.ini"), "neu"));
    EXPECT_TRUE(QFileInfo(path("Einstellungen.ini")).isSymLink());
    EXPECT_EQ(ReadBytes(path("echt/Einstellungen.ini")), "neu");
}

// In a shared folder such as /tmp another user could lay a link where we write a file of ours.
TEST_F(FileReplacementTest, AnotherUsersLinkInASharedFolderIsNeitherFollowedNorReplaced) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a link that belongs to another user";
    }
    WriteBytes(path("meine.ini"), "alt");
    QDir().mkdir(path("tmp"));
    ASSERT_EQ(::chmod(QFile::encodeName(path("tmp")).constData(), 01777), 0);
    const QByteArray link = QFile::encodeName(path("tmp/qhx.tmp"));
    ASSERT_TRUE(QFile::link(path("meine.ini"), path("tmp/qhx.tmp")));
    ASSERT_EQ(::lchown(link.constData(), 65534, 65534), 0);

    EXPECT_FALSE(files::ReplaceFile(path("tmp/qhx.tmp"), "vom Server"));
    EXPECT_EQ(ReadBytes(path("meine.ini")), "alt");
    EXPECT_TRUE(QFileInfo(path("tmp/qhx.tmp")).isSymLink());
    EXPECT_EQ(QDir(path("tmp"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"qhx.tmp"});

    // Our own link there is followed as anywhere else.
    ASSERT_EQ(::lchown(link.constData(), 0, 0), 0);
    EXPECT_TRUE(files::ReplaceFile(path("tmp/qhx.tmp"), "neu"));
    EXPECT_EQ(ReadBytes(path("meine.ini")), "neu");
}

TEST_F(FileReplacementTest, ANameAsLongAsTheFileSystemAllowsIsReplaced) {
    const QString longest = QString(251, QChar('n')) + ".ini";
    WriteBytes(path(longest), "alt");
    // The same with the temporary file that has a name: its name is no longer than the target's.
    for (const QString& tempPath : {QString(), path("Vorlagen.tmp")}) {
        ASSERT_TRUE(files::ReplaceFile(path(longest), "neu", tempPath));
        EXPECT_EQ(ReadBytes(path(longest)), "neu");
        WriteBytes(path(longest), "alt");
    }
    EXPECT_EQ(folder(), QStringList{longest});
}

TEST_F(FileReplacementTest, PreparedFilesAreReplacedOnlyByTheirCommit) {
    WriteBytes(path("Code.pb"), "alter Code");
    WriteBytes(path("Code.ini"), "alte Links");
    {
        files::FileReplacement code(path("Code.pb"));
        files::FileReplacement links(path("Code.ini"));
        ASSERT_TRUE(code.open() && code.write("neuer Code") && code.prepare());
        ASSERT_TRUE(links.open() && links.write("neue Links") && links.prepare());
        EXPECT_EQ(ReadBytes(path("Code.pb")), "alter Code");
        EXPECT_TRUE(code.commit());
        // Not committed: the prepared links are dropped with their object.
    }
    EXPECT_EQ(ReadBytes(path("Code.pb")), "neuer Code");
    EXPECT_EQ(ReadBytes(path("Code.ini")), "alte Links");
    EXPECT_EQ(folder(), (QStringList{"Code.ini", "Code.pb"}));
}

}  // namespace
