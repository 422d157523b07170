// The index reader: records of three lines under every line-end rule, cut-short records, the
// size as a 64-bit number, and the same records whatever pieces the bytes arrive in.

#include "updater/IndexReader.h"

#include "common/text/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using updater::IndexReader;
using updater::IndexRecord;

namespace updater {

bool operator==(const IndexRecord& a, const IndexRecord& b) {
    return a.name == b.name && a.fingerprint == b.fingerprint && a.size == b.size;
}

void PrintTo(const IndexRecord& record, std::ostream* out) {
    *out << "{" << testing::PrintToString(record.name) << ", "
         << testing::PrintToString(record.fingerprint) << ", " << record.size << "}";
}

}  // namespace updater

namespace {

// All records of `text`, handed to the reader in pieces of at most `pieceSize` bytes.
std::vector<IndexRecord> ReadAll(const std::string& text, std::size_t pieceSize = 4096) {
    std::size_t offset = 0;
    IndexReader reader([&](char* buffer, std::size_t capacity) {
        const std::size_t size = std::min({capacity, pieceSize, text.size() - offset});
        std::memcpy(buffer, text.data() + offset, size);
        offset += size;
        return size;
    });
    std::vector<IndexRecord> records;
    while (std::optional<IndexRecord> record = reader.next()) {
        records.push_back(std::move(*record));
    }
    return records;
}

const std::string kSum = "0123456789abcdef0123456789abcdef";

TEST(IndexReaderTest, RecordsOfThreeLinesUnderEveryLineEnd) {
    const std::vector<IndexRecord> expected = {
        {"Quellhort", kSum, 1200}, {"Grafiken\\Banner.png", "", 0}, {"a b", "x", -7}};
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        const std::string text = "Quellhort" + end + kSum + end + "1200" + end +
                                 "Grafiken\\Banner.png" + end + end + end + "a b" + end + "x" +
                                 end + " -7" + end;
        EXPECT_EQ(ReadAll(text), expected) << testing::PrintToString(end);
        // The last line end is optional.
        EXPECT_EQ(ReadAll(text.substr(0, text.size() - end.size())), expected);
    }
    // Mixed line ends, CR LF split across two pieces.
    EXPECT_EQ(ReadAll("a\r\nb\rc\nd\r\n\r\n", 1),
              (std::vector<IndexRecord>{{"a", "b", 0}, {"d", "", 0}}));
}

TEST(IndexReaderTest, ARecordCutShortReadsItsMissingLinesAsEmpty) {
    struct Case {
        std::string text;
        std::vector<IndexRecord> records;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"\r\n", {{"", "", 0}}},
        {"Name", {{"Name", "", 0}}},
        {"Name\r\n", {{"Name", "", 0}}},
        {"Name\r\n" + kSum, {{"Name", kSum, 0}}},
        {"Name\r\n" + kSum + "\r\n", {{"Name", kSum, 0}}},
        {"A\r\n" + kSum + "\r\n5\r\nB\r\n" + kSum, {{"A", kSum, 5}, {"B", kSum, 0}}},
        // A blank line after the last record is one more record, with an empty name.
        {"A\r\n" + kSum + "\r\n5\r\n\r\n", {{"A", kSum, 5}, {"", "", 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.text), c.records) << testing::PrintToString(c.text);
    }
}

TEST(IndexReaderTest, SizeIsReadAsIniNumbersAreAndKeptIn64Bits) {
    struct Case {
        const char* line;
        std::int64_t size;
    };
    const Case cases[] = {
        {"1023", 1023},
        {"  \t42", 42},
        {"+17", 17},
        {"-5", -5},
        {"12 KB", 12},
        {"0x10", 0},
        {"", 0},
        {"Größe", 0},
        {"2147483648", 2147483648},
        {"3000000000", 3000000000},
        {"4294967296", 4294967296},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"99999999999999999999", std::numeric_limits<std::int64_t>::max()},  // beyond 64 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(updater::ParseIndexSize(c.line), c.size) << c.line;
    }
}

TEST(IndexReaderTest, AnOverlongLineIsCutAndTheRecordsAfterItStayInStep) {
    const std::string longName(IndexReader::kMaxLineBytes * 3 + 5, 'n');
    const std::vector<IndexRecord> records =
        ReadAll(longName + "\r\n" + kSum + "\r\n7\r\nB\r\n" + kSum + "\r\n8\r\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, std::string(IndexReader::kMaxLineBytes, 'n'));
    EXPECT_EQ(records[0].size, 7);
    EXPECT_EQ(records[1], (IndexRecord{"B", kSum, 8}));
}

// Random texts of line ends, NULs and ordinary bytes, in random pieces, against the records
// made from the program's line rule.
TEST(IndexReaderTest, AgreesWithTheLineRuleOnRandomTextsInRandomPieces) {
    std::mt19937 random(12);
    const std::string alphabet("\r\n\r\n\0 -+19aZ\\\xF6", 15);
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 60, ' ');
        for (char& c : text) {
            c = alphabet[random() % alphabet.size()];
        }
        const std::vector<std::string_view> lines = text::SplitLines(text);
        std::vector<IndexRecord> expected;
        for (std::size_t i = 0; i < lines.size(); i += 3) {
            const auto line = [&](std::size_t k) {
                return i + k < lines.size() ? std::string(lines[i + k]) : std::string();
            };
            expected.push_back({line(0), line(1), updater::ParseIndexSize(line(2))});
        }
        const std::size_t pieceSize = 1 + random() % 7;
        ASSERT_EQ(ReadAll(text, pieceSize), expected)
            << testing::PrintToString(text) << " in pieces of " << pieceSize;
    }
}

}  // namespace
