/*
 * Finds a temporary folder that only the user may use, and makes single files private. A set TEMP
 * or XDG_RUNTIME_DIR is taken as it stands; otherwise a folder named by the effective user id is
 * made in the shared temporary folder, then checked and tightened.
 */
#include "common/platform/PrivateTemp.h"

#include "common/platform/FileDescriptor.h"
#include "common/platform/Platform.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {
namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kOthersMayAccess = 0077;

std::string onDisk(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

std::optional<QString> PrivateTempFolder() {
    for (const char* name : {"TEMP", "XDG_RUNTIME_DIR"}) {
        const QString folder = EnvironmentVariable(name);
        if (!folder.isEmpty()) {
            return folder;
        }
    }
    // TEMP is not set, so this is $TMPDIR or /tmp: a folder every user may write to.
    const QString folder = TempFolder() + QStringLiteral("/quellhort-%1").arg(::geteuid());
    const std::string path = onDisk(folder);
    // EEXIST is accepted: an existing folder still has to pass the checks below.
    if (::mkdir(path.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    // Opened without following a link, so that what is checked is what is used.
    const FileDescriptor opened(
        ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    // A folder owned by someone else, or a link in its place, is refused.
    if (!opened.isOpen() || ::fstat(opened.get(), &info) != 0 || info.st_uid != ::geteuid()) {
        return std::nullopt;
    }
    // Mode 0700 is set only when group or others hold any permission bit.
    if ((info.st_mode & kOthersMayAccess) != 0 && ::fchmod(opened.get(), kPrivateFolderMode) != 0) {
        return std::nullopt;
    }
    return folder;
}

bool MakeFilePrivate(const QString& path) {
    const FileDescriptor file(::open(onDisk(path).c_str(),
                                     O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                                     kPrivateFileMode));
    if (!file.isOpen()) {
        // With O_NOFOLLOW a symbolic link at the path fails with ELOOP, which counts as true; the
        // link is left untouched.
        return errno == ELOOP;
    }
    // Sets 0600 also on a file that already existed with wider permissions.
    return ::fchmod(file.get(), kPrivateFileMode) == 0;
}

}  // namespace platform
