/*
 * Maps index names to files in an update folder and removes the files that an earlier index listed
 * but a new one drops. ServedPath turns an ANSI index name into the path on disk. ListedNames
 * reads whatever Index.ini the folder holds at the time of the call, so it gives the earlier names
 * only while the old index is still in place. RemoveDroppedFiles compares the two name sets and
 * finds each file through ServedPath.
 */
#include "ServedFiles.h"

#include "ResolvedPath.h"
#include "common/text/AnsiText.h"
#include "updater/IndexNames.h"
#include "updater/IndexReader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tools {

QString ServedPath(const QString& updateFolder, const std::string& name) {
    // The address encodes each byte of the name as a Latin-1 character in UTF-8, which the
    // server decodes.
    std::string path = text::Latin1ToUtf8(name);
    // Latin-1 to UTF-8 leaves ASCII bytes unchanged, so the backslashes can be swapped for folder
    // separators after the conversion.
    std::replace(path.begin(), path.end(), '\\', '/');
    return updateFolder + "/" + QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

std::set<std::string> ListedNames(const QString& updateFolder) {
    QFile index(updateFolder + "/Index.ini");
    std::set<std::string> names;
    if (!index.open(QIODevice::ReadOnly)) {
        return names;
    }
    // A read error is reported to the reader as 0 bytes, the same as the end of the file.
    updater::IndexReader reader([&index](char* buffer, std::size_t capacity) {
        const qint64 got = index.read(buffer, static_cast<qint64>(capacity));
        return got > 0 ? static_cast<std::size_t>(got) : std::size_t{0};
    });
    while (const std::optional<updater::IndexRecord> record = reader.next()) {
        names.insert(record->name);
    }
    return names;
}

void RemoveDroppedFiles(const QString& updateFolder, const std::set<std::string>& earlier,
                        const std::set<std::string>& current) {
    for (const std::string& name : earlier) {
        if (current.contains(name) || !updater::IsSafeIndexName(name)) {
            continue;
        }
        const QString served = ServedPath(updateFolder, name);
        const QFileInfo file(served);
        // A link is removed as a link, even one with no target; folders and missing names are left
        // alone.
        if (!file.isSymLink() && !file.isFile()) {
            continue;
        }
        // Only the folder holding the file is resolved, so a file reached through a linked
        // subfolder outside the update folder stays.
        if (IsInFolder(ResolvedPath(file.path()), updateFolder)) {
            QFile::remove(served);
        }
    }
}

}  // namespace tools
