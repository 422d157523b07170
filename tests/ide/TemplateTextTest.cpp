/*
 * Pins the text rules the template export relies on: AppendTemplateCode turns a code file into one
 * escaped line, TemplateName cuts a file name down to a template name, and ThirdLineStart finds
 * where the kept part of an old templates file begins. Fixed cases cover the edge cases. A seeded
 * random test checks AppendTemplateCode against a reference built from text::SplitLines: each
 * line's backslashes doubled, the lines joined by "\\n".
 */
#include "TemplateText.h"
#include "common/text/TextLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;

// Appends to an empty string, so the result is the conversion alone.
std::string templateCode(std::string_view code) {
    std::string out;
    ide::AppendTemplateCode(code, out);
    return out;
}

// A lone CR, a lone LF and CR LF each end one line, and only the final line end is dropped:
// "\r\r\n" is two line ends and gives one "\\n". NUL, tabs and 8-bit bytes pass unchanged.
TEST(TemplateTextTest, CodeBecomesOneLineWithEscapedBackslashes) {
    const struct {
        std::string code;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"Debug 1", "Debug 1"},
        {"a\r\nb\r\nc", "a\\nb\\nc"},
        {"a\r\nb\r\nc\r\n", "a\\nb\\nc"},
        {"a\nb\rc\r\n", "a\\nb\\nc"},
        {"a\r\n\r\n", "a\\n"},
        {"\r\n", ""},
        {"\n\n", "\\n"},
        {"\r\r\n", "\\n"},
        {"\n\r", "\\n"},
        {"\r\nx", "\\nx"},
        {"Pfad$ = \"C:\\Programme\\PureBasic\\\"\r\n",
         "Pfad$ = \"C:\\\\Programme\\\\PureBasic\\\\\""},
        {"\\n", "\\\\n"},
        {"\\\r\n\\", "\\\\\\n\\\\"},
        {"\t\"'\xE4\xFC\x80\xEF\xBB\xBF;", "\t\"'\xE4\xFC\x80\xEF\xBB\xBF;"},
        {"a\0b"s, "a\0b"s},
        {"Eine lange Zeile ohne Zeilenende\\mit Backslash",
         "Eine lange Zeile ohne Zeilenende\\\\mit Backslash"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(templateCode(c.code), c.expected) << c.code;
    }
}

TEST(TemplateTextTest, CodeIsTheFilesLinesJoinedByBackslashN) {
    // The definition line by line, against random texts made of the bytes that matter.
    std::mt19937 random(1234);
    // Also the bytes that differ from "\", CR and LF only in the high bit.
    const std::string alphabet("a\\\r\n\0x\xDC\x8D\x8A", 9);
    // Plain runs of every length around the scan's eight- and sixteen-byte steps: some rounds
    // mostly plain text, some mostly line ends and backslashes.
    std::uniform_int_distribution<std::size_t> length(0, 80);
    // The alphabet has nine bytes because its literal is built with an explicit length, which lets
    // it hold a NUL.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> plainShare(0, 3);
    // With the fixed seed, every run draws the same 5000 rounds, so a failure repeats.
    for (int round = 0; round < 5000; ++round) {
        std::string code(length(random), ' ');
        // plainOdds is 1, 8, 64 or 512; a byte comes from the alphabet with chance
        // 1/(plainOdds+1), from 1/2 down to 1/513, and is 'p' otherwise.
        const int plainOdds = 1 << (3 * plainShare(random));
        for (char& c : code) {
            c = std::uniform_int_distribution<int>(0, plainOdds)(random) == 0
                    ? alphabet[pick(random)]
                    : 'p';
        }
        std::string expected;
        for (const std::string_view line : text::SplitLines(code)) {
            for (const char c : line) {
                expected += c == '\\' ? "\\\\" : std::string(1, c);
            }
            expected += "\\n";
        }
        if (!expected.empty()) {
            // Drops the "\\n" after the last line, which the conversion never writes; an empty
            // code stays empty.
            expected.resize(expected.size() - 2);
        }
        ASSERT_EQ(templateCode(code), expected) << testing::PrintToString(code);
    }
}

TEST(TemplateTextTest, CodeIsAppendedBehindWhatIsThere) {
    std::string line = "  Code: ";
    ide::AppendTemplateCode("x\r\ny", line);
    EXPECT_EQ(line, "  Code: x\\ny");
}

// The last three bytes go, whatever they are, and fewer than three leave an empty name.
TEST(TemplateTextTest, TemplateNameDropsTheLastThreeCharacters) {
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"Fenster zentrieren.pb", "Fenster zentrieren"},
        {"x.pb", "x"},
        {".pb", ""},
        {"ab", ""},
        {"", ""},
        {"abcd", "a"},
        {"Liesmich.txt", "Liesmich."},
        {"Gr\xF6\xDF"
         "e.pbi",
         "Gr\xF6\xDF"
         "e."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ide::TemplateName(c.file), c.name) << c.file;
    }
}

// The result is the offset where the third line begins: 13 + 2 + 1 + 2 = 18 for the header, 21
// with the three BOM bytes. It is nullopt while an incomplete head may still change the answer,
// and the head's size for a complete file with fewer than three lines.
TEST(TemplateTextTest, ThirdLineStartFollowsTheLineRule) {
    const struct {
        std::string head;
        bool complete;
        std::optional<std::size_t> start;
    } cases[] = {
        {"TEMPLATES:1.0\r\n0\r\nDirectory: A\r\n", false, 18},
        {"A\nB\nC", true, 4},
        {"A\rB\rC", true, 4},
        {"A\n\nC", false, 3},
        {"\r\n\r\nC", false, 4},
        {"\xEF\xBB\xBFTEMPLATES:1.0\r\n1\r\nX", false, 21},
        // Undecided until more bytes come: fewer than two line ends, or a CR that an LF may
        // follow.
        {"A\r\nB", false, std::nullopt},
        {"A\r\nB\r", false, std::nullopt},
        {"A\r", false, std::nullopt},
        {"", false, std::nullopt},
        // The whole file: fewer than three lines keep nothing.
        {"A\r\nB", true, 4},
        {"A\r\nB\r", true, 5},
        {"A\r\nB\r\n", true, 6},
        {"TEMPLATES:1.0", true, 13},
        {"", true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ide::ThirdLineStart(c.head, c.complete), c.start)
            << testing::PrintToString(c.head) << (c.complete ? " complete" : "");
    }
}

}  // namespace
