#pragma once
// The address of a file on the update server ("http://host[:port]/path?query") and the one
// request the updater sends for it. Pure functions, usable on any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace updater {

struct HttpAddress {
    std::string host;  // a name, a dotted address, or an IPv6 address without its brackets
    std::uint16_t port = 80;
    std::string target;  // path and query as given, always starting with "/"

    bool operator==(const HttpAddress&) const = default;
};

// Accepts only "http://" (scheme in any case) with a non-empty host and a port of 1-65535.
// Control characters and spaces anywhere, user names ("user@host") and an empty port ("host:")
// are refused. A fragment ("#...") is not part of the target. Names must already be
// percent-encoded: the path is taken as it stands.
std::optional<HttpAddress> ParseHttpAddress(std::string_view address);

// The GET request for `address`, byte for byte: request line, Accept, Host (with ":port" only
// when it is not 80) and Connection: close, each ended by CR LF, then the empty line.
std::string BuildGetRequest(const HttpAddress& address);

}  // namespace updater
