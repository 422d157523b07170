#include "Tokenizer.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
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

[[gnu::always_inline]] inline const char* skipName(const char* p, ByteBlocks& blocks) {
    p = blocks.skipNameBytes(p);
    return at(p, blocks.end(), '$') ? p + 1 : p;
}

[[gnu::always_inline]] inline const char* skipExponent(const char* p, ByteBlocks& blocks) {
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

[[gnu::always_inline]] inline const char* skipDecimal(const char* p, ByteBlocks& blocks) {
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

[[gnu::always_inline]] inline NameToken scanName(const char* token, ByteBlocks& blocks,
                                                 bool atLineStart) {
    const char* const end = blocks.end();
    const char* const nameEnd = skipName(token + 1, blocks);
    const bool stringVariable = nameEnd[-1] == '$';
    const std::size_t nameLength =
        static_cast<std::size_t>(nameEnd - token) - (stringVariable ? 1 : 0);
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
    const bool apiCall = kind == TokenKind::NormalText && !stringVariable && nameLength > 1 &&
                         token[nameLength - 1] == '_' && *token != '_';
    return {nameEnd, apiCall ? TokenKind::PureKeyword : kind, NameRole::Operand};
}

// Each token's scanner ends by jumping straight to the scanner of the next token (a jump table
// indexed by the next byte, GCC's and Clang's labels as values): every scanner then has a jump
// of its own, which the processor predicts from what usually follows that kind of token, and the
// state stays in registers across the tokens. Each token goes to `sink`, which is returned.
template <typename Sink>
Sink scanTokens(const char* text, std::size_t length, Sink sink) {
    const char* token = text;
    const char* const end = text + length;
    ByteBlocks blocks(text, end);
    // Decides "*name" (pointer) against "*" (multiplication) and "%01" against "%" (modulo).
    bool operandExpected = true;
    // Only blanks so far on this line: where labels and "!" assembler lines may begin.
    bool atLineStart = true;

    // In the order of Start.
    static const void* const kScanners[] = {
        &&plain,   &&blank,   &&lineBreak, &&name,      &&digit,       &&doubleQuote,
        &&tilde,   &&quote,   &&semicolon, &&bang,      &&hash,        &&star,
        &&dollar,  &&percent, &&dot,       &&backslash, &&colon,       &&opening,
        &&closing, &&less,    &&greater,   &&equals,    &&operatorByte};
    static_assert(std::size(kScanners) == static_cast<std::size_t>(Start::Operator) + 1);

    const auto emit = [&](const char* tokenEnd, TokenKind kind) {
        sink(token, static_cast<std::size_t>(tokenEnd - token), kind);
        token = tokenEnd;
    };
    const auto emitOperand = [&](const char* tokenEnd, TokenKind kind) {
        emit(tokenEnd, kind);
        operandExpected = false;
    };
    const auto emitOperator = [&](const char* tokenEnd, TokenKind kind = TokenKind::Operator) {
        emit(tokenEnd, kind);
        operandExpected = true;
    };
    const auto isNext = [&](char c) { return at(token + 1, end, c); };
    const auto nextIsOneOf = [&](std::uint8_t flag) { return atOneOf(token + 1, end, flag); };

// After whitespace, which leaves the line start as it was.
#define QH_NEXT_AFTER_WHITESPACE \
    if (token == end) {          \
        return sink;             \
    }                            \
    goto* kScanners[static_cast<std::size_t>(kStarts[static_cast<unsigned char>(*token)])]
// After any other token, which ends the line start.
#define QH_NEXT_TOKEN    \
    atLineStart = false; \
    QH_NEXT_AFTER_WHITESPACE

    QH_NEXT_AFTER_WHITESPACE;

blank:
    // Most blanks stand alone between two words or operators.
    if (token + 1 < end && !has(token[1], kSpaceByte)) {
        emit(token + 1, TokenKind::NormalText);
        QH_NEXT_AFTER_WHITESPACE;
    }
    {
        // Blanks leave the line start as it was; a line break starts a new line, where an
        // operand is expected.
        const char* const blanksEnd = blocks.skipSpaces(token + 1);
        const bool lineBreak = blocks.hasLineBreak(token, blanksEnd);
        emit(blanksEnd, TokenKind::NormalText);
        if (lineBreak) {
            atLineStart = true;
            operandExpected = true;
        }
    }
    QH_NEXT_AFTER_WHITESPACE;

lineBreak:
    emit(blocks.skipSpaces(token + 1), TokenKind::NormalText);
    atLineStart = true;
    operandExpected = true;
    QH_NEXT_AFTER_WHITESPACE;

name : {
    const NameToken found = scanName(token, blocks, atLineStart);
    emit(found.end, found.kind);
    operandExpected = found.role == NameRole::Keyword || found.role == NameRole::Label;
    QH_NEXT_TOKEN;
}

digit:
    emitOperand(skipDecimal(token + 1, blocks), TokenKind::Number);
    QH_NEXT_TOKEN;

doubleQuote:
    emitOperand(skipString<stringEndBytes>(token + 1, end), TokenKind::String);
    QH_NEXT_TOKEN;

quote:
    emitOperand(skipString<quoteEndBytes>(token + 1, end), TokenKind::String);
    QH_NEXT_TOKEN;

tilde:
    if (isNext('"')) {
        emitOperand(skipEscapedString(token + 2, end), TokenKind::String);
    } else {
        emitOperator(token + 1);
    }
    QH_NEXT_TOKEN;

semicolon:
    emit(skipUntil<bytes::lineBreakBytes>(token + 1, end), TokenKind::Comment);
    QH_NEXT_TOKEN;

bang:
    if (atLineStart) {
        emit(skipUntil<bytes::lineBreakBytes>(token + 1, end), TokenKind::AsmKeyword);
    } else {
        emitOperator(token + 1);
    }
    QH_NEXT_TOKEN;

hash:
    if (nextIsOneOf(kNameByte)) {
        emitOperand(skipName(token + 1, blocks), TokenKind::Constant);
    } else {
        emitOperator(token + 1);
    }
    QH_NEXT_TOKEN;

star:
    if (operandExpected && nextIsOneOf(kNameStartByte)) {
        emitOperand(skipName(token + 1, blocks), TokenKind::Pointer);
    } else {
        emitOperator(token + 1);
    }
    QH_NEXT_TOKEN;

dollar:
    if (nextIsOneOf(kHexDigitByte)) {
        emitOperand(skipWhile<hexDigitBytes>(token + 1, end), TokenKind::Number);
    } else {
        emit(token + 1, TokenKind::NormalText);
    }
    QH_NEXT_TOKEN;

percent:
    if (operandExpected && nextIsOneOf(kBinaryDigitByte)) {
        emitOperand(skipWhile<binaryDigitBytes>(token + 1, end), TokenKind::Number);
    } else {
        emitOperator(token + 1);
    }
    QH_NEXT_TOKEN;

dot:
    if (operandExpected && nextIsOneOf(kDigitByte)) {
        emitOperand(skipExponent(blocks.skipDigits(token + 1), blocks), TokenKind::Number);
        QH_NEXT_TOKEN;
    }
    // Else the same as a backslash.
backslash:
    if (nextIsOneOf(kNameStartByte)) {
        // "." + type or "\" + field: the separator, then the name as a structure.
        emit(token + 1, TokenKind::Separator);
        emitOperand(skipName(token, blocks), TokenKind::Structure);
    } else {
        emitOperator(token + 1, TokenKind::Separator);
    }
    QH_NEXT_TOKEN;

colon:
    emitOperator(isNext(':') ? token + 2 : token + 1, TokenKind::Separator);
    QH_NEXT_TOKEN;

opening:
    emitOperator(token + 1, TokenKind::Separator);
    QH_NEXT_TOKEN;

closing:
    emitOperand(token + 1, TokenKind::Separator);
    QH_NEXT_TOKEN;

less:
    emitOperator(isNext('=') || isNext('>') || isNext('<') ? token + 2 : token + 1);
    QH_NEXT_TOKEN;

greater:
    emitOperator(isNext('=') || isNext('>') ? token + 2 : token + 1);
    QH_NEXT_TOKEN;

equals:
    emitOperator(isNext('<') || isNext('>') ? token + 2 : token + 1);
    QH_NEXT_TOKEN;

operatorByte:
    emitOperator(token + 1);
    QH_NEXT_TOKEN;

plain:
    emit(token + 1, TokenKind::NormalText);
    QH_NEXT_TOKEN;

#undef QH_NEXT_TOKEN
#undef QH_NEXT_AFTER_WHITESPACE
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

}  // namespace

void tokenize(const char* text, std::size_t length, SyntaxTokenCallback callback) {
    scanTokens(text, length, CallbackSink{callback});
}

TokenRecord* recordTokens(const char* text, std::size_t length, TokenRecord* out) {
    return scanTokens(text, length, RecordSink{out}).out;
}

}  // namespace highlighter
