#include "common/files/WholeFile.h"

#include "common/platform/FileReader.h"

namespace files {

// One open, one fstat and the reads: the tree reads a thousand indexes at start-up, and a QFile
// looks each path up several times before it reads.
std::optional<std::string> ReadWholeFile(const QString& diskPath) {
    platform::FileReader file(diskPath);
    const std::optional<std::size_t> size = file.regularFileSize();
    if (!size) {
        return std::nullopt;  // missing, a folder, or a pipe or device that may never end
    }
    // One byte more than the size, so that the end of an unchanged file is seen by the next read.
    std::string bytes(*size + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const long long got = file.readPiece(bytes.data() + length, bytes.size() - length);
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            bytes.resize(length);
            return bytes;
        }
        length += static_cast<std::size_t>(got);
    }
}

}  // namespace files
