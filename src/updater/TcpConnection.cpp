/*
 * Implements TcpConnection over a non-blocking POSIX socket. open resolves the host and tries its
 * addresses under one shared deadline. sendAll and receive loop on send and recv, waiting in poll
 * with a fresh idle deadline whenever the socket is not ready. Interrupted calls are retried, and
 * m_socket is -1 whenever no connection is held.
 */
#include "TcpConnection.h"

#include "HostLookup.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace updater {
namespace {

using Clock = std::chrono::steady_clock;
using Status = TcpConnection::Status;

// Rounds up, so a deadline 0.3 ms away gives 1 ms instead of a 0 that returns at once; a passed
// deadline gives 0, never a negative, which poll would take as waiting forever.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Waits until `events` are possible on `socket` or the deadline passes. Errors and hang-ups count
// as ready: the call that follows reports them.
Status WaitFor(int socket, short events, Clock::time_point deadline) {
    while (true) {
        pollfd entry{socket, events, 0};
        // After EINTR the wait is recomputed from the same deadline, so retries never lengthen it.
        const int ready = poll(&entry, 1, MillisecondsLeft(deadline));
        if (ready > 0) {
            return Status::Ok;
        }
        if (ready == 0) {
            return Status::TimedOut;
        }
        if (errno != EINTR) {
            return Status::Failed;
        }
    }
}

Clock::time_point DeadlineIn(int milliseconds) {
    // A negative time-out acts as 0: the deadline is now, so a wait polls once without blocking.
    return Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
}

// Returns the connected socket, or -1 with `status` telling why.
int ConnectTo(const SocketAddress& address, Clock::time_point deadline, Status& status) {
    const int socket =
        ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        status = Status::Failed;
        return -1;
    }
    const auto* raw = reinterpret_cast<const sockaddr*>(&address.storage);
    // A non-blocking connect normally reports EINPROGRESS; completion then shows as writability,
    // and the outcome is read from SO_ERROR.
    if (connect(socket, raw, address.length) != 0) {
        if (errno != EINPROGRESS && errno != EINTR) {
            status = Status::Failed;
            ::close(socket);
            return -1;
        }
        status = WaitFor(socket, POLLOUT, deadline);
        int error = 0;
        socklen_t length = sizeof(error);
        if (status == Status::Ok &&
            (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)) {
            status = Status::Failed;
        }
        if (status != Status::Ok) {
            ::close(socket);
            return -1;
        }
    }
    status = Status::Ok;
    return socket;
}

}  // namespace

TcpConnection::~TcpConnection() {
    close();
}

Status TcpConnection::open(const std::string& host, std::uint16_t port, int timeoutMs) {
    close();
    const Clock::time_point deadline = DeadlineIn(timeoutMs);
    const HostLookup lookup = LookUpHost(host, port, deadline);
    if (lookup.status != LookupStatus::Ok) {
        return lookup.status == LookupStatus::TimedOut ? Status::TimedOut : Status::Failed;
    }
    Status status = Status::Failed;
    // Only a failure moves on to the next address; a time-out ends the loop, since the shared
    // deadline has passed. With no addresses the result is Failed and m_socket stays -1.
    for (const SocketAddress& address : lookup.addresses) {
        m_socket = ConnectTo(address, deadline, status);
        if (status != Status::Failed) {
            break;
        }
    }
    return status;
}

Status TcpConnection::sendAll(std::string_view data, int idleMs) {
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a closed peer into a failed send instead of SIGPIPE.
        const ssize_t sent = send(m_socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            data.remove_prefix(static_cast<std::size_t>(sent));
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Each wait gets its own idleMs, so a slow but steady peer is never cut off by a total
            // limit.
            const Status status = WaitFor(m_socket, POLLOUT, DeadlineIn(idleMs));
            if (status != Status::Ok) {
                return status;
            }
        } else if (sent == 0 || errno != EINTR) {
            return Status::Failed;
        }
    }
    return Status::Ok;
}

TcpConnection::Received TcpConnection::receive(char* buffer, std::size_t capacity, int idleMs) {
    while (true) {
        const Status status = WaitFor(m_socket, POLLIN, DeadlineIn(idleMs));
        if (status != Status::Ok) {
            return {status, 0};
        }
        const ssize_t size = recv(m_socket, buffer, capacity, 0);
        if (size >= 0) {
            return {Status::Ok, static_cast<std::size_t>(size)};
        }
        // EAGAIN after a ready poll loops back to waiting with a new idle deadline.
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
            return {Status::Failed, 0};
        }
    }
}

void TcpConnection::close() {
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

}  // namespace updater
