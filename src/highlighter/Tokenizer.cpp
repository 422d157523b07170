#include "Tokenizer.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The AVX-512 build needs GCC's target pragmas and x86-64.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QH_AVX512_SCANNER 1
#include <immintrin.h>
#else
#define QH_AVX512_SCANNER 0
#endif

#include "ByteBlocks.h"
#include "ByteSets.h"
#include "WordTable.h"
#include "highlighter/TokenKind.h"

namespace highlighter {
namespace {

// What the first byte of a token begins; one table lookup and one jump pick the scanner.
enum class Start : std::uint8_t {
    Plain,  // control bytes, NUL, "`", "^" and the like: not PureBasic, shown as plain text
    Blank,  // space, tab, vertical tab, form feed
    LineBreak,
    Name,
    Digit,
    DoubleQuote,
    Tilde,
    Quote,
    Semicolon,
    Bang,
    Hash,
    Star,
    Dollar,
    Percent,
    Dot,
    Backslash,
    Colon,
    Opening,  // ( [ { and ","
    Closing,  // ) ] }
    Less,
    Greater,
    Equals,
    Operator,  // + - / & | @ ?
};

// The sets a single byte is tested against, one bit each.
enum ByteFlag : std::uint8_t {
    kNameByte = 1,
    kNameStartByte = 2,  // a name byte but not a digit
    kDigitByte = 4,
    kSpaceByte = 8,  // blanks and line breaks
    kLineBreakByte = 16,
    kHexDigitByte = 32,
    kBinaryDigitByte = 64,
};

constexpr std::uint64_t hexDigitBytes(std::uint64_t word) {
    return bytes::digitBytes(word) | bytes::inRange(word | bytes::repeated(0x20), 'a', 'f');
}

constexpr std::uint64_t binaryDigitBytes(std::uint64_t word) {
    return bytes::inRange(word, '0', '1');
}

// The flags of every byte value, taken from the eight-byte tests so that both agree.
constexpr std::array<std::uint8_t, 256> buildFlags() {
    std::array<std::uint8_t, 256> flags{};
    for (int c = 0; c < 256; ++c) {
        const auto word = static_cast<std::uint64_t>(c);
        const bool digit = bytes::digitBytes(word) != 0;
        const bool name = bytes::nameBytes(word) != 0;
        flags[c] = static_cast<std::uint8_t>(
            (name ? kNameByte : 0) | (name && !digit ? kNameStartByte : 0) |
            (digit ? kDigitByte : 0) | (bytes::spaceBytes(word) != 0 ? kSpaceByte : 0) |
            (bytes::lineBreakBytes(word) != 0 ? kLineBreakByte : 0) |
            (hexDigitBytes(word) != 0 ? kHexDigitByte : 0) |
            (binaryDigitBytes(word) != 0 ? kBinaryDigitByte : 0));
    }
    return flags;
}

constexpr std::array<std::uint8_t, 256> kFlags = buildFlags();

constexpr bool has(char c, std::uint8_t flag) {
    return (kFlags[static_cast<unsigned char>(c)] & flag) != 0;
}

constexpr std::array<Start, 256> buildStarts() {
    std::array<Start, 256> starts{};
    for (int c = 0; c < 256; ++c) {
        const char byte = static_cast<char>(c);
        if (has(byte, kLineBreakByte)) {
            starts[c] = Start::LineBreak;
        } else if (has(byte, kSpaceByte)) {
            starts[c] = Start::Blank;
        } else if (has(byte, kDigitByte)) {
            starts[c] = Start::Digit;
        } else if (has(byte, kNameByte)) {
            starts[c] = Start::Name;
        }
    }
    const auto set = [&starts](std::string_view bytes, Start start) {
        for (const char c : bytes) {
            starts[static_cast<unsigned char>(c)] = start;
        }
    };
    set("\"", Start::DoubleQuote);
    set("~", Start::Tilde);
    set("'", Start::Quote);
    set(";", Start::Semicolon);
    set("!", Start::Bang);
    set("#", Start::Hash);
    set("*", Start::Star);
    set("$", Start::Dollar);
    set("%", Start::Percent);
    set(".", Start::Dot);
    set("\\", Start::Backslash);
    set(":", Start::Colon);
    set("([{,", Start::Opening);
    set(")]}", Start::Closing);
    set("<", Start::Less);
    set(">", Start::Greater);
    set("=", Start::Equals);
    set("+-/&|@?", Start::Operator);
    return starts;
}

constexpr std::array<Start, 256> kStarts = buildStarts();

constexpr std::uint64_t stringEndBytes(std::uint64_t word) {
    return bytes::lineBreakBytes(word) | bytes::equalTo(word, '"');
}

constexpr std::uint64_t quoteEndBytes(std::uint64_t word) {
    return bytes::lineBreakBytes(word) | bytes::equalTo(word, '\'');
}

constexpr std::uint64_t escapedStringStopBytes(std::uint64_t word) {
    return stringEndBytes(word) | bytes::equalTo(word, '\\');
}

#if defined(__SSE2__)
// The common tokens' sets tested sixteen bytes at a time, one bit per byte; a set without a wide
// test is scanned eight bytes at a time only.
template <std::uint64_t (*test)(std::uint64_t)>
struct Wide {
    static constexpr bool kHas = false;
    static unsigned marks(__m128i) { return 0; }
};

inline __m128i inWideRange(__m128i v, char low, char high) {
    return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(low - 1))),
                         _mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(high + 1))));
}

