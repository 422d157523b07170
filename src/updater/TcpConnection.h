#pragma once
// TcpConnection: one client TCP connection on a non-blocking socket, where every wait has a
// time-out. Blocking calls for a worker thread; one connection belongs to one thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace updater {

class TcpConnection {
public:
    enum class Status { Ok, Failed, TimedOut };
    struct Received {
        Status status = Status::Failed;
        std::size_t size = 0;  // 0 with Status::Ok: the peer has ended the connection
    };

    TcpConnection() = default;
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Looks up `host` and connects to the first of its addresses that accepts, all within
    // `timeoutMs`.
    Status open(const std::string& host, std::uint16_t port, int timeoutMs);
    // Sends all of `data`, waiting at most `idleMs` each time the socket has no room.
    Status sendAll(std::string_view data, int idleMs);
    // Waits at most `idleMs` for bytes, then receives up to `capacity` of them.
    Received receive(char* buffer, std::size_t capacity, int idleMs);

private:
    void close();

    int m_socket = -1;
};

}  // namespace updater
