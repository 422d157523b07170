/*
 * Wraps a POSIX IPv4 socket. connect, sendAll and receive each try the system call first, and only
 * on EINPROGRESS or EAGAIN wait through waitFor, which polls the socket together with wakeFd
 * against one deadline. Every path of connect other than Done closes the socket, whereas sendAll
 * and receive leave it open on failure. ResolveIpv4 produces the address that connect takes.
 */
#include "TcpConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

namespace submission {
namespace {

using Clock = std::chrono::steady_clock;

// Waits until fd is ready for events, the time-out passes or wakeFd becomes readable.
NetResult waitFor(int fd, short events, int timeoutMs, int wakeFd) {
    // There is one deadline for the whole wait, so a poll restarted after EINTR gets only the time
    // left, not timeoutMs again.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Rounded up, so 0.3 ms left polls for 1 ms instead of spinning on a zero time-out. A zero
        // or negative time-out gives a single poll that does not wait.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        // poll ignores a wakeFd of -1 and leaves its revents 0.
        pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return NetResult::Failed;
        }
        // Checked before the socket, so when both are ready, Woken wins over Done.
        if (fds[1].revents != 0) {
            return NetResult::Woken;
        }
        // Error or hang-up bits also count as ready; the caller's next send, recv or getsockopt
        // then reports the error.
        if (fds[0].revents != 0) {
            return NetResult::Done;
        }
        // poll returned 0 with time still left on the clock, so the loop waits again for the
        // remainder.
        if (left.count() <= 0) {
            return NetResult::TimedOut;
        }
    }
}

}  // namespace

TcpConnection::~TcpConnection() {
    close();
}

NetResult TcpConnection::connect(const sockaddr_in& address, int timeoutMs, int wakeFd) {
    // Dropped first, so a failing connect leaves the object closed rather than still on the old
    // peer.
    close();
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        return NetResult::Failed;
    }
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    // A non-blocking connect can still complete at once.
    if (::connect(m_fd, generic, sizeof address) == 0) {
        return NetResult::Done;
    }
    if (errno != EINPROGRESS) {
        close();
        return NetResult::Failed;
    }
    const NetResult waited = waitFor(m_fd, POLLOUT, timeoutMs, wakeFd);
    int error = 0;
    socklen_t length = sizeof error;
    // Writability only means the attempt has ended; SO_ERROR tells a refused or unreachable peer
    // apart from an established connection.
    if (waited == NetResult::Done &&
        (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)) {
        close();
        return NetResult::Failed;
    }
    // On TimedOut, Woken or Failed the half-open socket is dropped, so only Done leaves isOpen
    // true.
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
        // MSG_NOSIGNAL makes a vanished peer show up as EPIPE instead of raising SIGPIPE.
        const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        // A send that returns zero bytes falls through to the wait, just like EAGAIN.
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return NetResult::Failed;
        }
        // Each wait gets the full idle time-out afresh, so the total time has no bound as long as
        // the peer keeps taking bytes.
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
        // Returns after the first chunk, which may be shorter than capacity.
        const ssize_t count = ::recv(m_fd, buffer, capacity, 0);
        if (count > 0) {
            received = static_cast<std::size_t>(count);
            return NetResult::Done;
        }
        // Zero means the peer has shut down its side, so no more bytes will arrive.
        if (count == 0) {
            return NetResult::Closed;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return NetResult::Failed;
        }
        // Readiness followed by another EAGAIN loops back here, and that wait gets timeoutMs
        // afresh.
        const NetResult waited = waitFor(m_fd, POLLIN, timeoutMs, wakeFd);
        if (waited != NetResult::Done) {
            return waited;
        }
    }
}

std::optional<sockaddr_in> TcpConnection::peerAddress() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // The family check rejects any peer that is not IPv4, so a returned address is always a full
    // sockaddr_in.
    if (m_fd < 0 || ::getpeername(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.sin_family != AF_INET) {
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

std::optional<sockaddr_in> ResolveIpv4(const std::string& host, int port) {
    // Checked before htons, whose 16 bits would fold 65557 onto 21.
    if (port < 1 || port > 65535) {
        return std::nullopt;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // A literal IPv4 address skips the resolver entirely.
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1) {
        return address;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // No service is passed, so the port set above stays; AF_INET in the hints makes ai_addr a
    // sockaddr_in.
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    // Only the first result's address is used, copied out before the list is freed.
    address.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return address;
}

}  // namespace submission
