#pragma once
// A signal by which one thread wakes another that waits on descriptors (poll, a socket
// notifier): its descriptor becomes readable when the signal is raised and stays so until it is
// cleared. Raised, cleared and waited on from any thread.

#include "common/platform/FileDescriptor.h"

namespace platform {

class WakeSignal {
public:
    WakeSignal();

    // False when the system gave no descriptor; the signal then wakes nobody.
    bool isValid() const { return m_fd.isOpen(); }
    // The descriptor to wait on for reading; -1 when not valid.
    int fd() const { return m_fd.get(); }
    void raise();
    // Whether it is raised now, without waiting.
    bool isRaised() const;
    // Lowers the signal again, however often it was raised.
    void clear();

private:
    FileDescriptor m_fd;
};

}  // namespace platform
