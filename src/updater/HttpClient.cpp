#include "HttpClient.h"

#include "HttpAddress.h"
#include "HttpResponseReader.h"
#include "TcpConnection.h"

#include <memory>
#include <optional>

namespace updater {
namespace {

constexpr std::size_t kReceiveBufferSize = 64 * 1024;

HttpOutcome OutcomeOf(const HttpResponseReader& reader) {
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

HttpOutcome OutcomeOf(TcpConnection::Status status) {
    return status == TcpConnection::Status::TimedOut ? HttpOutcome::TimedOut
                                                     : HttpOutcome::ConnectFailed;
}

}  // namespace

HttpOutcome HttpGet(const std::string& address,
                    const std::function<bool(const char*, std::size_t)>& sink,
                    HttpTimeouts timeouts) {
    const std::optional<HttpAddress> parsed = ParseHttpAddress(address);
    if (!parsed) {
        return HttpOutcome::BadAddress;
    }
    TcpConnection connection;
    TcpConnection::Status status = connection.open(parsed->host, parsed->port, timeouts.connectMs);
    if (status == TcpConnection::Status::Ok) {
        status = connection.sendAll(BuildGetRequest(*parsed), timeouts.idleMs);
    }
    if (status != TcpConnection::Status::Ok) {
        return OutcomeOf(status);
    }
    HttpResponseReader reader(
        [&sink](const char* data, std::size_t size) { return sink(data, size); });
    const auto buffer = std::make_unique<char[]>(kReceiveBufferSize);
    while (reader.state() == HttpResponseReader::State::Reading) {
        const TcpConnection::Received received =
            connection.receive(buffer.get(), kReceiveBufferSize, timeouts.idleMs);
        if (received.status == TcpConnection::Status::TimedOut) {
            return HttpOutcome::TimedOut;
        }
        if (received.status == TcpConnection::Status::Failed) {
            // A reset connection says nothing about whether a body without length was whole.
            return HttpOutcome::Truncated;
        }
        if (received.size == 0) {
            reader.finish();
        } else {
            reader.feed(buffer.get(), received.size);
        }
    }
    return OutcomeOf(reader);
}

bool CanConnect(const std::string& address, int timeoutMs) {
    const std::optional<HttpAddress> parsed = ParseHttpAddress(address);
    TcpConnection connection;
    return parsed &&
           connection.open(parsed->host, parsed->port, timeoutMs) == TcpConnection::Status::Ok;
}

}  // namespace updater
