#include "updater/FileFingerprint.h"

#include "common/platform/FileReader.h"

#include <QCryptographicHash>

#include <memory>

namespace updater {
namespace {

// Small enough for the allocator to reuse one buffer from file to file.
constexpr std::size_t kReadSize = 64 * 1024;

}  // namespace

std::string FileFingerprint(const QString& diskPath) {
    // A pipe or a device under a program file's name neither holds the open nor counts.
    platform::FileReader file(diskPath);
    if (!file.isRegularFile()) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    const auto buffer = std::make_unique<char[]>(kReadSize);
    for (;;) {
        const long long got = file.readPiece(buffer.get(), kReadSize);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            return {};
        }
        hash.addData(QByteArrayView(buffer.get(), got));
    }
    return hash.result().toHex().toStdString();
}

}  // namespace updater
