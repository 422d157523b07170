#include "HttpAddress.h"

#include "common/text/AnsiText.h"

#include <algorithm>

namespace updater {
namespace {

constexpr std::string_view kScheme = "http://";

bool isControlOrSpace(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Every byte up to 0x20 counts, so space, tab, CR and LF are refused along with the other
    // control bytes and DEL.
    return byte <= 0x20 || byte == 0x7F;
}

// ASCII only: the C library's classification follows the user's locale.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNameChar(char c) {
    const char lower = text::FoldAtoZ(c);
    // '@' is not among these, so "user@host" fails here; ':' never reaches this check because
    // parseAuthority splits at it first.
    return isDigit(c) || (lower >= 'a' && lower <= 'z') || c == '-' || c == '.' || c == '_';
}

bool isIpv6Char(char c) {
    const char lower = text::FoldAtoZ(c);
    return isDigit(c) || (lower >= 'a' && lower <= 'f') || c == ':' || c == '.';
}

bool startsWithScheme(std::string_view address) {
    return text::EqualsFoldingAtoZ(address.substr(0, kScheme.size()), kScheme);
}

std::optional<std::uint16_t> parsePort(std::string_view digits) {
    // Allowing at most five digits keeps value at most 99999, so the loop cannot overflow; zero
    // and 65536-99999 are refused after it.
    if (digits.empty() || digits.size() > 5) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char c : digits) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// Splits "host", "host:port", "[v6]" or "[v6]:port" into `result`.
bool parseAuthority(std::string_view authority, HttpAddress& result) {
    std::string_view host;
    std::string_view rest;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        // For "[::1]:81", close is 4, so host is "::1" and rest is ":81"; any byte after "]" other
        // than ':' is refused below.
        host = authority.substr(1, close - 1);
        rest = authority.substr(close + 1);
        if (host.empty() || !std::all_of(host.begin(), host.end(), isIpv6Char)) {
            return false;
        }
    } else {
        const std::size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        // rest keeps its colon, so "host:" gives rest ":", and parsePort then refuses the empty
        // digit string.
        rest = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
        if (host.empty() || !std::all_of(host.begin(), host.end(), isNameChar)) {
            return false;
        }
    }
    if (!rest.empty()) {
        if (rest.front() != ':') {
            return false;
        }
        const std::optional<std::uint16_t> port = parsePort(rest.substr(1));
        if (!port) {
            return false;
        }
        result.port = *port;
    }
    result.host = std::string(host);
    return true;
}

}  // namespace

std::optional<HttpAddress> ParseHttpAddress(std::string_view address) {
    if (!startsWithScheme(address) ||
        std::any_of(address.begin(), address.end(), isControlOrSpace)) {
        return std::nullopt;
    }
    std::string_view rest = address.substr(kScheme.size());
    // The fragment is cut off first, so a "/" or "?" inside it can never start the target.
    rest = rest.substr(0, rest.find('#'));
    // For "Example.com:8080/a?b" the authority is "Example.com:8080" and the target "/a?b"; a
    // query right after the host, as in "h?q", becomes "/?q".
    const std::size_t targetStart = rest.find_first_of("/?");
    HttpAddress result;
    if (!parseAuthority(rest.substr(0, targetStart), result)) {
        return std::nullopt;
    }
    const std::string_view target =
        targetStart == std::string_view::npos ? std::string_view() : rest.substr(targetStart);
    result.target =
        target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
    return result;
}

std::string BuildGetRequest(const HttpAddress& address) {
    // A ':' can only be in an IPv6 host, because parseAuthority refuses it in names; so this
    // decides when to restore the brackets.
    const bool ipv6 = address.host.find(':') != std::string::npos;
    std::string host = ipv6 ? "[" + address.host + "]" : address.host;
    if (address.port != 80) {
        host += ":" + std::to_string(address.port);
    }
    return "GET " + address.target +
           " HTTP/1.1\r\n"
           "Accept: */*\r\n"
           "Host: " +
           host +
           "\r\n"
           "Connection: close\r\n"
           "\r\n";
}

}  // namespace updater
