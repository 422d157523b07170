// The desktop's trash, here one below the test's private home: what goes there keeps its
// original path; a file system without a trash is told apart from a failure.

#include "common/platform/Trash.h"

#include "support/PrivateHome.h"
#include "support/ProgramDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>

namespace {

using platform::MoveToTrash;
using platform::TrashResult;
using testsupport::PrivateHome;

const auto* const kPrivateHome = ::testing::AddGlobalTestEnvironment(new PrivateHome);

class TrashTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override {
        ProgramDirFixture::SetUp();
        PrivateHome::EmptyTrash();
    }

    // What the trash holds: original path (relative to the test folder) and its contents.
    std::map<QString, std::map<QString, QByteArray>> trashed() const {
        std::map<QString, std::map<QString, QByteArray>> entries;
        for (const PrivateHome::TrashedEntry& entry : PrivateHome::TrashedEntries()) {
            const QString original = QDir(m_root).relativeFilePath(entry.original);
            entries[original] =
                QFileInfo(entry.inTrash).isDir()
                    ? testsupport::FolderContents(entry.inTrash)
                    : std::map<QString, QByteArray>{{"", testsupport::ReadBytes(entry.inTrash)}};
        }
        return entries;
    }
};

TEST_F(TrashTest, FilesFoldersAndLinksGoWithTheirOriginalPaths) {
    testsupport::WriteBytes(m_root + "/Ziel/bleibt.pb", "; bleibt");
    testsupport::WriteBytes(m_root + QString::fromUtf8("/Codes/Größen/a.pb"), "; a\r\n");
    testsupport::WriteBytes(m_root + QString::fromUtf8("/Codes/Größen/Alt/nur lesen.pb"), "; r");
    QFile::setPermissions(m_root + QString::fromUtf8("/Codes/Größen/Alt/nur lesen.pb"),
                          QFile::ReadOwner);
    QFile::link(m_root + "/Ziel", m_root + QString::fromUtf8("/Codes/Größen/verknüpft"));
    QFile::link(m_root + "/Ziel", m_root + "/Codes/Verknüpfung");
    testsupport::WriteBytes(m_root + "/Codes/Datei.ini", "Eins\r\n");

    for (const char* path : {"/Codes/Größen", "/Codes/Verknüpfung", "/Codes/Datei.ini"}) {
        EXPECT_EQ(MoveToTrash(m_root + QString::fromUtf8(path)), TrashResult::Trashed) << path;
        EXPECT_FALSE(QFileInfo(m_root + QString::fromUtf8(path)).exists()) << path;
    }
    const auto entries = trashed();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.at(QString::fromUtf8("Codes/Größen")),
              (std::map<QString, QByteArray>{{"a.pb", "; a\r\n"}, {"Alt/nur lesen.pb", "; r"}}));
    EXPECT_TRUE(
        QFileInfo(PrivateHome::Trash() + QString::fromUtf8("/files/Größen/verknüpft")).isSymLink());
    EXPECT_TRUE(entries.contains(QString::fromUtf8("Codes/Verknüpfung")));
    EXPECT_EQ(entries.at("Codes/Datei.ini").at(""), "Eins\r\n");
    // Links went as links: what they pointed to stays.
    EXPECT_EQ(testsupport::ReadBytes(m_root + "/Ziel/bleibt.pb"), "; bleibt");

    EXPECT_EQ(MoveToTrash(m_root + "/fehlt.pb"), TrashResult::Failed);
    EXPECT_EQ(trashed().size(), 3u);
}

// A file system without a trash (a system-internal one such as /dev/shm) is no failure: the
// caller may delete instead. Skipped where there is none to try.
TEST_F(TrashTest, AFileSystemWithoutTrashIsToldApart) {
    const QString shm = QStringLiteral("/dev/shm");
    std::error_code error;
    if (!QFileInfo(shm).isDir() || !QFileInfo(shm).isWritable() ||
        std::filesystem::status(shm.toStdString(), error).type() !=
            std::filesystem::file_type::directory) {
        GTEST_SKIP() << "no /dev/shm";
    }
    QTemporaryDir folder(shm + "/quellhort-XXXXXX");
    ASSERT_TRUE(folder.isValid());
    testsupport::WriteBytes(folder.path() + "/a.pb", "; a");
    EXPECT_EQ(MoveToTrash(folder.path() + "/a.pb"), TrashResult::NoTrash);
    EXPECT_EQ(testsupport::ReadBytes(folder.path() + "/a.pb"), "; a");
    EXPECT_TRUE(trashed().empty());
}

}  // namespace
