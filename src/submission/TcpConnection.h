#pragma once
// An IPv4 TCP connection on a non-blocking socket whose every wait is bounded: each call waits at
// most its time-out, and returns Woken at once when wakeFd (an eventfd or pipe end; -1 for none)
// becomes readable. Sends never raise SIGPIPE. Owned and used by one thread at a time.

#include <netinet/in.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace submission {

enum class NetResult { Done, TimedOut, Woken, Closed, Failed };

class TcpConnection {
public:
    TcpConnection() = default;
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Closes an earlier connection first.
    NetResult connect(const sockaddr_in& address, int timeoutMs, int wakeFd);
    // Sends every byte; idleTimeoutMs bounds each wait for the peer to take more.
    NetResult sendAll(std::string_view bytes, int idleTimeoutMs, int wakeFd);
    // Waits up to timeoutMs for bytes and stores up to capacity of them in buffer; received is
    // their count. Closed when the peer has ended the connection.
    NetResult receive(char* buffer, std::size_t capacity, std::size_t& received, int timeoutMs,
                      int wakeFd);
    // The address of the other end, while connected.
    std::optional<sockaddr_in> peerAddress() const;
    void close();
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// The address of host (a dotted IPv4 address taken as it is, else a name looked up through the
// system resolver, first IPv4 address) and port. Nothing when it cannot be found or the port is
// outside 1-65535.
std::optional<sockaddr_in> ResolveIpv4(const std::string& host, int port);

}  // namespace submission
