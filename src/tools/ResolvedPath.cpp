#include "ResolvedPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace tools {

QString ResolvedPath(const QString& path) {
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + "/" + path;
    // Part by part, as the system does: "link/.." is the folder above the link's target, which a
    // cleaning of the text alone would take for the folder holding the link.
    QString resolved = QStringLiteral("/");
    bool exists = true;
    for (const QString& part : absolute.split('/', Qt::SkipEmptyParts)) {
        if (part == QStringLiteral(".")) {
            continue;
        }
        if (part == QStringLiteral("..")) {
            resolved = QFileInfo(resolved).path();
            continue;
        }
        resolved = QDir(resolved).filePath(part);
        if (exists) {
            const QString canonical = QFileInfo(resolved).canonicalFilePath();
            exists = !canonical.isEmpty();
            if (exists) {
                resolved = canonical;
            }
        }
    }
    return resolved;
}

bool IsInFolder(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder.endsWith('/') ? folder : folder + "/");
}

}  // namespace tools
