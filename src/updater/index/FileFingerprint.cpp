#include "updater/FileFingerprint.h"

#include "common/platform/FileReader.h"
#include "updater/Md5.h"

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
    Md5 hash;
    const auto buffer = std::make_unique<char[]>(kReadSize);
    for (;;) {
        const long long got = file.readPiece(buffer.get(), kReadSize);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            return {};
        }
        hash.add(buffer.get(), static_cast<std::size_t>(got));
    }
    return hash.hexDigest();
}

}  // namespace updater
