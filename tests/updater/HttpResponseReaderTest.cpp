/*
 * Checks HttpResponseReader, which parses an HTTP/1.x response from the pieces passed to feed()
 * and hands body bytes to a sink callback. It reports Reading, Complete or Failed; finish() tells
 * it that the connection has ended, and fault() names why it failed. Expected() turns each row of
 * kCases into an Outcome, which must come out the same whether the response is fed whole, split in
 * two at every position or fed one byte at a time. Two further tests check that a refusing sink
 * ends reading for good and that bufferedBytes() stays within kMaxHeaderBytes on endless streams.
 */
#include "HttpResponseReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using updater::HttpResponseReader;
using updater::ResponseFault;
using State = HttpResponseReader::State;

namespace updater {

// Prints faults and states by name for gtest. Each array is indexed by the enumerator's value, so
// it must list the names in declaration order.
void PrintTo(ResponseFault fault, std::ostream* out) {
    static const char* const kNames[] = {"None",       "NotHttp",          "HeaderTooLarge",
                                         "BadHeader",  "BadContentLength", "BadTransferCoding",
                                         "BadChunk",   "NotSuccess",       "Truncated",
                                         "SinkStopped"};
    *out << kNames[static_cast<int>(fault)];
}

void PrintTo(HttpResponseReader::State state, std::ostream* out) {
    static const char* const kNames[] = {"Reading", "Complete", "Failed"};
    *out << kNames[static_cast<int>(state)];
}

}  // namespace updater

