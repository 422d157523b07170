/*
 * Unit tests for the FTP reply parsing: FtpReplyReader, which splits a byte stream into replies,
 * and the free functions IsExpectedReply, ReplyCode and ParsePassivePort, which read an FtpReply.
 * Reader tests feed each stream in many splits and require the same Outcome, the replies plus the
 * failed flag, for every split. This shows that the result does not depend on where the network
 * breaks the bytes.
 */
#include "FtpReply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace submission {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

struct Outcome {
    std::vector<Lines> replies;
    bool failed = false;

    // The defaulted comparison lets EXPECT_EQ compare whole outcomes, and PrintTo below makes the
    // failure output readable.
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << (outcome.failed ? "failed, " : "") << outcome.replies.size() << " replies:";
    for (const Lines& lines : outcome.replies) {
        *out << " [";
        for (const std::string& line : lines) {
            *out << ::testing::PrintToString(line) << " ";
        }
        *out << "]";
    }
}

Outcome Collect(FtpReplyReader& reader) {
    Outcome outcome;
    // Drains every complete reply now available. An unfinished reply yields nullopt and stays out
    // of the outcome.
    while (std::optional<FtpReply> reply = reader.takeReply()) {
        outcome.replies.push_back(reply->lines);
    }
    outcome.failed = reader.failed();
    return outcome;
}

Outcome ReadInChunks(std::string_view stream, std::size_t chunk) {
    FtpReplyReader reader;
    // The last chunk may be shorter; substr clamps it to the rest of the stream.
    for (std::size_t pos = 0; pos < stream.size(); pos += chunk) {
        reader.feed(stream.substr(pos, chunk));
    }
    return Collect(reader);
}

Outcome ReadCutAt(std::string_view stream, std::size_t cut) {
    FtpReplyReader reader;
    // A cut at 0 or at the stream's size feeds one empty piece, which must change nothing.
    reader.feed(stream.substr(0, cut));
    reader.feed(stream.substr(cut));
    return Collect(reader);
}

struct StreamCase {
    const char* name;
    std::string stream;
    Outcome expected;
};

TEST(FtpReplyReaderTest, CutsStreamsIntoRepliesWhereverTheBytesAreSplit) {
    // The cases show the reply rules. A line ends at LF, and a CR just before it is dropped. A
    // line beginning "ddd-" opens a reply that only a line of the same three digits followed by a
    // space closes. "230" alone or "2300 c" does not close it. A line without a code forms a reply
    // of its own.
    const std::vector<StreamCase> cases = {
        {"one line", "220 Welcome\r\n", {{{"220 Welcome"}}}},
        {"bare LF", "220 a\n331 b\n", {{{"220 a"}, {"331 b"}}}},
        {"multi-line",
         "220-Welcome\r\n to the\r\n220-still open\r\n220 ready\r\n",
         {{{"220-Welcome", " to the", "220-still open", "220 ready"}}}},
        {"only the same code and a space close",
         "230-a\r\n231 b\r\n2300 c\r\n230\r\n230 end\r\n331 next\r\n",
         {{{"230-a", "231 b", "2300 c", "230", "230 end"}, {"331 next"}}}},
        {"line without code is a reply", "hello\r\n220 x\r\n", {{{"hello"}, {"220 x"}}}},
        {"empty line", "\r\n\n", {{{""}, {""}}}},
        {"lone CR and NUL stay", "220 a\rb\0c\r\r\n"s, {{{"220 a\rb\0c\r"s}}}},
        {"binary bytes", "\xff\xfe\x80\n"s, {{{"\xff\xfe\x80"s}}}},
        {"unfinished line waits", "220 a\r\n331 b", {{{"220 a"}}}},
        {"unfinished multi-line waits", "220-a\r\n220 b", {}},
        {"dash without digits", "22-a\r\nab1-b\r\n", {{{"22-a"}, {"ab1-b"}}}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadInChunks(c.stream, 1), c.expected);
        for (std::size_t cut = 0; cut <= c.stream.size(); ++cut) {
            EXPECT_EQ(ReadCutAt(c.stream, cut), c.expected) << "cut at " << cut;
        }
    }
}

