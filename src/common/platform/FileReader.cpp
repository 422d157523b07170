/*
 * Reads a file through a descriptor opened read-only, non-blocking and close-on-exec, by path, by
 * a Qt path or by name inside an open folder. regularFileSize reports a size only for a regular
 * file, and readRest reads until end of file, one readPiece call at a time.
 */
#include "common/platform/FileReader.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

constexpr std::size_t kFirstRestSize = 1 << 16;

}  // namespace

// O_NONBLOCK keeps the open from waiting when the path is a FIFO with no writer.
FileReader::FileReader(const std::filesystem::path& path)
    : m_file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}

FileReader::FileReader(const QString& diskPath)
    : FileReader(std::filesystem::path(QFile::encodeName(diskPath).toStdString())) {}

FileReader::FileReader(const FileDescriptor& folder, const char* name)
    : m_file(::openat(folder.get(), name, O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}

std::optional<std::size_t> FileReader::regularFileSize() const {
    struct stat info {};
    if (!m_file.isOpen() || ::fstat(m_file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(info.st_size);
}

// Returns the byte count, 0 at end of file or -1 on error; an interrupted read is retried.
long long FileReader::readPiece(char* into, std::size_t count) {
    ssize_t got = -1;
    do {
        got = ::read(m_file.get(), into, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

// Fills buffer from its start, doubling its size when full, with 65536 at least: an empty buffer
// grows to 65536, then 131072. Returns the bytes read; the buffer keeps its grown size.
std::optional<std::size_t> FileReader::readRest(std::string& buffer) {
    std::size_t length = 0;
    for (;;) {
        if (length == buffer.size()) {
            buffer.resize(std::max(kFirstRestSize, buffer.size() * 2));
        }
        const long long got = readPiece(buffer.data() + length, buffer.size() - length);
        if (got <= 0) {
            return got == 0 ? std::optional<std::size_t>(length) : std::nullopt;
        }
        length += static_cast<std::size_t>(got);
    }
}

}  // namespace platform
