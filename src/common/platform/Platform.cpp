/*
 * Gives the program facts about its process and file system: its executable, the current folder,
 * the umask, environment variables, the configuration and temporary folders, and owner-only folder
 * paths. Most are thin Qt calls; the executable and the umask come from /proc.
 */
#include "common/platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

QString ExecutablePath() {
    // /proc/self/exe names the file actually running, whatever argv[0] said.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ExecutableDir() {
    return QFileInfo(ExecutablePath()).absolutePath();
}

QString CurrentDir() {
    return QDir::currentPath();
}

bool SetCurrentDir(const QString& path) {
    return QDir::setCurrent(path);
}

// True when executableFile is found from the current folder; otherwise moves into executableDir
// and tries once more.
bool EnterProgramDirectory(const QString& executableFile, const QString& executableDir) {
    if (QFileInfo(executableFile).isFile()) {
        return true;
    }
    SetCurrentDir(executableDir);
    return QFileInfo(executableFile).isFile();
}

unsigned FileCreationMask() {
    // Setting the umask to read it would change it for every thread meanwhile.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The value is octal after the six-character key: "Umask:\t0022" gives 022.
                const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) {
                    return mask & 0777;
                }
            }
        }
    }
    // Used when the status file cannot be read or holds no valid Umask line.
    return 022;
}

QString EnvironmentVariable(const char* name) {
    return qEnvironmentVariable(name);
}

// A set APPDATA wins over Qt's generic configuration folder.
QString AppDataFolder() {
    const QString appData = EnvironmentVariable("APPDATA");
    if (!appData.isEmpty()) {
        return appData;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// TEMP, then TMPDIR, then /tmp: the first that is set and not empty.
QString TempFolder() {
    for (const char* name : {"TEMP", "TMPDIR"}) {
        const QString folder = EnvironmentVariable(name);
        if (!folder.isEmpty()) {
            return folder;
        }
    }
    return QStringLiteral("/tmp");
}

bool CreatePrivateFolderPath(const QString& path) {
    // The missing folders from the innermost outwards, then created from the outermost in.
    QStringList missing;
    // Walks upwards until a folder exists: for /a/b/c with only /a present, missing becomes /a/b,
    // /a/b/c.
    for (QFileInfo folder(QDir::cleanPath(QDir(path).absolutePath())); !folder.exists();
         folder = QFileInfo(folder.absolutePath())) {
        // No existing folder up to the root: nothing can be made.
        if (folder.isRoot()) {
            return false;
        }
        missing.prepend(folder.absoluteFilePath());
    }
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString& folder : missing) {
        if (!QDir().mkdir(folder, ownerOnly)) {
            // Stops at the first failure; the final check still counts a folder that another
            // process made meanwhile.
            break;
        }
    }
    return QFileInfo(path).isDir();
}

}  // namespace platform
