// Local fingerprints: MD5 over all bytes in lower-case hex, read in pieces; "" for anything that
// is not a readable regular file, without waiting on pipes or devices.

#include "updater/FileFingerprint.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

namespace {

class FileFingerprintTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(FileFingerprintTest, Md5OfAllBytesInLowerCaseHex) {
    EXPECT_EQ(updater::FileFingerprint(write("leer", "")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(updater::FileFingerprint(write("abc", "abc")), "900150983cd24fb0d6963f7d28e17f72");

    // Larger than any read piece, with bytes of every value.
    QByteArray large(3 * 1024 * 1024 + 17, '\0');
    std::mt19937 random(3);
    for (char& c : large) {
        c = static_cast<char>(random());
    }
    EXPECT_EQ(updater::FileFingerprint(write("gross.bin", large)),
              QCryptographicHash::hash(large, QCryptographicHash::Md5).toHex().toStdString());
}

TEST_F(FileFingerprintTest, NothingButARegularFileHasAFingerprint) {
    EXPECT_EQ(updater::FileFingerprint(m_dir.filePath("fehlt")), "");
    EXPECT_EQ(updater::FileFingerprint(m_dir.path()), "");
    EXPECT_EQ(updater::FileFingerprint("/dev/zero"), "");
    // A pipe nobody writes to would block a plain read for ever.
    const QString pipe = m_dir.filePath("rohr");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(updater::FileFingerprint(pipe), "");
}

}  // namespace
