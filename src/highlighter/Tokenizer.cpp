#include "Tokenizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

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

// The skip functions take the position after what a token already holds and return the end
// of the token; none reads at `end` or beyond. The last bytes before `end`, fewer than eight,
// go one at a time through the same test.
template <std::uint64_t (*test)(std::uint64_t)>
const char* skipWhile(const char* p, const char* end) {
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

const char* skipName(const char* p, const char* end) {
    p = skipWhile<bytes::nameBytes>(p, end);
    return at(p, end, '$') ? p + 1 : p;
}

const char* skipDigits(const char* p, const char* end) {
    return skipWhile<bytes::digitBytes>(p, end);
}

const char* skipExponent(const char* p, const char* end) {
    if (!at(p, end, 'e') && !at(p, end, 'E')) {
        return p;
    }
    const char* digits = p + 1;
    if (at(digits, end, '+') || at(digits, end, '-')) {
        ++digits;
    }
    return atOneOf(digits, end, kDigitByte) ? skipDigits(digits + 1, end) : p;
}

const char* skipDecimal(const char* p, const char* end) {
    p = skipDigits(p, end);
    if (at(p, end, '.') && atOneOf(p + 1, end, kDigitByte)) {
        p = skipDigits(p + 2, end);
    }
    return skipExponent(p, end);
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

// The state of one call: where the next token starts and what the tokens before it decide.
class Tokenizer {
public:
    Tokenizer(const char* text, std::size_t length, SyntaxTokenCallback callback)
        : m_token(text), m_end(text + length), m_callback(callback) {}

    void run();

private:
    void scanWhitespace();
    void scanName();

    bool at(const char* p, char c) const { return highlighter::at(p, m_end, c); }
    bool atOneOf(const char* p, std::uint8_t flag) const {
        return highlighter::atOneOf(p, m_end, flag);
    }

    void emit(const char* end, TokenKind kind) {
        m_callback(m_token, static_cast<int>(end - m_token), static_cast<int>(kind));
        m_token = end;
    }
    void emitOperand(const char* end, TokenKind kind) {
        emit(end, kind);
        m_operandExpected = false;
    }
    void emitOperator(const char* end) {
        emit(end, TokenKind::Operator);
        m_operandExpected = true;
    }
    void emitSeparator(const char* end) {
        emit(end, TokenKind::Separator);
        m_operandExpected = true;
    }

    const char* m_token;
    const char* const m_end;
    const SyntaxTokenCallback m_callback;
    // Decides "*name" (pointer) against "*" (multiplication) and "%01" against "%" (modulo).
    bool m_operandExpected = true;
    // Only blanks so far on this line: where labels and "!" assembler lines may begin.
    bool m_atLineStart = true;
};

void Tokenizer::run() {
    while (m_token < m_end) {
        const char* const next = m_token + 1;
        switch (kStarts[static_cast<unsigned char>(*m_token)]) {
            case Start::Blank:
                // Most blanks stand alone between two words or operators.
                if (next < m_end && !has(*next, kSpaceByte)) {
                    emit(next, TokenKind::NormalText);
                    continue;
                }
                [[fallthrough]];
            case Start::LineBreak:
                scanWhitespace();
                continue;
            case Start::Name:
                scanName();
                break;
            case Start::Digit:
                emitOperand(skipDecimal(next, m_end), TokenKind::Number);
                break;
            case Start::DoubleQuote:
                emitOperand(skipString<stringEndBytes>(next, m_end), TokenKind::String);
                break;
            case Start::Quote:
                emitOperand(skipString<quoteEndBytes>(next, m_end), TokenKind::String);
                break;
            case Start::Tilde:
                if (at(next, '"')) {
                    emitOperand(skipEscapedString(next + 1, m_end), TokenKind::String);
                } else {
                    emitOperator(next);
                }
                break;
            case Start::Semicolon:
                emit(skipUntil<bytes::lineBreakBytes>(next, m_end), TokenKind::Comment);
                break;
            case Start::Bang:
                if (m_atLineStart) {
                    emit(skipUntil<bytes::lineBreakBytes>(next, m_end), TokenKind::AsmKeyword);
                } else {
                    emitOperator(next);
                }
                break;
            case Start::Hash:
                if (atOneOf(next, kNameByte)) {
                    emitOperand(skipName(next, m_end), TokenKind::Constant);
                } else {
                    emitOperator(next);
                }
                break;
            case Start::Star:
                if (m_operandExpected && atOneOf(next, kNameStartByte)) {
                    emitOperand(skipName(next, m_end), TokenKind::Pointer);
                } else {
                    emitOperator(next);
                }
                break;
            case Start::Dollar:
                if (atOneOf(next, kHexDigitByte)) {
                    emitOperand(skipWhile<hexDigitBytes>(next, m_end), TokenKind::Number);
                } else {
                    emit(next, TokenKind::NormalText);
                }
                break;
            case Start::Percent:
                if (m_operandExpected && atOneOf(next, kBinaryDigitByte)) {
                    emitOperand(skipWhile<binaryDigitBytes>(next, m_end), TokenKind::Number);
                } else {
                    emitOperator(next);
                }
                break;
            case Start::Dot:
            case Start::Backslash:
                if (atOneOf(next, kNameStartByte)) {
                    // "." + type or "\" + field: the separator, then the name as a structure.
                    emit(next, TokenKind::Separator);
                    emitOperand(skipName(next, m_end), TokenKind::Structure);
                } else if (*m_token == '.' && m_operandExpected && atOneOf(next, kDigitByte)) {
                    emitOperand(skipExponent(skipDigits(next, m_end), m_end), TokenKind::Number);
                } else {
                    emitSeparator(next);
                }
                break;
            case Start::Colon:
                emitSeparator(at(next, ':') ? next + 1 : next);
                break;
            case Start::Opening:
                emitSeparator(next);
                break;
            case Start::Closing:
                emitOperand(next, TokenKind::Separator);
                break;
            case Start::Less:
                emitOperator(at(next, '=') || at(next, '>') || at(next, '<') ? next + 1 : next);
                break;
            case Start::Greater:
                emitOperator(at(next, '=') || at(next, '>') ? next + 1 : next);
                break;
            case Start::Equals:
                emitOperator(at(next, '<') || at(next, '>') ? next + 1 : next);
                break;
            case Start::Operator:
                emitOperator(next);
                break;
            case Start::Plain:
                emit(next, TokenKind::NormalText);
                break;
        }
        m_atLineStart = false;
    }
}

// Blanks leave the line start as it was; a line break starts a new line, where an operand is
// expected.
void Tokenizer::scanWhitespace() {
    const char* const end = skipWhile<bytes::spaceBytes>(m_token + 1, m_end);
    const bool lineBreak = std::any_of(m_token, end, [](char c) { return has(c, kLineBreakByte); });
    emit(end, TokenKind::NormalText);
    if (lineBreak) {
        m_atLineStart = true;
        m_operandExpected = true;
    }
}

void Tokenizer::scanName() {
    const char* const end = skipName(m_token + 1, m_end);
    const bool stringVariable = end[-1] == '$';
    const std::size_t nameLength =
        static_cast<std::size_t>(end - m_token) - (stringVariable ? 1 : 0);
    const TokenKind kind = stringVariable ? TokenKind::NormalText
                                          : classifyWord(m_token, nameLength,
                                                         static_cast<std::size_t>(m_end - m_token));
    if (kind == TokenKind::BasicKeyword) {
        emit(end, kind);
        m_operandExpected = true;
        return;
    }
    const bool colon = at(end, ':');
    const bool doubleColon = colon && at(end + 1, ':');
    if (m_atLineStart && colon && !doubleColon && !stringVariable) {
        emit(end + 1, TokenKind::Label);
        m_operandExpected = true;
        return;
    }
    if (doubleColon) {
        // A module name, even one spelled like a command ("Mod::").
        emitOperand(end, TokenKind::NormalText);
        return;
    }
    const bool apiCall = kind == TokenKind::NormalText && !stringVariable && nameLength > 1 &&
                         m_token[nameLength - 1] == '_' && *m_token != '_';
    emitOperand(end, apiCall ? TokenKind::PureKeyword : kind);
}

}  // namespace

void tokenize(const char* text, std::size_t length, SyntaxTokenCallback callback) {
    Tokenizer(text, length, callback).run();
}

}  // namespace highlighter
