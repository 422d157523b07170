#include "HttpClient.h"

#include "HttpAddress.h"
#include "HttpResponseReader.h"
#include "common/net/TcpConnection.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace updater {
namespace {

// Large enough that a fast server is read in few calls.
constexpr std::size_t kReceiveBufferSize = 256 * 1024;

HttpOutcome outcomeOf(const HttpResponseReader& reader) {
    if (reader.state() == HttpResponseReader::State::Complete) {
        return HttpOutcome::Ok;
    }
    switch (reader.fault()) {
        case ResponseFault::NotSuccess:
            return HttpOutcome::NotSuccess;
        case ResponseFault::Truncated:
            return HttpOutcome::Truncated;
        case ResponseFault::SinkStopped:
            return HttpOutcome::SinkFailed;
        default:
            return HttpOutcome::BadResponse;
    }
}

HttpOutcome outcomeOf(net::NetResult result) {
    return result == net::NetResult::TimedOut ? HttpOutcome::TimedOut : HttpOutcome::ConnectFailed;
}

// Each wait of a request is its own time-out, cut to what the whole request has left.
class RequestClock {
public:
    explicit RequestClock(int totalMs)
        : m_bounded(totalMs > 0),
          m_deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(totalMs)) {}

    // The wait allowed now, at most `limitMs`; 0 once the request's time is up.
    int waitMs(int limitMs) const {
        if (!m_bounded) {
            return limitMs;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            m_deadline - std::chrono::steady_clock::now());
        return static_cast<int>(
            std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, limitMs));
    }
    // A server that keeps sending never makes a wait time out, so the loop asks this too.
    bool expired() const { return m_bounded && std::chrono::steady_clock::now() >= m_deadline; }

private:
    bool m_bounded;
    std::chrono::steady_clock::time_point m_deadline;
};

}  // namespace

HttpOutcome HttpGet(const std::string& address,
                    const std::function<bool(const char*, std::size_t)>& sink,
                    HttpTimeouts timeouts) {
    const std::optional<HttpAddress> parsed = ParseHttpAddress(address);
    if (!parsed) {
        return HttpOutcome::BadAddress;
    }
    const RequestClock clock(timeouts.totalMs);
    net::TcpConnection connection;
    net::NetResult result =
        connection.open(parsed->host, parsed->port, clock.waitMs(timeouts.connectMs));
    if (result == net::NetResult::Done) {
        result = connection.sendAll(BuildGetRequest(*parsed), clock.waitMs(timeouts.idleMs));
    }
    if (result != net::NetResult::Done) {
        return outcomeOf(result);
    }
    HttpResponseReader reader(sink);
    const auto buffer = std::make_unique<char[]>(kReceiveBufferSize);
    while (reader.state() == HttpResponseReader::State::Reading) {
        if (clock.expired()) {
            return HttpOutcome::TimedOut;
        }
        std::size_t received = 0;
        const net::NetResult got = connection.receive(buffer.get(), kReceiveBufferSize, received,
                                                      clock.waitMs(timeouts.idleMs));
        if (got == net::NetResult::TimedOut) {
            return HttpOutcome::TimedOut;
        }
        if (got == net::NetResult::Closed) {
            reader.finish();
        } else if (got == net::NetResult::Done) {
            reader.feed(buffer.get(), received);
        } else {
            // A reset connection says nothing about whether a body without length was whole.
            return HttpOutcome::Truncated;
        }
    }
    return outcomeOf(reader);
}

bool CanConnect(const std::string& address, int timeoutMs) {
    const std::optional<HttpAddress> parsed = ParseHttpAddress(address);
    net::TcpConnection connection;
    return parsed && connection.open(parsed->host, parsed->port, timeoutMs) == net::NetResult::Done;
}

}  // namespace updater
