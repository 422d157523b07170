#pragma once
// The updater's HTTP client: one GET per new TCP connection, with a time-out on every wait.
// Blocking; meant for the updater's worker thread, and safe to use on several threads at once.
// It runs no thread of its own and never calls the UI layer, so nothing it does waits for the
// GUI thread (common/ui/Threads.h).

#include <cstddef>
#include <functional>
#include <string>

namespace updater {

// How long looking up a host and connecting to it may take, together.
constexpr int kConnectTimeoutMs = 15000;

struct HttpTimeouts {
    int connectMs = kConnectTimeoutMs;
    int idleMs = 30000;  // the longest wait for the next byte, once connected
    int totalMs = 0;     // when not 0, the whole request, connecting included, ends by then
};

enum class HttpOutcome {
    Ok,             // a 2xx status and the whole body has gone to the sink
    BadAddress,     // not an address ParseHttpAddress accepts
    ConnectFailed,  // host unknown, connection refused, or the connection broke while sending
    TimedOut,       // no connection or no byte within its time-out
    BadResponse,    // the server's answer is not an HTTP response this client reads
    NotSuccess,     // any other status, redirects included (they are not followed)
    Truncated,      // the connection ended before the body was complete
    SinkFailed,     // the sink returned false
};

// Fetches `address` and hands the body to `sink` piece by piece as it arrives. Memory stays
// bounded whatever the server sends; a body of unbounded length is for the sink to stop.
// On any outcome but Ok, the bytes already given to the sink are not the whole file.
HttpOutcome HttpGet(const std::string& address,
                    const std::function<bool(const char*, std::size_t)>& sink,
                    HttpTimeouts timeouts = {});

// Whether a TCP connection to the address's host and port succeeds within `timeoutMs`; the
// connection is closed again at once.
bool CanConnect(const std::string& address, int timeoutMs = kConnectTimeoutMs);

}  // namespace updater
