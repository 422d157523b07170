/*
 * Opens, uses and closes one non-blocking TCP socket, doing every wait with poll on the socket
 * together with the caller's wakeFd, so that another thread can interrupt any call by making
 * wakeFd readable. open resolves the host within the overall time-out and tries each address in
 * turn through connect; sendAll, receive and awaitAcknowledged then work on m_fd, which is -1
 * whenever no connection is held. A failed or interrupted connect closes the socket, so later
 * calls return Failed until a connect succeeds.
 */
#include "common/net/TcpConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

// How often the count of unacknowledged bytes is read while waiting for it to shrink: the
// system tells of errors at once, but of acknowledgements only when asked.
constexpr int kAcknowledgementPollMs = 20;

// Rounded up and clamped at zero: 0.2 ms left gives 1, and a passed deadline gives 0, a poll that
// returns at once.
int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Waits until fd is ready for events, the time-out passes or wakeFd becomes readable.
NetResult waitFor(int fd, short events, int timeoutMs, int wakeFd) {
    // The time left is recomputed on each pass, so an EINTR does not lengthen the total wait.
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
        // A readable wakeFd wins over a ready socket.
        if (fds[1].revents != 0) {
            return NetResult::Woken;
        }
        // Errors and hang-ups also end the wait as Done; the caller learns of them from SO_ERROR
        // or from its next socket call.
        if (fds[0].revents != 0) {
            return NetResult::Done;
        }
        // A poll that ran out of time loops once more with a zero time-out; only then is TimedOut
        // reported.
        if (left == 0) {
            return NetResult::TimedOut;
        }
    }
}

}  // namespace

TcpConnection::~TcpConnection() {
    close();
}

NetResult TcpConnection::open(const std::string& host, std::uint16_t port, int timeoutMs,
                              int wakeFd) {
    close();
    // One deadline covers the lookup and all connection attempts together.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const HostLookup lookup = LookUpHost(host, port, deadline, wakeFd);
    switch (lookup.status) {
        case LookupStatus::Ok:
            break;
        case LookupStatus::TimedOut:
            return NetResult::TimedOut;
        case LookupStatus::Woken:
            return NetResult::Woken;
        case LookupStatus::NotFound:
            return NetResult::Failed;
    }
    // Each address gets its share of the time left, so that one that swallows the handshake
    // (an IPv6 route that drops packets) leaves time for the next.
    bool timedOut = false;
    const std::size_t count = lookup.addresses.size();
    for (std::size_t i = 0; i < count; ++i) {
        // With 900 ms left and three addresses, the first gets 300 ms; if it fails after 100 ms,
        // the second gets 800 / 2 = 400 ms, and the last gets all that remains.
        const int share = millisecondsUntil(deadline) / static_cast<int>(count - i);
        const NetResult result = connect(lookup.addresses[i], share, wakeFd);
        if (result == NetResult::Done || result == NetResult::Woken) {
            return result;
        }
        // Failed is reported only when no address timed out.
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
    // A non-blocking connect may still finish at once, for example to a local address.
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
    // Writability alone does not mean success; SO_ERROR holds the outcome of the handshake.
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

// idleTimeoutMs bounds each wait for room in the send buffer, not the whole send, so a slow but
// steady peer never times out. MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE.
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
        // A send that took no bytes also comes here and waits for room.
        const NetResult waited = waitFor(m_fd, POLLOUT, idleTimeoutMs, wakeFd);
        if (waited != NetResult::Done) {
            return waited;
        }
    }
    return NetResult::Done;
}

// Returns after the first piece, which may be less than capacity; Closed means the peer ended the
// stream.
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

// progress gets the first count and then each decrease; every decrease restarts the idle time-out,
// so TimedOut means no byte was acknowledged for idleTimeoutMs.
NetResult TcpConnection::awaitAcknowledged(int idleTimeoutMs, int wakeFd,
                                           const std::function<void(std::size_t)>& progress) {
    std::size_t waiting = unacknowledgedBytes();
    progress(waiting);
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(idleTimeoutMs);
    while (waiting > 0) {
        // No events asked for: poll reports only an error or a hang-up of the socket.
        pollfd fds[2] = {{m_fd, 0, 0}, {wakeFd, POLLIN, 0}};
        // The poll is capped at kAcknowledgementPollMs so that the count is read again at that
        // rate.
        const int ready =
            ::poll(fds, 2, std::min(kAcknowledgementPollMs, millisecondsUntil(deadline)));
        if (ready < 0 && errno != EINTR) {
            return NetResult::Failed;
        }
        if (ready > 0 && fds[1].revents != 0) {
            return NetResult::Woken;
        }
        if (ready > 0 && fds[0].revents != 0) {
            return NetResult::Failed;
        }
        const std::size_t now = unacknowledgedBytes();
        if (now < waiting) {
            waiting = now;
            progress(waiting);
            deadline = Clock::now() + std::chrono::milliseconds(idleTimeoutMs);
        } else if (millisecondsUntil(deadline) == 0) {
            return NetResult::TimedOut;
        }
    }
    return NetResult::Done;
}

// SIOCOUTQ gives the bytes in the send queue that the peer has not acknowledged. Any failure
// counts as 0, which makes awaitAcknowledged return Done at once.
std::size_t TcpConnection::unacknowledgedBytes() const {
    int waiting = 0;
    if (m_fd < 0 || ::ioctl(m_fd, SIOCOUTQ, &waiting) != 0 || waiting < 0) {
        return 0;
    }
    return static_cast<std::size_t>(waiting);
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

void TcpConnection::closeAbruptly() {
    if (m_fd >= 0) {
        // A linger time of zero makes the following close drop unsent data and reset the
        // connection instead of shutting it down normally.
        const linger atOnce{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
    }
    close();
}

void TcpConnection::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

}  // namespace net
