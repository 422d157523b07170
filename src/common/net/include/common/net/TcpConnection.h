#pragma once
// A client TCP connection on a non-blocking socket whose every wait is bounded: each call waits
// at most its time-out, and a call given a wakeFd (the descriptor of a platform::WakeSignal or a
// pipe end; -1 for none) returns Woken at once when it becomes readable, so another thread can
// end a wait early.
// Sends never raise SIGPIPE.
// Owned and used by one thread at a time.

#include "common/net/HostLookup.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace net {

enum class NetResult { Done, TimedOut, Woken, Closed, Failed };

class TcpConnection {
public:
    TcpConnection() = default;
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Looks up `host` and connects to the first of its addresses that accepts, all within
    // timeoutMs, each address trying for its share of the time left. Closes an earlier
    // connection first.
    NetResult open(const std::string& host, std::uint16_t port, int timeoutMs, int wakeFd = -1);
    // Connects to one address. Closes an earlier connection first.
    NetResult connect(const SocketAddress& address, int timeoutMs, int wakeFd = -1);
    // Sends every byte; idleTimeoutMs bounds each wait for the peer to take more.
    NetResult sendAll(std::string_view bytes, int idleTimeoutMs, int wakeFd = -1);
    // Waits up to timeoutMs for bytes and stores up to capacity of them in buffer; received is
    // their count. Closed when the peer has ended the connection.
    NetResult receive(char* buffer, std::size_t capacity, std::size_t& received, int timeoutMs,
                      int wakeFd = -1);
    // Waits until the other end has acknowledged every byte sent, telling `progress` how many
    // bytes still wait for that at the start and whenever fewer do; idleTimeoutMs bounds each
    // wait for fewer. Failed when the connection broke. Where the system cannot tell, every byte
    // counts as acknowledged.
    NetResult awaitAcknowledged(int idleTimeoutMs, int wakeFd,
                                const std::function<void(std::size_t unacknowledged)>& progress);
    // The bytes sent that the other end has not acknowledged yet; 0 where the system cannot tell.
    std::size_t unacknowledgedBytes() const;
    // The address of the other end, while connected.
    std::optional<SocketAddress> peerAddress() const;
    void close();
    // Closes at once, dropping the bytes the other end has not taken yet, which it would
    // otherwise still receive: it sees a reset instead of an orderly end.
    void closeAbruptly();
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace net
