/*
 * Checks the conversions between single-byte ANSI text and QString or UTF-8. It covers the round
 * trip of every byte value, the characters some byte values map to, and the replacement by '?' or
 * outright refusal of what the code page lacks. It also covers lowercasing, the two trimming rules
 * and turning stored paths into disk paths.
 */
#include "common/text/AnsiText.h"

#include <QList>

#include <gtest/gtest.h>

using namespace text;

namespace {

// All 256 byte values in order, 0 to 255. This includes NUL, which std::string keeps because
// push_back does not treat it as an end.
std::string allBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

}  // namespace

// Each pair must give back the exact 256 bytes, so no byte value may be lost or merged with
// another in either direction.
TEST(AnsiText, EveryByteRoundTripsThroughQStringAndUtf8) {
    const std::string bytes = allBytes();
    EXPECT_EQ(FromQString(ToQString(bytes)), bytes);
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(bytes)), bytes);
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(bytes)), bytes);
}

TEST(AnsiText, MapsTheWindowsRangeToItsCharacters) {
    struct Case {
        unsigned char byte;
        char32_t codePoint;
    };
    // 0x81 maps to the code point of its own value, so even a byte the table leaves undefined
    // still converts to something.
    const Case cases[] = {{0x80, U'€'}, {0x84, U'„'}, {0x93, U'“'}, {0x94, U'”'},
                          {0x95, U'•'}, {0x96, U'–'}, {0x9F, U'Ÿ'}, {0x81, 0x81},
                          {0xE4, U'ä'}, {0xDF, U'ß'}, {0x41, U'A'}};
    for (const Case& c : cases) {
        const QString text = ToQString(std::string(1, static_cast<char>(c.byte)));
        // Each single byte must give exactly one code point, never none or a pair.
        ASSERT_EQ(text.toUcs4().size(), 1);
        EXPECT_EQ(text.toUcs4().front(), c.codePoint) << int(c.byte);
    }
    EXPECT_EQ(AnsiToUtf8("\x80 \xE4"), "€ ä");
}

TEST(AnsiText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // One '?' per unconvertible character: the four-byte emoji and the cut two-byte sequence each
    // give a single '?'.
    EXPECT_EQ(FromQString(QString::fromUtf8("a\xE2\x86\x92z")), "a?z");  // →
    EXPECT_EQ(Utf8ToAnsi("a\xF0\x9F\x98\x80z"), "a?z");                  // emoji
    EXPECT_EQ(Utf8ToAnsi("a\xC3z"), "a?z");                              // cut sequence
    EXPECT_EQ(Utf8ToAnsi("\xC0\xAF"), "?");                              // overlong
    EXPECT_EQ(Utf8ToLatin1("\xE2\x82\xAC"), "?");                        // € is above U+00FF
}

TEST(AnsiText, Utf8ToAnsiExactlyRefusesWhatWouldBecomeQuestionMarks) {
    // A literal '?' in the input is kept; only characters that would have to become '?' make the
    // whole result nullopt.
    EXPECT_EQ(Utf8ToAnsiExactly("Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC ?"), "Gr\xFC\xDF \x80 ?");
    EXPECT_EQ(Utf8ToAnsiExactly(""), "");
    EXPECT_EQ(Utf8ToAnsiExactly("\xC2\x81"), "\x81");  // undefined in the code page, kept as C1
    EXPECT_EQ(Utf8ToAnsiExactly("a\xE2\x86\x92z"), std::nullopt);  // →
    EXPECT_EQ(Utf8ToAnsiExactly("a\xC3z"), std::nullopt);          // cut sequence
    EXPECT_EQ(Utf8ToAnsiExactly("\xE4"), std::nullopt);            // ANSI, not UTF-8
}

TEST(AnsiText, IsValidUtf8AcceptsOnlyWellFormedSequences) {
    struct Case {
        std::string_view text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ASCII\r\n", true},
        {"\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80", true},  // ä € emoji
        {"\xF4\x8F\xBF\xBF", true},                        // U+10FFFF
        {"\xE4", false},                                   // Windows-1252 ä
        {"a\xC3", false},                                  // cut sequence
        {"\x80", false},                                   // lone continuation byte
        {"\xC3\x28", false},                               // lead without continuation
        {"\xC0\xAF", false},                               // overlong /
        {"\xE0\x80\xAF", false},                           // overlong /
        {"\xF0\x80\x80\xAF", false},                       // overlong /
        {"\xED\xA0\x80", false},                           // surrogate D800
        {"\xF4\x90\x80\x80", false},                       // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", false},                   // five-byte form
    };
    for (const Case& c : cases) {
        // Printing the raw bytes shows which case failed.
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
    }
}

TEST(AnsiText, LowerCasesLikeTheGermanCodePage) {
    // Only ASCII letters change; digits, '[' and '_' stay as they are.
    EXPECT_EQ(LowerAnsi("AZaz09[_"), "azaz09[_");
    EXPECT_EQ(LowerAnsi("\xC4\xD6\xDC\xC0\xDE"), "\xE4\xF6\xFC\xE0\xFE");  // ÄÖÜÀÞ
    EXPECT_EQ(LowerAnsi("\xD7\xDF"), "\xD7\xDF");                          // × ß unchanged
    EXPECT_EQ(LowerAnsi("\x8A\x8C\x8E\x9F"), "\x9A\x9C\x9E\xFF");          // Š Œ Ž Ÿ
    EXPECT_EQ(LowerAnsi("\x80\xE4"), "\x80\xE4");
}

TEST(AnsiText, TrimsSpacesOrBlanks) {
    // TrimSpaces strips only ' ', so it stops at the tab; TrimBlanks strips both ' ' and tab.
    EXPECT_EQ(TrimSpaces("  a b \t "), "a b \t");
    EXPECT_EQ(TrimSpaces("\t a \t"), "\t a \t");
    EXPECT_EQ(TrimBlanks(" \t a b\t "), "a b");
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
}

TEST(AnsiText, DiskPathTurnsBackslashesAndBytes) {
    // The literal is split after "\xDF" because a following 'e' would otherwise be read as a
    // further hex digit of the same escape. Backslashes become '/' and the ANSI bytes are
    // converted to the QString.
    EXPECT_EQ(DiskPath("Codes\\Gr\xFC\xDF"
                       "e\\Titel.pb"),
              QString::fromUtf8("Codes/Grüße/Titel.pb"));
}
