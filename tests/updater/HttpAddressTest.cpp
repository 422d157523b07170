#include "HttpAddress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

using updater::BuildGetRequest;
using updater::HttpAddress;
using updater::ParseHttpAddress;

namespace {

using namespace std::string_view_literals;

TEST(HttpAddressTest, SplitsAcceptedAddresses) {
    const struct {
        std::string_view address;
        HttpAddress expected;
    } cases[] = {
        {"http://updates.example:8080/vedezorevavaze/x/Index.ini",
         {"updates.example", 8080, "/vedezorevavaze/x/Index.ini"}},
        {"HTTP://Updates.Example/a", {"Updates.Example", 80, "/a"}},
        {"hTtP://host", {"host", 80, "/"}},
        {"http://host/", {"host", 80, "/"}},
        {"http://host:80/a%20b/c.pb?x=1&y=%C3%BC", {"host", 80, "/a%20b/c.pb?x=1&y=%C3%BC"}},
        {"http://host?x=1", {"host", 80, "/?x=1"}},
        {"http://10.0.0.1:65535/a#teil", {"10.0.0.1", 65535, "/a"}},
        {"http://my_host-1:1/a:b@c//d", {"my_host-1", 1, "/a:b@c//d"}},
        {"http://[::1]:8080/a", {"::1", 8080, "/a"}},
        {"http://[fe80::1]", {"fe80::1", 80, "/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<HttpAddress> parsed = ParseHttpAddress(c.address);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->host, c.expected.host);
        EXPECT_EQ(parsed->port, c.expected.port);
        EXPECT_EQ(parsed->target, c.expected.target);
    }
}

TEST(HttpAddressTest, RefusesWhatIsNotAPlainHttpAddress) {
    // Refused are other schemes, user names, ports outside 1 to 65535 or written with signs or
    // letters, blanks or non-ASCII bytes in the host, and unclosed or empty brackets. Also refused
    // are blanks, tabs, CR, LF, DEL and NUL in the target, where a CR LF would end the request
    // line. The sv suffix keeps each literal's full length, so the NUL in the last one stays part
    // of the address.
    const std::string_view refused[] = {
        ""sv,
        "http://"sv,
        "https://host/"sv,
        "ftp://host/"sv,
        "http:/host/"sv,
        "host/a"sv,
        " http://host/"sv,
        "http://:8080/"sv,
        "http://host:/"sv,
        "http://host:0/"sv,
        "http://host:65536/"sv,
        "http://host:99999999999/"sv,
        "http://host:8o/"sv,
        "http://host:-1/"sv,
        "http://host:+80/"sv,
        "http://ho st/"sv,
        "http://user@host/"sv,
        "http://h\xF6st/"sv,
        "http://[::1/"sv,
        "http://[]/"sv,
        "http://[::1]x/"sv,
        "http://[::g]/"sv,
        "http://host/a b"sv,
        "http://host/a\tb"sv,
        "http://host/a\r\nX-Injected: 1"sv,
        "http://host/a\x7F"sv,
        "http://host/a\0b"sv,
    };
    for (const std::string_view address : refused) {
        // PrintToString shows control bytes escaped in the failure trace.
        SCOPED_TRACE(testing::PrintToString(std::string(address)));
        EXPECT_EQ(ParseHttpAddress(address), std::nullopt);
    }
}

// The request is GET over HTTP/1.1 with Accept, Host and Connection: close in that order. The Host
// line keeps the host's case, puts the brackets back on an IPv6 host and names the port only when
// it is not 80, even where the address states :80.
TEST(HttpAddressTest, BuildsTheRequestByteForByte) {
    const struct {
        std::string_view address;
        std::string_view request;
    } cases[] = {
        {"http://updates.example/vedezorevavaze/x/Index.ini",
         "GET /vedezorevavaze/x/Index.ini HTTP/1.1\r\n"
         "Accept: */*\r\n"
         "Host: updates.example\r\n"
         "Connection: close\r\n"
         "\r\n"},
        {"http://updates.example:8080/a%20b.pb?v=2&x",
         "GET /a%20b.pb?v=2&x HTTP/1.1\r\n"
         "Accept: */*\r\n"
         "Host: updates.example:8080\r\n"
         "Connection: close\r\n"
         "\r\n"},
        {"http://Updates.Example:80",
         "GET / HTTP/1.1\r\n"
         "Accept: */*\r\n"
         "Host: Updates.Example\r\n"
         "Connection: close\r\n"
         "\r\n"},
        {"http://[::1]:8080/i",
         "GET /i HTTP/1.1\r\n"
         "Accept: */*\r\n"
         "Host: [::1]:8080\r\n"
         "Connection: close\r\n"
         "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<HttpAddress> parsed = ParseHttpAddress(c.address);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(BuildGetRequest(*parsed), c.request);
    }
}

}  // namespace
