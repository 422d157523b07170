#pragma once
// Another process holding the library's lock of a program directory, as a second Quellhort or
// quellhort-pflege does while it writes: util-linux's flock, holding it until released.

#include "ChildProcess.h"

#include <QString>

namespace testsupport {

class LockHolder {
public:
    LockHolder() = default;
    // Ends the holder.
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Starts the holder and returns once it holds the lock of the program directory (its file
    // created when missing); false when it could not get it within a few seconds.
    bool hold(const QString& programDir);
    // Lets the lock go and waits for the holder to end; false when it did not.
    bool release();

private:
    ChildProcess m_process;
    QString m_releaseFile;
};

}  // namespace testsupport
