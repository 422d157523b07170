#include "common/files/WholeFile.h"

#include <QFile>
#include <QFileInfo>

namespace files {

std::optional<std::string> ReadWholeFile(const QString& diskPath) {
    QFile file(diskPath);
    if (QFileInfo(diskPath).isDir() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace files
