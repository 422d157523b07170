#pragma once
// Finds the addresses to try for a TCP connection to a host, within a deadline. Blocking; safe
// to call from several threads at once.

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace net {

struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;

    // The same host with another port.
    SocketAddress withPort(std::uint16_t port) const;
};

enum class LookupStatus { Ok, NotFound, TimedOut, Woken };

struct HostLookup {
    LookupStatus status = LookupStatus::NotFound;
    std::vector<SocketAddress> addresses;  // in the order the system prefers them
};

// A numeric address (IPv4 or IPv6) is taken as it is. A name is looked up on a helper thread,
// because the system resolver takes no time-out of ours; when the deadline passes first, or
// wakeFd (a descriptor that becomes readable, -1 for none) wakes the wait, that thread is left
// to end by itself and its answer is dropped.
HostLookup LookUpHost(const std::string& host, std::uint16_t port,
                      std::chrono::steady_clock::time_point deadline, int wakeFd = -1);

}  // namespace net
