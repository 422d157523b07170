#include "updater/FileFingerprint.h"

#include <QCryptographicHash>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace updater {
namespace {

// Small enough for the allocator to reuse one buffer from file to file.
constexpr std::size_t kReadSize = 64 * 1024;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

std::string FileFingerprint(const QString& diskPath) {
    // Non-blocking, so that a pipe or a device under a program file's name cannot hold us.
    const FileDescriptor file(
        ::open(QFile::encodeName(diskPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    const auto buffer = std::make_unique<char[]>(kReadSize);
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer.get(), kReadSize);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {};
        }
        hash.addData(QByteArrayView(buffer.get(), got));
    }
    return hash.result().toHex().toStdString();
}

}  // namespace updater
