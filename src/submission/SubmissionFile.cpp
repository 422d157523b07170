#include "SubmissionFile.h"

#include "common/platform/Platform.h"

#include <QFile>
#include <QFileInfo>

namespace submission {

QString SubmissionFilePath() {
    return common::TempFolder() + QStringLiteral("/qhort_sendcode.pb");
}

std::string TrailerBytes(const SubmissionEntries& entries) {
    return "\r\n;Autor: " + entries.author + "\r\n;E-Mail-Adresse: " + entries.email +
           "\r\n;Titel: " + entries.title + "\r\n;Kategorie: " + entries.category + "\r\n";
}

void AppendTrailer(const QString& path, const SubmissionEntries& entries) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(file.size())) {
        return;
    }
    const std::string trailer = TrailerBytes(entries);
    file.write(trailer.data(), static_cast<qint64>(trailer.size()));
}

long long SubmissionFileSize(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

}  // namespace submission