namespace {

using namespace std::string_view_literals;

// The defaulted == compares all four fields, so one EXPECT_EQ checks both states, the fault and
// the body together.
struct Outcome {
    State beforeClose = State::Reading;  // the state once all bytes are fed
    State atClose = State::Reading;      // and after the connection has ended
    ResponseFault fault = ResponseFault::None;
    std::string body;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << "{" << testing::PrintToString(outcome.beforeClose) << ", "
         << testing::PrintToString(outcome.atClose) << ", " << testing::PrintToString(outcome.fault)
         << ", body " << testing::PrintToString(outcome.body) << "}";
}

// Feeds the pieces in order, then reads state() before finish(), since finish() settles the state
// once the connection has ended, and reads fault() last.
Outcome Read(const std::vector<std::string_view>& pieces) {
    Outcome outcome;
    HttpResponseReader reader([&](const char* data, std::size_t size) {
        outcome.body.append(data, size);
        return true;
    });
    for (const std::string_view piece : pieces) {
        reader.feed(piece);
    }
    outcome.beforeClose = reader.state();
    outcome.atClose = reader.finish();
    outcome.fault = reader.fault();
    return outcome;
}

// One table row: the whole response, the fault it must end in, and the body bytes the sink must
// have received, on failure too.
struct ResponseCase {
    std::string_view response;
    ResponseFault fault;
    std::string_view body;
    bool endsWithConnection = false;  // a body without length: complete only at the end
};

// A good response is Complete as soon as its length or its last chunk is read, or only at close
// where the body runs to the end of the connection. Truncated can only be known at close, so it is
// still Reading before; any other fault fails at once. For example, Content-Length 10 with only
// hello sent is Reading, then Failed with the body hello.
Outcome Expected(const ResponseCase& c) {
    Outcome outcome;
    outcome.fault = c.fault;
    outcome.body = std::string(c.body);
    if (c.fault == ResponseFault::None) {
        outcome.beforeClose = c.endsWithConnection ? State::Reading : State::Complete;
        outcome.atClose = State::Complete;
    } else {
        outcome.beforeClose = c.fault == ResponseFault::Truncated ? State::Reading : State::Failed;
        outcome.atClose = State::Failed;
    }
    return outcome;
}

constexpr auto kNone = ResponseFault::None;

// The rows fix these rules. Bytes past Content-Length are ignored, and repeated equal lengths pass
// while differing ones fail. A length up to 9223372036854775807 is taken and a larger one refused.
// LF alone ends a line, and folded lines continue a header value. Chunked framing wins over a
// Content-Length, and 204 completes with no length. 100 Continue is skipped, while 101 and any
// non-2xx status fail before the body. Bytes already handed to the sink stay there when a later
// chunk is bad.
const ResponseCase kCases[] = {
    // Bodies by length, by chunks and to the end of the connection.
    {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", kNone, "hello"},
    {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloAFTER", kNone, "hello"},
    {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", kNone, ""},
    {"HTTP/1.0 200\ncontent-LENGTH:3\n\nabc", kNone, "abc"},
    {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 3, 3\r\n\r\nabc", kNone, "abc"},
    {"HTTP/1.1 200 OK\r\nX-Note: a\r\n  b\r\nContent-Length:\r\n\t4\r\n\r\nwxyz", kNone, "wxyz"},
    {"HTTP/1.1 206 Teil\r\nNo colon here\r\nBad Name: 1\r\nContent-Length : 2\r\n\r\nok", kNone,
     "ok"},
    {"HTTP/1.1 200 OK\r\nContent-Length: 9223372036854775807\r\n\r\nabc", ResponseFault::Truncated,
     "abc"},
    {"HTTP/1.1 200 OK\r\n\r\nuntil the end", kNone, "until the end", true},
    {"HTTP/1.1 200 OK\r\nServer: x\r\n\r\n", kNone, "", true},
    {"HTTP/1.1 204 No Content\r\n\r\n", kNone, ""},
    {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi", kNone, "hi"},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
     "5\r\nhello\r\nA;ext=1;q=\"x;y\"\r\n0123456789\r\n000\r\nX-Trailer: t\r\n\r\n",
     kNone, "hello0123456789"},
    {"HTTP/1.1 200 OK\nContent-Length: 99\nTransfer-Encoding:  Chunked \n\n"
     "3 \nabc\n1\t;x\n!\n0\n\n",
     kNone, "abc!"},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", kNone, ""},
    // Not an HTTP/1.x status line.
    {"HTTP/2 200 OK\r\n\r\n", ResponseFault::NotHttp, ""},
    {"http/1.1 200 OK\r\n\r\n", ResponseFault::NotHttp, ""},
    {"HTTP/1.1 20 OK\r\n\r\n", ResponseFault::NotHttp, ""},
    {"HTTP/1.1 2000 OK\r\n\r\n", ResponseFault::NotHttp, ""},
    {"HTTP/1.1 200OK\r\n\r\n", ResponseFault::NotHttp, ""},
    {"HTTP/1.1 200 O\rK\r\n\r\n", ResponseFault::NotHttp, ""},
    {"\r\nHTTP/1.1 200 OK\r\n\r\n", ResponseFault::NotHttp, ""},
    {"<html><body>Hallo</body></html>", ResponseFault::NotHttp, ""},
    {"\x00\xFF\x13garbage"sv, ResponseFault::NotHttp, ""},
    // Headers and framing that cannot be trusted.
    {"HTTP/1.1 200 OK\r\nX-A: b\rc\r\n\r\n", ResponseFault::BadHeader, ""},
    {"HTTP/1.1 200 OK\r\nContent-Length: +5\r\n\r\nhello", ResponseFault::BadContentLength, ""},
    {"HTTP/1.1 200 OK\r\nContent-Length: 5x\r\n\r\nhello", ResponseFault::BadContentLength, ""},
    {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", ResponseFault::BadContentLength, ""},
    {"HTTP/1.1 200 OK\r\nContent-Length:\r\n\r\n", ResponseFault::BadContentLength, ""},
    {"HTTP/1.1 200 OK\r\nContent-Length: 0x10\r\n\r\n", ResponseFault::BadContentLength, ""},
    {"HTTP/1.1 200 OK\r\nContent-Length: 9223372036854775808\r\n\r\n",
     ResponseFault::BadContentLength, ""},
    {"HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551621\r\n\r\n",
     ResponseFault::BadContentLength, ""},
    {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello",
     ResponseFault::BadContentLength, ""},
    {"HTTP/1.1 200 OK\r\nContent-Length: 5, 6\r\n\r\nhello", ResponseFault::BadContentLength, ""},
    {"HTTP/1.1 200 OK\r\nContent-Length: 5,\r\n\r\nhello", ResponseFault::BadContentLength, ""},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n",
     ResponseFault::BadTransferCoding, ""},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n",
     ResponseFault::BadTransferCoding, ""},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n", ResponseFault::BadTransferCoding, ""},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", ResponseFault::BadChunk, ""},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n\r\n", ResponseFault::BadChunk, ""},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-5\r\n", ResponseFault::BadChunk, ""},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5 x\r\n", ResponseFault::BadChunk, ""},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\r\n", ResponseFault::BadChunk, ""},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8000000000000000\r\n",
     ResponseFault::BadChunk, ""},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000000000000000\r\n",
     ResponseFault::BadChunk, ""},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhelloX\r\n0\r\n\r\n",
     ResponseFault::BadChunk, "hello"},
    // Any status but 2xx fails before its body.
    {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", ResponseFault::NotSuccess, ""},
    {"HTTP/1.1 301 Moved\r\nLocation: http://x/\r\n\r\n", ResponseFault::NotSuccess, ""},
    {"HTTP/1.1 302 Found\r\nLocation: /y\r\nContent-Length: 0\r\n\r\n", ResponseFault::NotSuccess,
     ""},
    {"HTTP/1.1 101 Switching Protocols\r\n\r\n", ResponseFault::NotSuccess, ""},
    {"HTTP/1.0 500 Internal Server Error\r\n\r\nboom", ResponseFault::NotSuccess, ""},
    // The connection ends too early.
    {"", ResponseFault::Truncated, ""},
    {"HTTP/1.1 200 OK\r\nContent-Len", ResponseFault::Truncated, ""},
    {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello", ResponseFault::Truncated, "hello"},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", ResponseFault::Truncated,
     "hel"},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
     ResponseFault::Truncated, "hello"},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\nX: y\r\n",
     ResponseFault::Truncated, "hello"},
};

