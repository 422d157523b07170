#include "common/files/FileReplacement.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <string>

namespace files {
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

// In a folder all may write to but only owners delete from, such as /tmp, a link another user
// made could point our file at any other of ours; like the kernel's own guard, such a link is
// followed only when it belongs to us or to the folder's owner.
bool mayFollowLink(const QString& link) {
    struct stat linkStat {};
    struct stat folderStat {};
    if (::lstat(onDisk(link).c_str(), &linkStat) != 0 ||
        ::stat(onDisk(QFileInfo(link).absolutePath()).c_str(), &folderStat) != 0) {
        return false;
    }
    const bool shared = (folderStat.st_mode & S_ISVTX) != 0 && (folderStat.st_mode & S_IWOTH) != 0;
    return !shared || linkStat.st_uid == ::geteuid() || linkStat.st_uid == folderStat.st_uid;
}

// A link is followed: the file it points to is replaced, and the link stays. Nothing, for a link
// that may not be followed.
std::optional<QString> resolvedTarget(const QString& target) {
    const QFileInfo info(target);
    if (!info.isSymLink()) {
        return target;
    }
    if (!mayFollowLink(target)) {
        return std::nullopt;
    }
    const QString pointedTo = info.canonicalFilePath();
    return pointedTo.isEmpty() ? target : pointedTo;
}

}  // namespace

FileReplacement::FileReplacement(QString target, QString tempPath)
    : m_givenTempPath(std::move(tempPath)) {
    const std::optional<QString> resolved = resolvedTarget(target);
    m_linkRefused = !resolved;
    m_target = resolved.value_or(target);
}

FileReplacement::~FileReplacement() {
    cancel();
}

bool FileReplacement::open() {
    cancel();
    m_failed = m_linkRefused;
    if (m_failed) {
        return false;
    }
    const std::string target = onDisk(m_target);
    struct stat existing {};
    m_targetExists = ::stat(target.c_str(), &existing) == 0;
    if (m_targetExists) {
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
    m_written += bytes.size();
    // The disk starts on what is written while more is coming, so that the flush before the
    // rename waits only for the last part. A hint: the flush alone makes the file safe.
    if (!m_failed && m_written - m_writebackStarted >= kWritebackStep) {
        ::sync_file_range(m_fd, static_cast<off_t>(m_writebackStarted),
                          static_cast<off_t>(m_written - m_writebackStarted),
                          SYNC_FILE_RANGE_WRITE);
        m_writebackStarted = m_written;
    }
    return !m_failed;
}

void FileReplacement::setNewFileMode(mode_t mode) {
    if (m_targetExists) {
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

}  // namespace files
