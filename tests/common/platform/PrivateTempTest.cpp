// The user's private folder for files with fixed names, and making a file private.

#include "common/platform/PrivateTemp.h"
#include "support/ProgramDirFixture.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class PrivateTempTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override {
        ProgramDirFixture::SetUp();
        m_shared = m_root + "/tmp";
        QDir().mkpath(m_shared);
        setMode(m_shared, 01777);
        m_ours = m_shared + QStringLiteral("/quellhort-%1").arg(::geteuid());
        m_environment.unset("TEMP");
        m_environment.unset("XDG_RUNTIME_DIR");
        m_environment.set("TMPDIR", QFile::encodeName(m_shared));
    }

    QString m_shared;  // a temporary folder all users may write to
    QString m_ours;    // the folder of this user's own in it

    testsupport::ScopedEnvironment m_environment;
};

TEST_F(PrivateTempTest, TempThenTheRuntimeFolderThenAFolderOfOurOwn) {
    EXPECT_EQ(platform::PrivateTempFolder(), m_ours);
    EXPECT_EQ(modeOf(m_ours), 0700u);
    EXPECT_EQ(platform::PrivateTempFolder(), m_ours) << "the second time it is there already";

    qputenv("XDG_RUNTIME_DIR", "/run/user/4711");
    EXPECT_EQ(platform::PrivateTempFolder(), "/run/user/4711");
    qputenv("TEMP", "");
    EXPECT_EQ(platform::PrivateTempFolder(), "/run/user/4711") << "an empty TEMP counts as unset";
    qputenv("TEMP", QFile::encodeName(m_root + "/Temp"));
    EXPECT_EQ(platform::PrivateTempFolder(), m_root + "/Temp");
}

TEST_F(PrivateTempTest, OurFolderIsClosedToOthersAndNoOtherOneIsTaken) {
    QDir().mkdir(m_ours);
    setMode(m_ours, 0755);
    EXPECT_EQ(platform::PrivateTempFolder(), m_ours);
    EXPECT_EQ(modeOf(m_ours), 0700u) << "ours, so it is closed again";
    QDir(m_ours).removeRecursively();

    // A link of that name, even to a folder of ours, and a file are refused.
    QDir().mkdir(m_root + "/woanders");
    ASSERT_TRUE(QFile::link(m_root + "/woanders", m_ours));
    EXPECT_EQ(platform::PrivateTempFolder(), std::nullopt);
    QFile::remove(m_ours);
    WriteBytes(m_ours, "keine Ordner");
    EXPECT_EQ(platform::PrivateTempFolder(), std::nullopt);
    QFile::remove(m_ours);

    if (::geteuid() == 0) {
        // Another user's folder under our name.
        constexpr uid_t kNobody = 65534;
        QDir().mkdir(m_ours);
        setMode(m_ours, 0755);
        ASSERT_EQ(::chown(QFile::encodeName(m_ours).constData(), kNobody, kNobody), 0);
        EXPECT_EQ(platform::PrivateTempFolder(), std::nullopt);
        EXPECT_EQ(modeOf(m_ours), 0755u) << "left as it was";
    }

    // A temporary folder that cannot be written.
    qputenv("TMPDIR", QFile::encodeName(m_root + "/fehlt/tmp"));
    EXPECT_EQ(platform::PrivateTempFolder(), std::nullopt);
}

TEST_F(PrivateTempTest, AFileMadePrivateKeepsWhatItHolds) {
    const QString file = m_root + "/Temp/datei.pb";
    EXPECT_TRUE(platform::MakeFilePrivate(file));
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(ReadBytes(file), "");

    WriteBytes(file, "Inhalt");
    setMode(file, 0644);
    EXPECT_TRUE(platform::MakeFilePrivate(file));
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(ReadBytes(file), "Inhalt");

    // A link is left to the rules of the replacement that follows.
    const QString target = m_root + "/Ziel.pb";
    WriteBytes(target, "Ziel");
    setMode(target, 0644);
    const QString link = m_root + "/Temp/link.pb";
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(platform::MakeFilePrivate(link));
    EXPECT_EQ(modeOf(target), 0644u);

    EXPECT_FALSE(platform::MakeFilePrivate(m_root + "/fehlt/datei.pb"));
}

}  // namespace
