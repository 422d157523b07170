#include "common/files/WholeFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace files {
namespace {

// Plain system calls: the tree reads a thousand indexes at start-up, and a QFile asks the file
// system about each path several times before it reads.
class InputFile {
public:
    explicit InputFile(const QString& diskPath)
        : m_fd(::open(QFile::encodeName(diskPath).constData(),
                      O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}
    ~InputFile() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The size of a regular file; nullopt for anything else, which may never end or block.
    std::optional<std::size_t> regularSize() const {
        struct stat info {};
        if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(info.st_size);
    }

    // Reads to the end into `bytes`, which holds `expected` bytes of room to begin with.
    bool readAll(std::string& bytes, std::size_t expected) const {
        bytes.resize(expected + 1);
        std::size_t length = 0;
        for (;;) {
            if (length == bytes.size()) {
                bytes.resize(bytes.size() * 2);
            }
            const ssize_t got = ::read(m_fd, bytes.data() + length, bytes.size() - length);
            if (got == 0) {
                bytes.resize(length);
                return true;
            }
            if (got < 0 && errno != EINTR) {
                return false;
            }
            length += got > 0 ? static_cast<std::size_t>(got) : 0;
        }
    }

private:
    int m_fd;
};

}  // namespace

std::optional<std::string> ReadWholeFile(const QString& diskPath) {
    const InputFile file(diskPath);
    const std::optional<std::size_t> size = file.regularSize();
    std::string bytes;
    if (!size || !file.readAll(bytes, *size)) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace files
