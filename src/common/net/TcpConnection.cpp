#include "common/net/TcpConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Waits until fd is ready for events, the time-out passes or wakeFd becomes readable.
NetResult waitFor(int fd, short events, int timeoutMs, int wakeFd) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int left = millisecondsUntil(deadline);
        pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, left);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return NetResult::Failed;
        }
        if (fds[1].revents != 0) {
            return NetResult::Woken;
        }
        if (fds[0].revents != 0) {
            return NetResult::Done;
        }
        if (left == 0) {
            return NetResult::TimedOut;
        }
    }
}

}  // namespace

TcpConnection::~TcpConnection() {
    close();
}

NetResult TcpConnection::open(const std::string& host, std::uint16_t port, int timeoutMs) {
    close();
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const HostLookup lookup = LookUpHost(host, port, deadline);
    if (lookup.status != LookupStatus::Ok) {
        return lookup.status == LookupStatus::TimedOut ? NetResult::TimedOut : NetResult::Failed;
    }
    // Each address gets its share of the time left, so that one that swallows the handshake
    // (an IPv6 route that drops packets) leaves time for the next.
    bool timedOut = false;
    const std::size_t count = lookup.addresses.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int share = millisecondsUntil(deadline) / static_cast<int>(count - i);
        const NetResult result = connect(lookup.addresses[i], share);
        if (result == NetResult::Done) {
            return result;
        }
        timedOut = timedOut || result == NetResult::TimedOut;
    }
    return timedOut ? NetResult::TimedOut : NetResult::Failed;
}

NetResult TcpConnection::connect(const SocketAddress& address, int timeoutMs, int wakeFd) {
    close();
    m_fd = ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        return NetResult::Failed;
    }
    const auto* generic = reinterpret_cast<const sockaddr*>(&address.storage);
    if (::connect(m_fd, generic, address.length) == 0) {
        return NetResult::Done;
    }
    if (errno != EINPROGRESS) {
        close();
        return NetResult::Failed;
    }
    const NetResult waited = waitFor(m_fd, POLLOUT, timeoutMs, wakeFd);
    int error = 0;
    socklen_t length = sizeof error;
    if (waited == NetResult::Done &&
        (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)) {
        close();
        return NetResult::Failed;
    }
    if (waited != NetResult::Done) {
        close();
    }
    return waited;
}

NetResult TcpConnection::sendAll(std::string_view bytes, int idleTimeoutMs, int wakeFd) {
    while (!bytes.empty()) {
        if (m_fd < 0) {
            return NetResult::Failed;
        }
        const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return NetResult::Failed;
        }
        const NetResult waited = waitFor(m_fd, POLLOUT, idleTimeoutMs, wakeFd);
        if (waited != NetResult::Done) {
            return waited;
        }
    }
    return NetResult::Done;
}

NetResult TcpConnection::receive(char* buffer, std::size_t capacity, std::size_t& received,
                                 int timeoutMs, int wakeFd) {
    received = 0;
    for (;;) {
        if (m_fd < 0) {
            return NetResult::Failed;
        }
        const ssize_t count = ::recv(m_fd, buffer, capacity, 0);
        if (count > 0) {
            received = static_cast<std::size_t>(count);
            return NetResult::Done;
        }
        if (count == 0) {
            return NetResult::Closed;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return NetResult::Failed;
        }
        const NetResult waited = waitFor(m_fd, POLLIN, timeoutMs, wakeFd);
        if (waited != NetResult::Done) {
            return waited;
        }
    }
}

std::optional<SocketAddress> TcpConnection::peerAddress() const {
    SocketAddress address;
    address.length = sizeof address.storage;
    if (m_fd < 0 ||
        ::getpeername(m_fd, reinterpret_cast<sockaddr*>(&address.storage), &address.length) != 0) {
        return std::nullopt;
    }
    return address;
}

void TcpConnection::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

}  // namespace net