TEST(HttpResponseReaderTest, ReadsTheSameWhereverTheBytesAreSplit) {
    for (const ResponseCase& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.response)));
        const Outcome expected = Expected(c);
        EXPECT_EQ(Read({c.response}), expected);
        // split runs from 0 to the full size, so an empty first piece and an empty last piece are
        // tried too.
        for (std::size_t split = 0; split <= c.response.size(); ++split) {
            SCOPED_TRACE(split);
            // ASSERT ends the test at the first failing split rather than reporting every split of
            // the same case.
            ASSERT_EQ(Read({c.response.substr(0, split), c.response.substr(split)}), expected);
        }
        // One piece per byte, the finest split possible.
        std::vector<std::string_view> bytes;
        for (std::size_t i = 0; i < c.response.size(); ++i) {
            bytes.push_back(c.response.substr(i, 1));
        }
        EXPECT_EQ(Read(bytes), expected);
    }
}

TEST(HttpResponseReaderTest, StopsForGoodWhenTheSinkRefuses) {
    int calls = 0;
    // ++calls < 2 accepts the first piece and refuses the second.
    HttpResponseReader reader([&](const char*, std::size_t) { return ++calls < 2; });
    reader.feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n1\r\nb\r\n"sv);
    // After the refusal, later chunks no longer reach the sink: calls stays 2 although c was fed.
    reader.feed("1\r\nc\r\n0\r\n\r\n"sv);
    EXPECT_EQ(reader.finish(), State::Failed);
    EXPECT_EQ(reader.fault(), ResponseFault::SinkStopped);
    EXPECT_EQ(calls, 2);
}

// Streams that never end: the reader must fail early or keep reading, holding no more than
// kMaxHeaderBytes whatever it has been fed.
TEST(HttpResponseReaderTest, HoldsBoundedMemoryOnEndlessStreams) {
    // kLimit is the reader's own bound; kFeedLimit stops valid streams after 64 MiB.
    constexpr std::size_t kLimit = HttpResponseReader::kMaxHeaderBytes;
    constexpr std::size_t kFeedLimit = 64 * 1024 * 1024;
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Each row repeats one piece after a prefix. In the chunks row, the hex size 4000 announces
    // 0x4000 bytes of k behind a chunk extension. An endless extension fails as BadChunk, and the
    // other rows that grow without end fail as HeaderTooLarge.
    const struct {
        std::string name;
        std::string prefix;
        std::string repeated;
        ResponseFault fault;  // None: the stream is valid and still being read at the end
    } cases[] = {
        {"header lines", "HTTP/1.1 200 OK\r\n", "X-Filler: " + std::string(100, 'f') + "\r\n",
         ResponseFault::HeaderTooLarge},
        {"one header line", "HTTP/1.1 200 OK\r\nX-Long: ", std::string(4096, 'l'),
         ResponseFault::HeaderTooLarge},
        {"status line", "HTTP/1.1 200 ", std::string(4096, 's'), ResponseFault::HeaderTooLarge},
        {"folded value", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n", " 1\r\n",
         ResponseFault::HeaderTooLarge},
        {"interim responses", "", "HTTP/1.1 100 Continue\r\n\r\n", ResponseFault::HeaderTooLarge},
        {"chunk extension", chunked + "5;", std::string(4096, 'e'), ResponseFault::BadChunk},
        {"trailers", chunked + "0\r\n", "X-T: t\r\n", ResponseFault::HeaderTooLarge},
        {"chunks", chunked, "4000;x=y\r\n" + std::string(0x4000, 'k') + "\r\n",
         ResponseFault::None},
        {"body to the end", "HTTP/1.1 200 OK\r\n\r\n", std::string(4096, 'b'), ResponseFault::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t bodyBytes = 0;
        HttpResponseReader reader([&](const char*, std::size_t size) {
            bodyBytes += size;
            return true;
        });
        // fed counts every byte passed in, prefix included, for the check on how early a failure
        // comes.
        std::size_t fed = c.prefix.size();
        std::size_t largestHeld = 0;
        reader.feed(c.prefix);
        // Keeps feeding the repeated piece until the reader leaves Reading or 64 MiB have gone in,
        // and notes the most it held after any feed.
        while (reader.state() == State::Reading && fed < kFeedLimit) {
            reader.feed(c.repeated);
            fed += c.repeated.size();
            largestHeld = std::max(largestHeld, reader.bufferedBytes());
        }
        EXPECT_LE(largestHeld, kLimit);
        if (c.fault == ResponseFault::None) {
            EXPECT_EQ(reader.state(), State::Reading);
            // A valid stream must have passed more than half of what was fed on to the sink rather
            // than holding it.
            EXPECT_GT(bodyBytes, kFeedLimit / 2);
        } else {
            EXPECT_EQ(reader.state(), State::Failed);
            EXPECT_EQ(reader.fault(), c.fault);
            // A failure must come no later than the feed that first takes what is held past
            // kLimit.
            EXPECT_LE(fed, kLimit + c.prefix.size() + c.repeated.size());
        }
    }
}

}  // namespace
