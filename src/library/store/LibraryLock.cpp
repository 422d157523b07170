#include "library/LibraryLock.h"

#include "common/text/AnsiText.h"
#include "library/LibraryPaths.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace library {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Between two looks at a busy lock: short at first, as most writers hold it for milliseconds.
constexpr milliseconds kFirstPause{1};
constexpr milliseconds kLongestPause{50};

struct LockSeams {
    milliseconds timeout = kLockTimeout;
    LockCall call;
};

LockSeams& seams() {
    static LockSeams seams;
    return seams;
}

// The lock file the calling thread holds while any of its LibraryLocks lives (-1 when the
// library could not be locked), and how many of them live.
struct HeldLock {
    int fd = -1;
    int depth = 0;
};
thread_local HeldLock t_held;

enum class Attempt { Locked, Busy, Unlockable };
enum class Outcome { Held, Unlockable, TimedOut };

QByteArray lockFileName() {
    return QFile::encodeName(text::DiskPath(LockFilePath()));
}

// Opened for writing where possible, as some network file systems lock only such files;
// read-only otherwise (another user's lock file). A link is not followed, and a named pipe in
// its place does not block.
int openLockFile() {
    const QByteArray name = lockFileName();
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd >= 0 || (errno != EACCES && errno != EROFS)) {
        return fd;
    }
    return ::open(name.constData(), O_RDONLY | kFlags);
}

Attempt tryLock(int fd) {
    const LockCall& call = seams().call;
    for (;;) {
        if ((call ? call(fd, LOCK_EX | LOCK_NB) : ::flock(fd, LOCK_EX | LOCK_NB)) == 0) {
            return Attempt::Locked;
        }
        if (errno != EINTR) {
            return errno == EWOULDBLOCK ? Attempt::Busy : Attempt::Unlockable;
        }
    }
}

// Whether the locked file is still the one of that name: after the file was deleted or
// replaced, the next writer would lock the new one and not wait.
bool isCurrentLockFile(int fd) {
    struct stat locked {};
    struct stat named {};
    return ::fstat(fd, &locked) == 0 && ::lstat(lockFileName().constData(), &named) == 0 &&
           locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

Outcome acquire(int& heldFd) {
    const Clock::time_point deadline = Clock::now() + seams().timeout;
    milliseconds pause = kFirstPause;
    for (;;) {
        const int fd = openLockFile();
        if (fd < 0) {
            return Outcome::Unlockable;
        }
        Attempt attempt;
        while ((attempt = tryLock(fd)) == Attempt::Busy && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - Clock::now()));
            pause = std::min(pause * 2, kLongestPause);
        }
        if (attempt == Attempt::Locked && isCurrentLockFile(fd)) {
            heldFd = fd;
            return Outcome::Held;
        }
        ::close(fd);
        if (attempt == Attempt::Unlockable) {
            return Outcome::Unlockable;
        }
        if (Clock::now() >= deadline) {
            return Outcome::TimedOut;
        }
    }
}

}  // namespace

LibraryLock::LibraryLock() {
    if (t_held.depth > 0) {
        ++t_held.depth;
        m_mayWrite = true;
        return;
    }
    int fd = -1;
    if (acquire(fd) == Outcome::TimedOut) {
        return;
    }
    t_held = {fd, 1};
    m_mayWrite = true;
}

LibraryLock::~LibraryLock() {
    if (!m_mayWrite || --t_held.depth > 0) {
        return;
    }
    if (t_held.fd >= 0) {
        ::close(std::exchange(t_held.fd, -1));
    }
}

bool IsLibraryLockable() {
    const int fd = openLockFile();
    if (fd < 0) {
        return false;
    }
    const Attempt attempt = tryLock(fd);
    ::close(fd);
    return attempt != Attempt::Unlockable;
}

void SetLockTimeoutForTests(milliseconds timeout) {
    seams().timeout = timeout;
}

void SetLockCallForTests(LockCall call) {
    seams().call = std::move(call);
}

}  // namespace library
