#include "common/platform/WakeSignal.h"

#include <poll.h>
#include <sys/eventfd.h>

namespace platform {

WakeSignal::WakeSignal() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void WakeSignal::raise() {
    // Fails only when the count is at its maximum: the signal is raised then anyway.
    if (isValid()) {
        ::eventfd_write(m_fd.get(), 1);
    }
}

bool WakeSignal::isRaised() const {
    pollfd entry{m_fd.get(), POLLIN, 0};
    return isValid() && ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

void WakeSignal::clear() {
    eventfd_t count = 0;
    if (isValid()) {
        ::eventfd_read(m_fd.get(), &count);
    }
}

}  // namespace platform
