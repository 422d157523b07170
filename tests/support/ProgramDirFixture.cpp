/*
 * Gives each test a sandbox, plus helpers that read and write whole files. SetUp creates Programm,
 * AppData and Temp in a fresh temporary folder. It saves the current directory, APPDATA and TEMP
 * and points them there, and TearDown puts back what SetUp saved. The member helpers resolve names
 * against the program directory. copyFromDist mirrors files from the folder named by QH_DIST_DIR
 * into the same relative places.
 */
#include "ProgramDirFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QString DistDir() {
    return qEnvironmentVariable("QH_DIST_DIR");
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A fatal assertion in a void helper only returns from this helper. The failure is still
    // recorded for the test, but the caller carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

std::map<QString, QByteArray> FolderContents(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Keys are relative paths such as "sub/a.txt", so two folders with the same files give
        // equal maps.
        files[QDir(folder).relativeFilePath(file)] = ReadBytes(file);
    }
    return files;
}

void ProgramDirFixture::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    m_root = m_dir.path();
    m_programDir = m_root + "/Programm";
    m_appData = m_root + "/AppData";
    QDir().mkpath(m_programDir);
    QDir().mkpath(m_appData);
    QDir().mkpath(m_root + "/Temp");
    m_previousDir = QDir::currentPath();
    m_previousAppData = qgetenv("APPDATA");
    m_previousTemp = qgetenv("TEMP");
    // The current directory moves only after the old one has been saved, since TearDown returns to
    // it.
    QDir::setCurrent(m_programDir);
    qputenv("APPDATA", m_appData.toUtf8());
    qputenv("TEMP", (m_root + "/Temp").toUtf8());
}

void ProgramDirFixture::TearDown() {
    QDir::setCurrent(m_previousDir);
    qputenv("APPDATA", m_previousAppData);
    qputenv("TEMP", m_previousTemp);
}

QString ProgramDirFixture::path(const QString& relative) const {
    return m_programDir + "/" + relative;
}

void ProgramDirFixture::writeFile(const QString& relative, const QByteArray& bytes) const {
    WriteBytes(path(relative), bytes);
}

QByteArray ProgramDirFixture::readFile(const QString& relative) const {
    return ReadBytes(path(relative));
}

bool ProgramDirFixture::exists(const QString& relative) const {
    return QFileInfo::exists(path(relative));
}

bool ProgramDirFixture::copyFromDist(const QString& relative) const {
    const QString source = DistDir() + "/" + relative;
    const QFileInfo info(source);
    if (info.isFile()) {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        // The old file is removed first because QFile::copy does not overwrite an existing target.
        QFile::remove(path(relative));
        return QFile::copy(source, path(relative));
    }
    if (!info.isDir()) {
        return false;
    }
    bool copied = QDir().mkpath(path(relative));
    QDirIterator files(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        // Each file goes through the file branch by its path relative to DistDir. The recursive
        // call comes before `copied` in the expression, so one failure does not skip the remaining
        // files.
        copied = copyFromDist(QDir(DistDir()).relativeFilePath(files.next())) && copied;
    }
    return copied;
}

}  // namespace testsupport
