#include "SubmissionFile.h"

#include "common/files/FileReplacement.h"
#include "common/files/WholeFile.h"
#include "common/platform/Platform.h"

#include <QFileInfo>

namespace submission {

QString SubmissionFilePath() {
    return common::TempFolder() + QStringLiteral("/qhort_sendcode.pb");
}

std::string TrailerBytes(const SubmissionEntries& entries) {
    return "\r\n;Autor: " + entries.author + "\r\n;E-Mail-Adresse: " + entries.email +
           "\r\n;Titel: " + entries.title + "\r\n;Kategorie: " + entries.category + "\r\n";
}

bool AppendTrailer(const QString& path, const SubmissionEntries& entries) {
    // The code and its trailer replace the file together, so a full disk never leaves half a
    // trailer behind: the file holds the code alone or the whole submission.
    // A code that cannot be read back is not replaced by the trailer alone.
    std::optional<std::string> content = common::ReadWholeFile(path);
    return content && common::ReplaceFile(path, *content + TrailerBytes(entries));
}

long long SubmissionFileSize(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

}  // namespace submission
