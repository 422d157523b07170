/*
 * Resolves a host and port to socket addresses without waiting past a deadline or ignoring a wake
 * descriptor. Numeric addresses are converted directly; names are looked up on a detached thread
 * that shares a PendingLookup with the caller through a shared_ptr, so the thread can still store
 * its result after the caller has given up and returned. The caller polls the lookup's WakeSignal
 * together with wakeFd until the result arrives.
 */
#include "common/net/HostLookup.h"

#include "common/platform/WakeSignal.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

// The mutex guards result; finished and done only announce that it is there.
struct PendingLookup {
    std::mutex mutex;
    // Raised when the result is in, so that it is waited for together with the caller's wakeFd.
    platform::WakeSignal done;
    // Atomic as well as guarded: the thread sanitizer cannot follow a wait on a descriptor, but
    // it does follow this flag's release and acquire.
    std::atomic<bool> finished{false};
    HostLookup result;
};

// Waits until the lookup has finished (Ok), the deadline has passed or wakeFd is readable.
LookupStatus awaitLookup(const PendingLookup& pending, Clock::time_point deadline, int wakeFd) {
    // The done signal only wakes poll; the loop then checks finished, so a wake-up before the
    // result simply goes back to waiting.
    for (;;) {
        if (pending.finished.load(std::memory_order_acquire)) {
            return LookupStatus::Ok;
        }
        // Rounding up keeps a remaining fraction of a millisecond from counting as zero and ending
        // the wait early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return LookupStatus::TimedOut;
        }
        pollfd fds[2] = {{pending.done.fd(), POLLIN, 0}, {wakeFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            return LookupStatus::NotFound;
        }
        // wakeFd is checked before looping back, so it wins even when the result arrived in the
        // same poll.
        if (ready > 0 && fds[1].revents != 0) {
            return LookupStatus::Woken;
        }
    }
}

// The service is a decimal port, hence AI_NUMERICSERV. Addresses longer than sockaddr_storage are
// skipped, and both a failed getaddrinfo and an empty list give NotFound.
HostLookup Resolve(const std::string& host, const std::string& service, int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | flags;
    addrinfo* list = nullptr;
    HostLookup lookup;
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0) {
        return lookup;
    }
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_addrlen > sizeof(sockaddr_storage)) {
            continue;
        }
        SocketAddress address;
        std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
        address.length = entry->ai_addrlen;
        lookup.addresses.push_back(address);
    }
    freeaddrinfo(list);
    lookup.status = lookup.addresses.empty() ? LookupStatus::NotFound : LookupStatus::Ok;
    return lookup;
}

}  // namespace

SocketAddress SocketAddress::withPort(std::uint16_t port) const {
    SocketAddress changed = *this;
    if (storage.ss_family == AF_INET) {
        reinterpret_cast<sockaddr_in*>(&changed.storage)->sin_port = htons(port);
    } else if (storage.ss_family == AF_INET6) {
        reinterpret_cast<sockaddr_in6*>(&changed.storage)->sin6_port = htons(port);
    }
    return changed;
}

HostLookup LookUpHost(const std::string& host, std::uint16_t port, Clock::time_point deadline,
                      int wakeFd) {
    const std::string service = std::to_string(port);
    // An IP literal needs no name service, so it is resolved here without starting a thread.
    HostLookup numeric = Resolve(host, service, AI_NUMERICHOST);
    if (numeric.status == LookupStatus::Ok) {
        return numeric;
    }
    auto pending = std::make_shared<PendingLookup>();
    if (!pending->done.isValid()) {
        return {};
    }
    try {
        std::thread([pending, host, service] {
            HostLookup result = Resolve(host, service, 0);
            const std::lock_guard lock(pending->mutex);
            pending->result = std::move(result);
            pending->finished.store(true, std::memory_order_release);
            pending->done.raise();
        }).detach();
    } catch (const std::system_error&) {
        return {};
    }
    const LookupStatus waited = awaitLookup(*pending, deadline, wakeFd);
    if (waited != LookupStatus::Ok) {
        // On time-out or wake the thread keeps running; its result is dropped with the last
        // reference.
        return {waited, {}};
    }
    const std::lock_guard lock(pending->mutex);
    return std::move(pending->result);
}

}  // namespace net