std::string Repeat(const std::string& text, std::size_t times) {
    std::string result;
    for (std::size_t i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

TEST(FtpReplyReaderTest, FailsAtTheLimitsAndKeepsWhatCameBefore) {
    // kMaxLineBytes counts the line without its line end. A line of exactly that length passes;
    // one byte more fails.
    const std::size_t max = FtpReplyReader::kMaxLineBytes;
    const std::string longest(max, 'x');
    const std::size_t most = FtpReplyReader::kMaxReplyLines;
    // middle holds most - 2 lines, so with the opening and closing lines the reply has exactly
    // kMaxReplyLines lines.
    const std::string middle = Repeat(" x\r\n", most - 2);
    Lines mostLines(most, " x");
    mostLines.front() = "220-a";
    mostLines.back() = "220 end";
    // The CR in "CR not followed by LF" is kept in the line, making it one byte too long. After a
    // failure, earlier replies stay, later bytes are ignored, and the reply being built is
    // dropped.
    const std::vector<StreamCase> cases = {
        {"longest line with CR LF", longest + "\r\n", {{{longest}}}},
        {"longest line with LF", longest + "\n", {{{longest}}}},
        {"one byte too long", longest + "x\r\n", {{}, true}},
        {"one byte too long, line end still to come", longest + "x", {{}, true}},
        {"CR not followed by LF", longest + "\rx", {{}, true}},
        {"reply before an endless line",
         "220 ok\r\n" + std::string(3 * max, 'x'),
         {{{"220 ok"}}, true}},
        {"bytes after the failure are ignored", longest + "x\r\n220 ok\r\n", {{}, true}},
        {"most lines", "220-a\r\n" + middle + "220 end\r\n", {{mostLines}}},
        {"one line too many", "220-a\r\n" + middle + " x\r\n220 end\r\n331 b\r\n", {{}, true}},
        {"endless reply", "220-a\r\n" + Repeat(" x\r\n", 10000), {{}, true}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t chunk :
             {std::size_t{1}, std::size_t{7}, std::size_t{4096}, c.stream.size()}) {
            EXPECT_EQ(ReadInChunks(c.stream, chunk), c.expected) << "chunk " << chunk;
        }
    }
}

TEST(FtpReplyTest, ExpectedWhenAnyLineCarriesAnExpectedCode) {
    struct Case {
        Lines lines;
        std::vector<int> codes;
        bool expected;
    };
    // The cases show what counts as a match. A line matches when it starts with an expected
    // three-digit code followed by a space or the end of the line. Any line of a multi-line reply
    // can match. Leading spaces, four digits, two-digit codes and empty replies never match.
    const std::vector<Case> cases = {
        {{"331 Password"}, {331}, true},
        {{"331"}, {331}, true},
        {{"230 Logged in"}, {331}, false},
        {{"230-Hello", "331 inside", "230 end"}, {331}, true},
        {{"150 Go"}, {125, 150}, true},
        {{"125 Go"}, {125, 150}, true},
        {{"3310 x"}, {331}, false},
        {{" 331 x"}, {331}, false},
        {{"33 x"}, {33}, false},
        {{""}, {0}, false},
        {{}, {331}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsExpectedReply(FtpReply{c.lines}, c.codes), c.expected)
            << ::testing::PrintToString(c.lines);
    }
}

TEST(FtpReplyTest, AReplysCodeIsThatOfItsLastLine) {
    // A last line that does not start with three digits gives no code, even if an earlier line has
    // one.
    const std::vector<std::pair<Lines, std::optional<int>>> cases = {
        {{"226 Done"}, 226},      {{"426-Aborted", " text", "426 end"}, 426},
        {{"150-Go", "226"}, 226}, {{"226-Done", " no code"}, std::nullopt},
        {{"x"}, std::nullopt},    {{}, std::nullopt},
    };
    for (const auto& [lines, code] : cases) {
        EXPECT_EQ(ReplyCode(FtpReply{lines}), code) << ::testing::PrintToString(lines);
    }
}

TEST(FtpReplyTest, PassivePortComesFromTheFifthAndSixthNumberOfTheLastLine) {
    struct Case {
        Lines lines;
        std::optional<std::uint16_t> port;
    };
    // The port is the fifth number times 256 plus the sixth: 195 * 256 + 80 = 50000, and 4 * 256 +
    // 1 = 1025. Leading zeros are accepted. A number above 255, an overflowing number, or fewer
    // than six numbers give no port. The cases also show that the last line's numbers are
    // preferred, that an earlier 227 line is used when the last line has no valid set, and that
    // numbers on lines with other codes are ignored.
    const std::vector<Case> cases = {
        {{"227 Entering Passive Mode (127,0,0,1,195,80)"}, 50000},
        {{"227 =10,255,255,1,0,21"}, 21},
        {{"227 (1,2,3,4,255,255)"}, 65535},
        {{"227 (001,002,003,004,000,021)"}, 21},
        {{"227 (1,2,3,4,0,80) 300 later numbers do not count"}, 80},
        {{"227-Entering Passive Mode", " (1,2,3,4,0,22)", "227 ok"}, 22},
        // The last line carries the code again; it is not h1.
        {{"227-Entering", "227 Entering Passive Mode (127,0,0,1,4,1)"}, 1025},
        {{"227-Entering Passive Mode (127,0,0,1,4,1)", "227 ok"}, 1025},
        {{"227-(9,9,9,9,9,9)", "227 (1,2,3,4,0,80)"}, 80},
        {{"227-(1,2,3,4,0,80)", "227 (1,2,3,4,0,300)"}, 80},
        {{"200-x 9,9,9,9,9,9", "227 (1,2,3,4,0,80)", "200 end"}, 80},
        {{"227 (1,2,3,4,5)"}, std::nullopt},
        {{"227 Entering Passive Mode"}, std::nullopt},
        {{"227 (256,0,0,1,1,1)"}, std::nullopt},
        {{"227 (1,2,3,4,5,256)"}, std::nullopt},
        {{"227 (1,2,3,4,0,99999999999999999999999999)"}, std::nullopt},
        {{"227 (1,2,3,4,18446744073709551617,80)"}, std::nullopt},
        {{"200 (1,2,3,4,5,6)"}, std::nullopt},
        {{"2270 (1,2,3,4,5,6)"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParsePassivePort(FtpReply{c.lines}), c.port) << ::testing::PrintToString(c.lines);
    }
}

}  // namespace
}  // namespace submission
