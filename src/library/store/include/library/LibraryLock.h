#pragma once
// The library's write lock: an advisory lock (flock) on its lock file (LockFilePath), which is
// created when missing. Every change of the library holds it from its first read to its last
// write, so writers in any number of processes and threads take turns and none overwrites
// another's list; readers take no lock. A thread that holds it may take it again (the inner
// holder shares the outer one's lock). Any thread.

#include <chrono>
#include <functional>

namespace library {

// How long a writer waits for another one to finish.
inline constexpr std::chrono::milliseconds kLockTimeout{10000};

class LibraryLock {
public:
    // Waits up to kLockTimeout for the lock.
    LibraryLock();
    ~LibraryLock();
    LibraryLock(const LibraryLock&) = delete;
    LibraryLock& operator=(const LibraryLock&) = delete;

    // Whether the holder may change the library: the lock is held, or it cannot be had here at
    // all (a file system without locks, a lock file that cannot be opened), in which case the
    // library is written without it, as without any lock. False only when another writer held it
    // past the time-out; the holder then changes nothing.
    bool mayWrite() const { return m_mayWrite; }

private:
    bool m_mayWrite = false;
};

// Whether writers of the library in the current directory exclude each other: the lock file can
// be opened and locked (being held by another writer counts). Does not wait.
bool IsLibraryLockable();

// For tests: the time a writer waits, and the system's lock call (flock's signature) to fail on
// demand. An empty function and kLockTimeout restore the real ones.
using LockCall = std::function<int(int fd, int operation)>;
void SetLockTimeoutForTests(std::chrono::milliseconds timeout);
void SetLockCallForTests(LockCall call);

}  // namespace library