inline unsigned wideMarks(__m128i set) {
    return static_cast<unsigned>(_mm_movemask_epi8(set));
}

template <>
struct Wide<bytes::lineBreakBytes> {
    static constexpr bool kHas = true;
    static unsigned marks(__m128i v) {
        return wideMarks(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
    }
};

template <>
struct Wide<stringEndBytes> {
    static constexpr bool kHas = true;
    static unsigned marks(__m128i v) {
        return Wide<bytes::lineBreakBytes>::marks(v) |
               wideMarks(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
    }
};

inline __m128i wideLoad(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif

// The skip functions take the position after what a token already holds and return the end
// of the token; none reads at `end` or beyond. They are forced inline, as the scanner's size
// would otherwise keep the compiler from inlining them. The last bytes before `end`, fewer than
// eight, go one at a time through the same test.
template <std::uint64_t (*test)(std::uint64_t)>
[[gnu::always_inline]] inline const char* skipWhile(const char* p, const char* end) {
#if defined(__SSE2__)
    if constexpr (Wide<test>::kHas) {
        for (; end - p >= 16; p += 16) {
            const unsigned outside = ~Wide<test>::marks(wideLoad(p)) & 0xFFFFu;
            if (outside != 0) {
                return p + std::countr_zero(outside);
            }
        }
    }
#endif
    for (; end - p >= 8; p += 8) {
        const std::uint64_t outside = ~test(bytes::load(p)) & bytes::kHighBits;
        if (outside != 0) {
            return p + bytes::firstMarked(outside);
        }
    }
    while (p < end && test(static_cast<unsigned char>(*p)) != 0) {
        ++p;
    }
    return p;
}

template <std::uint64_t (*test)(std::uint64_t)>
const char* skipUntil(const char* p, const char* end) {
#if defined(__SSE2__)
    if constexpr (Wide<test>::kHas) {
        for (; end - p >= 16; p += 16) {
            const unsigned inside = Wide<test>::marks(wideLoad(p));
            if (inside != 0) {
                return p + std::countr_zero(inside);
            }
        }
    }
#endif
    for (; end - p >= 8; p += 8) {
        const std::uint64_t inside = test(bytes::load(p));
        if (inside != 0) {
            return p + bytes::firstMarked(inside);
        }
    }
    while (p < end && test(static_cast<unsigned char>(*p)) == 0) {
        ++p;
    }
    return p;
}

bool at(const char* p, const char* end, char c) {
    return p < end && *p == c;
}

bool atOneOf(const char* p, const char* end, std::uint8_t flag) {
    return p < end && has(*p, flag);
}

template <typename Blocks>
[[gnu::always_inline]] inline const char* skipName(const char* p, Blocks& blocks) {
    p = blocks.skipNameBytes(p);
    return at(p, blocks.end(), '$') ? p + 1 : p;
}

template <typename Blocks>
[[gnu::always_inline]] inline const char* skipExponent(const char* p, Blocks& blocks) {
    const char* const end = blocks.end();
    if (!at(p, end, 'e') && !at(p, end, 'E')) {
        return p;
    }
    const char* digits = p + 1;
    if (at(digits, end, '+') || at(digits, end, '-')) {
        ++digits;
    }
    return atOneOf(digits, end, kDigitByte) ? blocks.skipDigits(digits + 1) : p;
}

template <typename Blocks>
[[gnu::always_inline]] inline const char* skipDecimal(const char* p, Blocks& blocks) {
    const char* const end = blocks.end();
    p = blocks.skipDigits(p);
    if (at(p, end, '.') && atOneOf(p + 1, end, kDigitByte)) {
        p = blocks.skipDigits(p + 2);
    }
    return skipExponent(p, blocks);
}

// Strings end at their closing quote, or unclosed at the end of the line.
template <std::uint64_t (*stopBytes)(std::uint64_t)>
const char* skipString(const char* p, const char* end) {
    p = skipUntil<stopBytes>(p, end);
    return p < end && !has(*p, kLineBreakByte) ? p + 1 : p;
}

// A "~" string: a backslash takes the next byte along unless that is a line break.
const char* skipEscapedString(const char* p, const char* end) {
    for (;;) {
        p = skipUntil<escapedStringStopBytes>(p, end);
        if (p == end || has(*p, kLineBreakByte)) {
            return p;
        }
        if (*p == '"') {
            return p + 1;
        }
        p += p + 1 < end && !has(p[1], kLineBreakByte) ? 2 : 1;
    }
}

// The kind of a name that ends at `end` (its "$", if any, included), and how the name is
// taken further: a label, a module name, a keyword (after which an operand is expected) or an
// operand.
enum class NameRole { Keyword, Label, Module, Operand };

struct NameToken {
    const char* end;
    TokenKind kind;
    NameRole role;
};

// "Name_", a Windows API function, shown like a command; a name that begins with "_" is not one.
bool spelledAsApiCall(const char* name, std::size_t length) {
    return name[length - 1] == '_' && *name != '_';
}

// A name followed by "$" or ":", taken through all the rules. wordEnd is before `end`.
NameToken scanMarkedName(const char* token, const char* wordEnd, const char* end,
                         bool atLineStart) {
    const bool stringVariable = *wordEnd == '$';
    const char* const nameEnd = stringVariable ? wordEnd + 1 : wordEnd;
    const std::size_t nameLength = static_cast<std::size_t>(wordEnd - token);
    const TokenKind kind =
        stringVariable ? TokenKind::NormalText
                       : classifyWord(token, nameLength, static_cast<std::size_t>(end - token));
    if (kind == TokenKind::BasicKeyword) {
        return {nameEnd, kind, NameRole::Keyword};
    }
    const bool colon = at(nameEnd, end, ':');
    const bool doubleColon = colon && at(nameEnd + 1, end, ':');
    if (atLineStart && colon && !doubleColon && !stringVariable) {
        return {nameEnd + 1, TokenKind::Label, NameRole::Label};
    }
    if (doubleColon) {
        // A module name, even one spelled like a command ("Mod::").
        return {nameEnd, TokenKind::NormalText, NameRole::Module};
    }
    const bool apiCall =
        kind == TokenKind::NormalText && !stringVariable && spelledAsApiCall(token, nameLength);
    return {nameEnd, apiCall ? TokenKind::PureKeyword : kind, NameRole::Operand};
}

template <typename Blocks>
[[gnu::always_inline]] inline NameToken scanName(const char* token, Blocks& blocks,
                                                 bool atLineStart) {
    const char* const end = blocks.end();
    const char* const wordEnd = blocks.skipNameBytes(token + 1);
    if (wordEnd < end && (*wordEnd == '$' || *wordEnd == ':')) [[unlikely]] {
        return scanMarkedName(token, wordEnd, end, atLineStart);
    }
    // Most names stand alone: a keyword, a command, an API call ("Name_") or an operand.
    const std::size_t length = static_cast<std::size_t>(wordEnd - token);
    const TokenKind kind = classifyWord(token, length, static_cast<std::size_t>(end - token));
    if (kind == TokenKind::BasicKeyword) {
        return {wordEnd, kind, NameRole::Keyword};
    }
    const bool apiCall = kind == TokenKind::NormalText && spelledAsApiCall(token, length);
    return {wordEnd, apiCall ? TokenKind::PureKeyword : kind, NameRole::Operand};
}

struct CallbackSink {
    SyntaxTokenCallback callback;
    void operator()(const char* token, std::size_t length, TokenKind kind) const {
        callback(token, static_cast<int>(length), static_cast<int>(kind));
    }
};

struct RecordSink {
    TokenRecord* out;
    void operator()(const char*, std::size_t length, TokenKind kind) {
        *out++ = recordOf(length, kind);
    }
};

// The scanner for every processor.
namespace baseline {
using Blocks = ByteBlocks<BaselineClassifier>;
#include "ScanTokens.inl"
}  // namespace baseline

#if QH_AVX512_SCANNER
// The same scanner compiled for processors with AVX-512 (and BMI): a block's sets come from one
// 64-byte load and a few compares, and the compiler may use the newer instructions throughout.
// Everything here has internal linkage, so no other file can end up with this code.
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,bmi,bmi2")
namespace avx512 {

// Unsigned x - from < count for every byte: x in [from, from + count).
std::uint64_t inRange(__m512i x, char from, char count) {
    return _mm512_cmplt_epu8_mask(_mm512_sub_epi8(x, _mm512_set1_epi8(from)),
                                  _mm512_set1_epi8(count));
}

std::uint64_t equalTo(__m512i x, char byte) {
    return _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(byte));
}

struct Classifier {
    static BlockMasks masks(const char* bytes) {
        const __m512i v = _mm512_loadu_si512(bytes);
        const std::uint64_t digits = inRange(v, '0', 10);
        const std::uint64_t letters = inRange(_mm512_or_si512(v, _mm512_set1_epi8(0x20)), 'a', 26);
        // Bytes above 127 have their top bit set.
        const std::uint64_t others = equalTo(v, '_') | _mm512_movepi8_mask(v);
        return {.names = digits | letters | others,
                .spaces = inRange(v, '\t', 5) | equalTo(v, ' '),
                .digits = digits,
                .lineBreaks = equalTo(v, '\r') | equalTo(v, '\n')};
    }
};

using Blocks = ByteBlocks<Classifier>;
#include "ScanTokens.inl"

}  // namespace avx512
#pragma GCC pop_options
#endif

bool hasAvx512() {
#if QH_AVX512_SCANNER
    static const bool has = __builtin_cpu_supports("avx512f") &&
                            __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi") &&
                            __builtin_cpu_supports("bmi2");
    return has;
#else
    return false;
#endif
}

template <typename Sink>
Sink scanTokensWith(InstructionSet set, const char* text, std::size_t length, Sink sink) {
#if QH_AVX512_SCANNER
    if (set == InstructionSet::Avx512) {
        return avx512::scanTokens(text, length, sink);
    }
#endif
    return baseline::scanTokens(text, length, sink);
}

}  // namespace

bool processorHas(InstructionSet set) {
    return set == InstructionSet::Baseline || hasAvx512();
}

InstructionSet fastestInstructionSet() {
    return hasAvx512() ? InstructionSet::Avx512 : InstructionSet::Baseline;
}

void tokenize(const char* text, std::size_t length, SyntaxTokenCallback callback,
              InstructionSet set) {
    scanTokensWith(set, text, length, CallbackSink{callback});
}

TokenRecord* recordTokens(const char* text, std::size_t length, TokenRecord* out,
                          InstructionSet set) {
    return scanTokensWith(set, text, length, RecordSink{out}).out;
}

void tokenize(const char* text, std::size_t length, SyntaxTokenCallback callback) {
    tokenize(text, length, callback, fastestInstructionSet());
}

TokenRecord* recordTokens(const char* text, std::size_t length, TokenRecord* out) {
    return recordTokens(text, length, out, fastestInstructionSet());
}

}  // namespace highlighter
