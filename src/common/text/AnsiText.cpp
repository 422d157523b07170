/*
 * Converts between Windows-1252 bytes and Unicode in the forms used here: QString, UTF-8 and
 * Latin-1. Every decoding goes through codePointOf, which looks up bytes 80-9F in the 32-entry
 * table and passes every other byte through as its own code point. Every encoding goes through
 * byteOf, its inverse by linear search. UTF-8 passes through appendUtf8 and decodeUtf8, so a
 * malformed sequence and a character the target cannot hold both end as "?". Beside the
 * conversions stand byte-wise lower-casing and A-Z folding, trimming on views without copying, and
 * the turn of a library path into a disk path.
 */
#include "common/text/AnsiText.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstdint>

namespace text {
namespace {

// Unicode code points of the bytes 80-9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Example: byte 0x80 reads kHighControls[0], U+20AC; byte 0xE4 lies outside 80-9F and stays
// U+00E4.
char32_t codePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

// ASCII and A0-FF map to themselves, and table entries map by their index: U+2013 sits at index
// 0x16 and gives byte 0x96. Anything else gives -1, including U+0080, which the table does not
// hold.
int byteOf(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

// Writes at most three bytes, because every caller passes a byte or a table entry, none of them as
// high as U+10000. Example: U+20AC gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[pos]; returns the code point, or -1 for a malformed
// sequence, and advances pos past what was consumed (at least one byte).
std::int32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    // Moving past the lead byte at once means every call consumes at least one byte, so the
    // callers' loops end even on a run of invalid bytes; callers keep pos below the size.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    std::int32_t cp = 0;
    std::int32_t min = 0;
    // The lead's high bits give the number of continuation bytes and the smallest code point that
    // number may encode. A lone continuation byte (10xxxxxx) or F8-FF falls to the else branch.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        return -1;
    }
    for (int i = 0; i < extra; ++i) {
        // A missing or wrong continuation byte stops here with pos left on it, so the next call
        // starts a fresh sequence at that byte.
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            return -1;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below min 0x80), surrogates, and values above
    // U+10FFFF that F4-F7 leads can build.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return -1;
    }
    return cp;
}

}  // namespace

// One QChar per byte, so the result has the input's length and reserve makes the only allocation.
QString ToQString(std::string_view ansi) {
    QString out;
    out.reserve(static_cast<qsizetype>(ansi.size()));
    for (char c : ansi) {
        out.append(QChar(static_cast<char16_t>(codePointOf(static_cast<unsigned char>(c)))));
    }
    return out;
}

// toUcs4 joins surrogate pairs first, so a character above U+FFFF becomes one "?", not two.
std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t cp : text.toUcs4()) {
        const int byte = byteOf(cp);
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

// A byte in 80-FF takes two or three UTF-8 bytes; the extra quarter covers text that is mostly
// ASCII.
std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 4);
    for (char c : ansi) {
        appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Each step writes one byte for the sequence it consumed: E2 82 41 gives "?A", because the
    // broken sequence stops before the 41.
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::int32_t cp = decodeUtf8(utf8, pos);
        const int byte = cp < 0 ? -1 : byteOf(static_cast<char32_t>(cp));
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

std::optional<std::string> Utf8ToAnsiExactly(std::string_view utf8) {
    std::string ansi = Utf8ToAnsi(utf8);
    // A "?" written for a lost character no longer matches the input, while a "?" already in the
    // input survives both ways. Malformed input never matches, since AnsiToUtf8 writes only
    // well-formed UTF-8.
    if (AnsiToUtf8(ansi) != utf8) {
        return std::nullopt;
    }
    return ansi;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (decodeUtf8(text, pos) < 0) {
            return false;
        }
    }
    return true;
}

// Each byte becomes the code point of the same number: 0xE4 gives C3 A4.
std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        appendUtf8(out, static_cast<unsigned char>(c));
    }
    return out;
}

std::string Utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::int32_t cp = decodeUtf8(utf8, pos);
        // Example: "€" (E2 82 AC) decodes to U+20AC, above 0xFF, and becomes "?".
        out.push_back(cp < 0 || cp > 0xFF ? '?' : static_cast<char>(cp));
    }
    return out;
}

char LowerAnsiChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    // C0-DE except D7 lie 0x20 below their lower forms (C4 to E4).
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) {
        return static_cast<char>(b + 0x20);
    }
    switch (b) {
        case 0x8A:  // Š
        case 0x8C:  // Œ
        case 0x8E:  // Ž
            // Š Œ Ž lie 0x10 below š œ ž (8A to 9A), while Ÿ at 9F pairs with ÿ at FF.
            return static_cast<char>(b + 0x10);
        case 0x9F:  // Ÿ
            return static_cast<char>(0xFF);
        default:
            return c;
    }
}

std::string LowerAnsi(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = LowerAnsiChar(c);
    }
    return out;
}

char FoldAtoZ(char c) {
    // Compares as char, so bytes above 7F are never folded.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsFoldingAtoZ(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldAtoZ(x) == FoldAtoZ(y);
           });
}

bool LessFoldingAtoZ(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The cast to unsigned char after folding sorts bytes 80-FF after ASCII even where char is
        // signed: "abc" before "ABD", and E9 after "z".
        return static_cast<unsigned char>(FoldAtoZ(x)) < static_cast<unsigned char>(FoldAtoZ(y));
    });
}

namespace {

bool isSpace(char c) {
    // Only the space counts here; tabs and line ends stay.
    return c == ' ';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Returns a narrower view of the same characters without copying, so it lives only as long as the
// viewed text; an all-blank text gives an empty view.
std::string_view trimFront(std::string_view text, bool (*drop)(char)) {
    while (!text.empty() && drop(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view trimBack(std::string_view text, bool (*drop)(char)) {
    while (!text.empty() && drop(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::string_view TrimSpaces(std::string_view text) {
    return trimBack(trimFront(text, isSpace), isSpace);
}

std::string_view TrimBlanks(std::string_view text) {
    return trimBack(trimFront(text, isBlank), isBlank);
}

std::string_view TrimLeadingBlanks(std::string_view text) {
    return trimFront(text, isBlank);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    return trimBack(text, isBlank);
}

// Decoding comes first; because the backslash is ASCII, it survives decoding unchanged.
// "Codes\Kategorie\Titel.pb" becomes "Codes/Kategorie/Titel.pb".
QString DiskPath(std::string_view ansiPath) {
    QString path = ToQString(ansiPath);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

}  // namespace text
