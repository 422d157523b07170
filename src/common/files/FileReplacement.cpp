#include "common/files/FileReplacement.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace common {
namespace {

std::string onDisk(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A name for the temporary file that no other replacement in this process uses at once. It
// does not contain the target's name, so it fits wherever the target's name fits.
QString hiddenSibling(const QString& target) {
    static std::atomic<unsigned> counter{0};
    return QFileInfo(target).absolutePath() +
           QStringLiteral("/.qh-%1-%2.tmp").arg(::getpid()).arg(counter.fetch_add(1));
}

// The file of the running program: the kernel refuses to open it for writing, yet renaming a
// new version over it is safe, as the process goes on running the old one.
bool isOwnProgram(const struct stat& file) {
    struct stat own {};
    return ::stat("/proc/self/exe", &own) == 0 && own.st_dev == file.st_dev &&
           own.st_ino == file.st_ino;
}

// A link is followed: the file it points to is replaced, and the link stays.
QString resolvedTarget(const QString& target) {
    const QFileInfo info(target);
    if (info.isSymLink()) {
        const QString pointedTo = info.canonicalFilePath();
        if (!pointedTo.isEmpty()) {
            return pointedTo;
        }
    }
    return target;
}

}  // namespace

FileReplacement::FileReplacement(QString target, QString tempPath)
    : m_target(resolvedTarget(target)), m_givenTempPath(std::move(tempPath)) {}

FileReplacement::~FileReplacement() {
    cancel();
}

bool FileReplacement::open() {
    cancel();
    m_failed = false;
    const std::string target = onDisk(m_target);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            m_failed = true;
            return false;
        }
        // Renaming would replace even a file that may not be written; it must stay as it is.
        const int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (probe >= 0) {
            ::close(probe);
        } else if (errno != ETXTBSY || !isOwnProgram(existing)) {
            m_failed = true;
            return false;
        }
        m_modeGiven = true;
        m_newFileMode = existing.st_mode & 07777;
    }
    if (!makeTempFile()) {
        m_failed = true;
        return false;
    }
    if (m_modeGiven && ::fchmod(m_fd, m_newFileMode) != 0) {
        m_failed = true;
    }
    return !m_failed;
}

bool FileReplacement::makeTempFile() {
    m_tempPath = m_givenTempPath;
    if (!m_tempPath.isEmpty()) {
        // Not through a link: what it points to is no temporary file of ours.
        m_fd = ::open(onDisk(m_tempPath).c_str(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        m_tempNamed = m_fd >= 0;
        return m_fd >= 0;
    }
    // An unnamed file disappears by itself if the process dies before the rename.
    const std::string folder = onDisk(QFileInfo(m_target).absolutePath());
    m_fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd >= 0) {
        return true;
    }
    // File systems without unnamed files get a hidden named one.
    m_tempPath = hiddenSibling(m_target);
    m_fd = ::open(onDisk(m_tempPath).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    m_tempNamed = m_fd >= 0;
    return m_fd >= 0;
}

bool FileReplacement::write(std::string_view bytes) {
    if (m_fd < 0 || m_failed) {
        return false;
    }
    m_failed = !writeAll(m_fd, bytes);
    return !m_failed;
}

void FileReplacement::setNewFileMode(mode_t mode) {
    const bool targetExists = QFileInfo::exists(m_target);
    if (targetExists) {
        return;
    }
    m_modeGiven = true;
    m_newFileMode = mode;
    if (m_fd >= 0 && ::fchmod(m_fd, mode) != 0) {
        m_failed = true;
    }
}

bool FileReplacement::nameTempFile() {
    if (m_tempNamed) {
        return true;
    }
    const std::string fdPath = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_tempPath = hiddenSibling(m_target);
        if (::linkat(AT_FDCWD, fdPath.c_str(), AT_FDCWD, onDisk(m_tempPath).c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            m_tempNamed = true;
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool FileReplacement::prepare() {
    if (m_fd < 0) {
        return m_tempNamed && !m_failed;  // prepared before, or never opened
    }
    bool ok = !m_failed && ::fdatasync(m_fd) == 0 && nameTempFile();
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    m_failed = !ok;
    if (!ok) {
        cancel();
    }
    return ok;
}

bool FileReplacement::commit() {
    const bool ok =
        prepare() && ::rename(onDisk(m_tempPath).c_str(), onDisk(m_target).c_str()) == 0;
    if (ok) {
        m_tempNamed = false;
    }
    cancel();
    return ok;
}

void FileReplacement::cancel() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_tempNamed) {
        ::unlink(onDisk(m_tempPath).c_str());
        m_tempNamed = false;
    }
}

bool ReplaceFile(const QString& target, std::string_view bytes, const QString& tempPath) {
    FileReplacement replacement(target, tempPath);
    return replacement.open() && replacement.write(bytes) && replacement.commit();
}

}  // namespace common
